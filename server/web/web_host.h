// The stand-in for the maker's web host: the update notice, the error-report
// page and the tutorial page, on a port of its own beside the game.
#pragma once

#include <memory>
#include <string>

namespace arx::server {

struct WebHostOptions {
  std::string address = "127.0.0.1";
  int port = 0;  // 0 picks a free one
  // The update notice is "<updates>" + this file's text + "</updates>", read
  // at each request; no file, no notice text.
  std::string newsPath;
  std::string databasePath = "./arx-server.db";
};

class WebHost {
 public:
  explicit WebHost(WebHostOptions options);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Binds and serves on threads of its own; false when it cannot.
  bool Start();
  void Stop();
  int port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The README's "How to play" as a page of its own.
std::string TutorialPage();
// The markdown subset the README uses: headings, paragraphs, tables, bold and
// code spans.
std::string MarkdownToHtml(const std::string& markdown);

}  // namespace arx::server
