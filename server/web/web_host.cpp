/*
 * Answers three GET paths over HTTP: the update notice, the taking in of crash reports and the
 * tutorial. Start opens the report store, sets the routes and binds the port on the caller's
 * thread, so a port already in use shows in its result; only then does a new thread begin to
 * listen. The handlers use the fields of Impl, so Stop has to join that thread before Impl goes
 * away.
 */
#include "web/web_host.h"

#include <httplib.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <thread>

#include "lib/log.h"
#include "web/crash_reports.h"

namespace arx::server {

namespace {

constexpr size_t MAX_NEWS = 64 * 1024;
// Kept as text because it is compared with the query value as it was sent; "0224" would not match.
constexpr const char* TUTORIAL_TOPIC = "224";
constexpr const char* THANKS_PAGE =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Arx error report</title></head>"
    "<body><h1>Thank you</h1><p>Your error report has been received. It helps us make Arx "
    "better.</p></body></html>\n";

std::string ReadNews(const std::string& path) {
  if (path.empty()) return "";
  std::ifstream in(path, std::ios::binary);
  std::string text;
  // Makes room for the largest notice, then shrinks to what was really read. A longer file is cut
  // at MAX_NEWS, and one that cannot be opened reads 0 bytes and gives empty text.
  text.resize(MAX_NEWS);
  in.read(text.data(), static_cast<std::streamsize>(MAX_NEWS));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

}  // namespace

struct WebHost::Impl {
  WebHostOptions options;
  httplib::Server http;
  CrashReportStore reports;
  std::thread thread;
  int port = 0;

  void Route() {
    http.set_payload_max_length(64 * 1024);
    // Five seconds and 0 microseconds.
    http.set_read_timeout(5, 0);
    http.Get("/updates.xml", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content("<updates>" + ReadNews(options.newsPath) + "</updates>", "text/xml");
    });
    http.Get("/report_error.php", [this](const httplib::Request& req, httplib::Response& res) {
      // A parameter that is absent comes back as empty text, so a report with parts left out is
      // still stored.
      CrashReport report{static_cast<int64_t>(std::time(nullptr)), req.remote_addr,
                         req.get_param_value("user"), req.get_param_value("error"),
                         req.get_param_value("desc")};
      ARX_LOG_INFO("crash report from %s: %s", report.peer.c_str(), report.error.c_str());
      // Moves the report away, so the log line that reads it has to come first.
      reports.Add(std::move(report));
      res.set_content(THANKS_PAGE, "text/html; charset=utf-8");
    });
    http.Get("/board/viewtopic.php", [](const httplib::Request& req, httplib::Response& res) {
      if (req.get_param_value("t") != TUTORIAL_TOPIC) {
        res.status = 404;
        res.set_content("No such topic.\n", "text/plain");
        return;
      }
      res.set_content(TutorialPage(), "text/html; charset=utf-8");
    });
  }
};

WebHost::WebHost(WebHostOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}

WebHost::~WebHost() { Stop(); }

bool WebHost::Start() {
  Impl& m = *impl_;
  if (!m.reports.Open(m.options.databasePath)) return false;
  m.Route();
  // Port 0 yields the port the system chose. A fixed port only yields success or failure, which is
  // turned into the port or -1 so that one test below covers both.
  m.port = m.options.port == 0
               ? m.http.bind_to_any_port(m.options.address)
               : (m.http.bind_to_port(m.options.address, m.options.port) ? m.options.port : -1);
  if (m.port <= 0) {
    ARX_LOG_ERROR("web host cannot listen on %s:%d", m.options.address.c_str(), m.options.port);
    return false;
  }
  // listen_after_bind blocks until Stop ends it. The captured reference is to the Impl on the
  // heap, which outlives the thread.
  m.thread = std::thread([&m] { m.http.listen_after_bind(); });
  ARX_LOG_INFO("web host on %s:%d", m.options.address.c_str(), m.port);
  return true;
}

void WebHost::Stop() {
  // Nothing to join when Start never got as far as the thread or Stop has already run, so the
  // destructor may call this again.
  if (!impl_->thread.joinable()) return;
  impl_->http.stop();
  impl_->thread.join();
}

// The port really bound, which matters when 0 was asked for; it is 0 until Start has tried to
// bind.
int WebHost::port() const { return impl_->port; }

}  // namespace arx::server
