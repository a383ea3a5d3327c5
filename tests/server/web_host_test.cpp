// The stand-in web host: the notice the client fetches, the reports players
// send, the tutorial page.
#include "web/web_host.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lib/options.h"
#include "net/update_notice.h"
#include "web/crash_reports.h"

namespace arx::server {
namespace {

namespace fs = std::filesystem;

// One request on its own connection, read until the server closes it.
std::string HttpGet(int port, const std::string& path) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  std::string response;
  // When the connection fails the response stays empty, so a caller looking for a status or a text
  // in it finds nothing.
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string request =
        "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    // MSG_NOSIGNAL turns a connection already closed by the server into an error instead of a
    // SIGPIPE that would end the test program.
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char chunk[4096];
    // Ends on 0, when the server closes, as well as on -1 for an error. The "Connection: close"
    // header asks for that closing; on a connection kept open this loop would go on waiting.
    for (ssize_t n; (n = recv(fd, chunk, sizeof chunk, 0)) > 0;) response.append(chunk, n);
  }
  close(fd);
  return response;
}

// Gives each test its own running host and its own temporary folder for the news file and the
// database.
class WebHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "arx-web-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the string holds the real folder
    // only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // Port 0 takes a free port, which Address() and the tests then ask the host for. Database()
    // builds on folder_, so that must be set first.
    host_ = std::make_unique<WebHost>(
        WebHostOptions{"127.0.0.1", 0, (folder_ / "news.txt").string(), Database()});
    ASSERT_TRUE(host_->Start());
  }
  void TearDown() override {
    // The host goes before the folder, so that it is no longer running when its files are deleted.
    host_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string Database() const { return (folder_ / "server.db").string(); }
  std::string Address() const { return "127.0.0.1:" + std::to_string(host_->port()); }

  fs::path folder_;
  std::unique_ptr<WebHost> host_;
};

TEST_F(WebHostTest, TheNoticeIsTheNewsFileAsTheClientReadsIt) {
  // No news file yet: an empty notice.
  auto response = FetchUpdates(Address());
  ASSERT_TRUE(response.has_value());
  EXPECT_EQ(CutUpdateMessage(*response), "");
  // A changed file is served at the next request.
  std::ofstream(folder_ / "news.txt") << "Double experience\r\nthis weekend!";
  response = FetchUpdates(Address());
  ASSERT_TRUE(response.has_value());
  EXPECT_EQ(CutUpdateMessage(*response), "Double experience\r\nthis weekend!");
}

TEST_F(WebHostTest, ReportsAreStoredDecodedAndCutToTheirLimits) {
  // The user field holds an encoded "&" (%26) and "#" (%23). The query must be split at its plain
  // "&" signs before decoding, or the name would end at "Bob ".
  const std::string page =
      HttpGet(host_->port(),
              "/report_error.php?user=Bob%20%26%20Co%20%231&error=Section%3AGAME_LOOP%3AModule%3A"
              "app%2Fmain_loop.cpp%3ALine%3A88&desc=Segmentation%20fault%20%28address%200x10%29");
  EXPECT_NE(page.find("200 OK"), std::string::npos);
  EXPECT_NE(page.find("Thank you"), std::string::npos);
  // Both fields are longer than the store's limits, and the last one is a three-byte UTF-8
  // character that must come through byte for byte.
  HttpGet(host_->port(), "/report_error.php?user=" + std::string(300, 'u') +
                             "&error=" + std::string(2000, 'e') + "&desc=%E2%82%AC");

  // A second store on the file the host writes to, so the reports are read from the database and
  // not from the host's memory.
  CrashReportStore store;
  ASSERT_TRUE(store.Open(Database()));
  const auto reports = store.Newest();
  ASSERT_EQ(reports.size(), 2u);
  // Newest() puts the latest report first, so index 1 is the first one sent.
  EXPECT_EQ(reports[1].user, "Bob & Co #1");
  EXPECT_EQ(reports[1].error, "Section:GAME_LOOP:Module:app/main_loop.cpp:Line:88");
  EXPECT_EQ(reports[1].desc, "Segmentation fault (address 0x10)");
  EXPECT_EQ(reports[1].peer, "127.0.0.1");
  EXPECT_GT(reports[1].time, 0);
  EXPECT_EQ(reports[0].user.size(), CrashReportStore::MAX_USER);
  EXPECT_EQ(reports[0].error.size(), CrashReportStore::MAX_TEXT);
  EXPECT_EQ(reports[0].desc, "\xE2\x82\xAC");
  const std::string listed = FormatCrashReports(reports);
  EXPECT_LT(listed.find("user=uuu"), listed.find("user=Bob & Co #1"));  // newest first
}

TEST(CrashReportStoreTest, KeepsOnlyTheNewestReports) {
  CrashReportStore store;
  ASSERT_TRUE(store.Open(":memory:"));
  // Five more than the store keeps: u0 to u4 must go, leaving u5 as the oldest.
  for (int64_t i = 0; i < CrashReportStore::MAX_REPORTS + 5; ++i)
    ASSERT_TRUE(store.Add({i, "p", "u" + std::to_string(i), "e", "d"}));
  // Asks for more than the limit, so that a store which kept everything would return too many.
  const auto reports = store.Newest(CrashReportStore::MAX_REPORTS + 100);
  ASSERT_EQ(reports.size(), static_cast<size_t>(CrashReportStore::MAX_REPORTS));
  EXPECT_EQ(reports.front().user, "u" + std::to_string(CrashReportStore::MAX_REPORTS + 4));
  EXPECT_EQ(reports.back().user, "u5");
  // What a terminal would take as escapes is shown as "?".
  EXPECT_EQ(FormatCrashReports({{0, "p", "a\x1b[2Jb", "e", "d"}}).find('\x1b'), std::string::npos);
}

TEST_F(WebHostTest, TheTutorialIsTheReadmesHowToPlay) {
  const std::string page = HttpGet(host_->port(), "/board/viewtopic.php?t=224");
  EXPECT_NE(page.find("200 OK"), std::string::npos);
  EXPECT_NE(page.find("<h2>How to play</h2>"), std::string::npos);
  EXPECT_NE(page.find("<td>Arrow keys</td>"), std::string::npos);
  // No heading mark may be left, as each should have become an HTML heading.
  EXPECT_EQ(page.find("## "), std::string::npos);
  EXPECT_EQ(page.find("## Configuration"), std::string::npos);
  EXPECT_NE(HttpGet(host_->port(), "/board/viewtopic.php?t=1").find("404"), std::string::npos);
}

TEST(TutorialPageTest, MarkdownIsEscapedBeforeItIsMarkedUp) {
  // Escaping has to come first, or the tags made from the Markdown would be escaped as well. The
  // sample also shows that a line break within a paragraph becomes a space, and that the dashed
  // row makes the row above it a header.
  EXPECT_EQ(MarkdownToHtml("## A <b>\n\nx & **y** `z`\nmore\n\n| a | b |\n|---|---|\n| 1 | 2 |\n"),
            "<h2>A &lt;b&gt;</h2>\n<p>x &amp; <b>y</b> <code>z</code> more</p>\n"
            "<table>\n<tr><th>a</th><th>b</th></tr>\n<tr><td>1</td><td>2</td></tr>\n</table>\n");
}

TEST(WebHostOptionsTest, OffUnlessAPortIsGiven) {
  // -1 means off, since 0 is a port number in its own right when binding.
  EXPECT_EQ(ParseCommandLine({}).options.webPort, -1);
  // Covers both ways to give a value: as the next argument and after an equals sign.
  const CommandLine cl = ParseCommandLine({"--web-port", "8080", "--news=news.txt"});
  ASSERT_TRUE(cl.error.empty()) << cl.error;
  EXPECT_EQ(cl.options.webPort, 8080);
  EXPECT_EQ(cl.options.newsPath, "news.txt");
  EXPECT_TRUE(ParseCommandLine({"--crash-reports", "--db", "x.db"}).listCrashReports);
  // One value below the port range, one just above its end at 65535, and one that is no number.
  // The -1 that stands for "off" inside the options can't be given on the command line.
  for (const char* bad : {"-1", "65536", "web"})
    EXPECT_FALSE(ParseCommandLine({"--web-port", bad}).error.empty()) << bad;
}

}  // namespace
}  // namespace arx::server
