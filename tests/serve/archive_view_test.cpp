// The web view over a small archive made here with git: three versions of one
// site, a second site, and the last run's report, fetched over real HTTP.
#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <fstream>
#include <thread>

#include "cli/archive_history.h"
#include "cli/archive_view.h"
#include "platform/web_server.h"
#include "serve/archive_fixture.h"
#include "transfer/system_data_file.h"

namespace velx::testing {
namespace {

// The view served on a free loopback port for the test's lifetime.
class Served {
 public:
  // Opens the history, builds the view on it and runs the server in a thread of its own, since the
  // test thread must stay free to act as the client. An empty password is the default, which the
  // tests without credentials rely on.
  Served(const std::string& dir, std::string password = "") {
    std::string error;
    std::unique_ptr<ArchiveHistory> history = ArchiveHistory::Open(dir, error);
    EXPECT_TRUE(history) << error;
    view_ = std::make_unique<ArchiveView>(std::move(history), dir, std::move(password));
    // The handler reaches the view through this object, so the view has to exist before a request
    // can arrive and must outlive the server.
    server_ = std::make_unique<WebServer>([this](const WebRequest& r) { return view_->Handle(r); });
    // Port 0 lets the system pick a free one. Binding happens before the thread starts, so the
    // port is known by the time the constructor returns.
    port_ = server_->Bind("127.0.0.1", 0);
    EXPECT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Run(); });
  }
  ~Served() {
    // Stopping comes first: the join waits for Run to return, and a thread still joinable when
    // destroyed would end the whole test program.
    server_->Stop();
    thread_.join();
  }
  // Every request uses a client of its own. The result is empty when no response came at all,
  // which is why tests assert it before reading the status or body.
  httplib::Result Get(const std::string& path, const httplib::Headers& headers = {}) {
    httplib::Client client("127.0.0.1", port_);
    return client.Get(path.c_str(), headers);
  }
  int Port() const { return port_; }

 private:
  // Members are destroyed in reverse order, so the server goes before the view its handler calls.
  std::unique_ptr<ArchiveView> view_;
  std::unique_ptr<WebServer> server_;
  int port_ = 0;
  std::thread thread_;
};

// Each test gets a newly made archive. The references are bound in order of declaration, so the
// sample has to stand first.
class ArchiveViewTest : public ::testing::Test {
 protected:
  SampleArchive sample_;
  Archive& archive_ = sample_.archive;
  const std::string& first_ = sample_.first;
  const std::string& changed_ = sample_.changed;
};

TEST_F(ArchiveViewTest, TheFirstPageListsEverySiteWithItsLastRunAndLastChange) {
  Served view(archive_.Dir());
  auto page = view.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  const std::string& html = page->body;
  EXPECT_NE(html.find("<a href=\"/site/hq\">hq</a>"), std::string::npos);
  EXPECT_NE(html.find("1 page on 1 screen differs"), std::string::npos);
  // The last run reported hq as unchanged, so the link has to lead to the earlier commit that last
  // altered its file.
  EXPECT_NE(html.find("/site/hq/" + changed_), std::string::npos);
  // Failed sites stand out, the one that never saved too; texts from the report are escaped.
  EXPECT_NE(html.find("<tr class=\"failed\"><td><a href=\"/site/branch\">"), std::string::npos);
  EXPECT_NE(html.find("line lost &lt;b&gt;"), std::string::npos);
  EXPECT_NE(html.find(">annex</a>"), std::string::npos);
  // This covers the whole page, so its own markup can't use this tag either.
  EXPECT_EQ(html.find("<b>"), std::string::npos);
}

TEST_F(ArchiveViewTest, ASiteListsTheVersionsThatChangedItsFileNewestFirst) {
  Served view(archive_.Dir());
  auto page = view.Get("/site/hq");
  ASSERT_TRUE(page);
  const std::string& html = page->body;
  // The first place each commit id is linked stands for its position in the list; a smaller offset
  // means higher on the page.
  size_t newest = html.find("/site/hq/" + changed_);
  size_t oldest = html.find("/site/hq/" + first_);
  ASSERT_NE(newest, std::string::npos);
  ASSERT_NE(oldest, std::string::npos);
  EXPECT_LT(newest, oldest);
  // Three versions of the file (the comment-only save is a version of the bytes), two comparisons.
  EXPECT_NE(html.find("compare with the one before"), std::string::npos);
  EXPECT_NE(html.find("/site/hq/diff?from="), std::string::npos);
  // The branch file was committed once, so there is no earlier version to compare it with.
  auto branch = view.Get("/site/branch");
  EXPECT_EQ(branch->body.find("compare with the one before"), std::string::npos);
}

TEST_F(ArchiveViewTest, AVersionShowsEveryScreenAsThePrintOutRendersIt) {
  Served view(archive_.Dir());
  // The first eight digits of a commit id are enough to name a version.
  auto page = view.Get("/site/hq/" + changed_.substr(0, 8));
  ASSERT_TRUE(page);
  ASSERT_EQ(page->status, 200);
  const std::string& html = page->body;
  EXPECT_NE(html.find("FRONT DESK"), std::string::npos);
  EXPECT_NE(html.find("<a href=\"#screen-0\">"), std::string::npos);
  EXPECT_NE(html.find("Station Setting 1"), std::string::npos);
  EXPECT_NE(html.find("<pre class=\"screen\">"), std::string::npos);
  // The system password stays masked, as in the print-out.
  EXPECT_NE(html.find("Password =&gt; [*******]"), std::string::npos);
  EXPECT_EQ(html.find("7395162"), std::string::npos);
  // Box-drawing characters of code page 437 come as Unicode.
  EXPECT_EQ(html.find('\xC4'), std::string::npos);
  // The comment saved inside the file comes from outside the page, so its tags must arrive as
  // text.
  auto first = view.Get("/site/hq/" + first_);
  EXPECT_NE(first->body.find("first &lt;script&gt;x&lt;/script&gt;"), std::string::npos);
  EXPECT_EQ(first->body.find("<script>"), std::string::npos);
}

TEST_F(ArchiveViewTest, TheDiffMarksTheChangedRowWithItsScreenAndPage) {
  Served view(archive_.Dir());
  auto page = view.Get("/site/hq/diff?from=" + first_ + "&to=" + changed_);
  ASSERT_TRUE(page);
  ASSERT_EQ(page->status, 200);
  const std::string& html = page->body;
  EXPECT_NE(html.find("1 page on 1 screen differs"), std::string::npos);
  // Pages hold eight jacks each: jack 20 gives (20 - 1) / 8 = 2 counting from 0, so it is on page
  // 3 with jacks 17 to 24.
  EXPECT_NE(html.find("<h2>Station Setting 1, page 3 (jacks 17-24)</h2>"), std::string::npos);
  size_t after = html.find("<tr class=\"after changed\">");
  ASSERT_NE(after, std::string::npos);
  // The search starts at the changed row, so the name can't be found in something printed above
  // it.
  EXPECT_NE(html.find("FRONT DESK", after), std::string::npos);
  // A version compared with itself is a valid request and yields an empty comparison, not an
  // error.
  auto same = view.Get("/site/hq/diff?from=" + first_ + "&to=" + first_);
  EXPECT_NE(same->body.find("0 pages on 0 screens differ"), std::string::npos);
}

TEST_F(ArchiveViewTest, TheFileItselfComesBackByteForByte) {
  Served view(archive_.Dir());
  auto file = view.Get("/site/hq/" + changed_ + ".DBD");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->status, 200);
  EXPECT_EQ(file->get_header_value("Content-Type"), "application/octet-stream");
  // The renamed save is the last commit to touch hq, so the file in the working folder still
  // equals the version asked for.
  std::ifstream kept(archive_.Dir() + "/hq.DBD", std::ios::binary);
  // The extra parentheses keep this from being read as the declaration of a function.
  std::string bytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file->body.size(), static_cast<size_t>(SystemDataFileBytes));
  EXPECT_EQ(file->body, bytes);
}

TEST_F(ArchiveViewTest, TheJsonDocumentsCarryTheSameFacts) {
  Served view(archive_.Dir());
  auto sites = view.Get("/api/sites");
  ASSERT_TRUE(sites);
  EXPECT_EQ(sites->get_header_value("Content-Type"), "application/json");
  // The space after the colon is part of the match, so these checks depend on how the document is
  // laid out too.
  EXPECT_NE(sites->body.find("\"name\": \"hq\""), std::string::npos);
  EXPECT_NE(sites->body.find("\"result\": \"failed\""), std::string::npos);
  EXPECT_NE(sites->body.find("\"id\": \"" + changed_ + "\""), std::string::npos);
  auto site = view.Get("/api/site/hq");
  ASSERT_TRUE(site);
  EXPECT_NE(site->body.find("\"summary\": \"1 page on 1 screen differs\""), std::string::npos);
  EXPECT_NE(site->body.find(first_), std::string::npos);
}

// A path is bytes, not always UTF-8 (an archive in a folder named in Latin-1):
// the document shows such a byte as U+FFFD instead of failing.
TEST_F(ArchiveViewTest, TheJsonDocumentsTakeAPathThatIsNotUtf8) {
  ScratchDir folder;
  std::string named = folder / "caf\xE9";
  // A link gives the same archive a name ending in the single byte E9, which is not valid UTF-8 on
  // its own.
  ASSERT_EQ(symlink(archive_.Dir().c_str(), named.c_str()), 0);
  Served view(named);
  auto document = view.Get("/api/sites");
  ASSERT_TRUE(document);
  EXPECT_EQ(document->status, 200);
  // U+FFFD is EF BF BD in UTF-8. The quote after it shows that the path ends there, with nothing
  // lost or added.
  EXPECT_NE(document->body.find("caf\xEF\xBF\xBD\""), std::string::npos) << document->body.substr(0, 200);
  EXPECT_NE(document->body.find("\"name\": \"hq\""), std::string::npos);
}

TEST_F(ArchiveViewTest, WhatTheArchiveDoesNotHoldIsNotFound) {
  // A link committed under a site's name is never followed.
  archive_.Git("config core.symlinks true");
  // The link carries a site's file name but points outside the archive. The target has a line for
  // root, which the loop below looks for in each answer.
  ASSERT_EQ(std::system(("ln -s /etc/passwd " + archive_.Dir() + "/evil.DBD").c_str()), 0);
  archive_.Commit("a link\n");
  Served view(archive_.Dir());
  // Besides the link, the paths try an unknown site and commit, a git name in place of an id, an
  // id with a character too many, a comparison with a missing or malformed end, parent folders
  // both plain and percent-encoded, and files of the archive that are not sites.
  for (const std::string& path : std::vector<std::string>{
           "/site/nowhere", "/site/evil", "/site/evil/" + changed_ + ".DBD", "/site/hq/0123456789", "/site/hq/HEAD",
           "/site/hq/" + changed_ + "x", "/site/hq/diff?from=" + first_, "/site/../../etc/passwd",
           "/site/hq/..%2F..%2F..%2Fetc%2Fpasswd", "/site/hq%2F..%2Fbranch", "/site/%2e%2e/hq", "/api/site/..",
           "/site/hq/diff?from=" + first_ + "&to=..%2F..", "/.git/config", "/last-run.json"}) {
    auto page = view.Get(path);
    ASSERT_TRUE(page) << path;
    EXPECT_EQ(page->status, 404) << path;
    EXPECT_EQ(page->body.find("root:"), std::string::npos) << path;
  }
  EXPECT_EQ(view.Get("/")->body.find("evil"), std::string::npos);
}

// The check covers the JSON documents as well as the pages. The 401 must name the Basic scheme, or
// a browser would not ask for the password.
TEST_F(ArchiveViewTest, WithAPasswordEveryPageNeedsIt) {
  Served view(archive_.Dir(), "s3cret");
  auto bare = view.Get("/");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->status, 401);
  EXPECT_NE(bare->get_header_value("WWW-Authenticate").find("Basic"), std::string::npos);
  // One character differs from the password set above, so credentials that are merely present are
  // not enough.
  auto wrong = view.Get("/api/sites", {httplib::make_basic_authentication_header("office", "secret")});
  EXPECT_EQ(wrong->status, 401);
  auto right = view.Get("/api/sites", {httplib::make_basic_authentication_header("office", "s3cret")});
  EXPECT_EQ(right->status, 200);
}

}  // namespace
}  // namespace velx::testing
