// Streamed downloads into files: replace, resume, error pages, cut connections, progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/net/HttpClient.h"
#include "tests/engine/net/PostQueue.h"
#include "tests/engine/net/TestServer.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that no byte is translated. A file that cannot be opened reads as an empty
// string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a
// download opens the file.
void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Every test works in a directory of its own and compares the result with the server's content,
// 1,048,576 pseudo-random bytes in which a shifted, doubled or missing block shows.
class HttpDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time in different processes out
        // of each other's files.
        dir = fs::temp_directory_path() / ("lt_net_dl_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Only the path is set; the file does not exist until a test or a download creates it.
        file = dir / "f.bin";
    }
    void TearDown() override { fs::remove_all(dir); }

    HttpResponse fetch(HttpRequest request) {
        std::optional<HttpResponse> out;
        auto handle = client.send(std::move(request), [&](const HttpResponse& r) { out = r; });
        EXPECT_TRUE(queue.runUntil([&] { return out.has_value(); }));
        return out.value_or(HttpResponse{});
    }

    std::string lastRange() {
        // Server threads write lastRange under this mutex. The returned copy is made before the
        // lock is released.
        std::lock_guard lock(server.rangeMutex);
        return server.lastRange;
    }

    test::TestServer server;
    test::PostQueue queue;
    HttpClient client{queue.poster()};
    fs::path dir, file;
    // Refers into the server, so it must be declared after it.
    const std::string& content = server.content();
};

TEST_F(HttpDownloadTest, FileIsReplacedOrResumedFromTheAskedOffset) {
    // Used by the last row, where 200 good bytes are followed by 700,000 wrong ones. Appending
    // without first cutting the file back to 200 would leave the junk in the middle.
    const std::string junk(700'000, 'j');
    struct Case {
        const char* name;
        std::optional<std::string> before; // file content before the download
        // With nullopt no Range header is sent, while 0 still sends "bytes=0-" and replaces the
        // file.
        std::optional<std::uint64_t> rangeFrom;
        const char* range;                  // what the server saw
        // Counts only the bytes of this transfer: the resume row expects 1,048,576 - 300,000 =
        // 748,576. When the file holds 1000 bytes but 5000 is asked, the range starts at 1000, as
        // starting later would leave a gap.
        std::uint64_t downloaded;
    } cases[] = {
        {"fresh", std::nullopt, std::nullopt, "", content.size()},
        {"from the first byte replaces", std::string("old content"), 0, "bytes=0-", content.size()},
        {"resume", content.substr(0, 300'000), 300'000, "bytes=300000-", content.size() - 300'000},
        {"file shorter than offset", content.substr(0, 1000), 5000, "bytes=1000-", content.size() - 1000},
        {"bytes after the offset are dropped", content.substr(0, 200) + junk, 200, "bytes=200-", content.size() - 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's result, so a row without earlier content really starts with no
        // file.
        fs::remove(file);
        if (c.before) writeFile(file, *c.before);
        auto request = HttpRequest::download(server.url("/file"), file.string());
        request.rangeFrom = c.rangeFrom;
        const auto r = fetch(request);
        ASSERT_EQ(r.result, HttpResult::Success) << r.error;
        EXPECT_EQ(lastRange(), c.range);
        EXPECT_EQ(r.filePath, file.string());
        EXPECT_EQ(r.downloadedBytes, c.downloaded);
        EXPECT_TRUE(r.body.empty());
        // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of a megabyte
        // each.
        EXPECT_TRUE(readFile(file) == content) << "file differs from the served content";
    }
}

// No body block ever arrives here, so a file created only on the first write would be missing.
TEST_F(HttpDownloadTest, EmptyBodyStillCreatesTheFile) {
    const auto r = fetch(HttpRequest::download(server.url("/empty"), file.string()));
    ASSERT_EQ(r.result, HttpResult::Success);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
}

// The error page must not land in the target file: its text goes to the body, the path stays empty
// and the cached copy survives.
TEST_F(HttpDownloadTest, ErrorStatusLeavesTheFileAloneAndKeepsTheBody) {
    writeFile(file, "cached");
    const auto r = fetch(HttpRequest::download(server.url("/status/404"), file.string()));
    EXPECT_EQ(r.result, HttpResult::ProtocolError);
    EXPECT_EQ(r.body, "status 404");
    EXPECT_TRUE(r.filePath.empty());
    EXPECT_EQ(readFile(file), "cached");
}

TEST_F(HttpDownloadTest, CutDownloadFailsAndLeavesNoFileUnlessAskedToKeepIt) {
    writeFile(file, "previous");
    // The route announces the full length but stops after 524,288 bytes, so the client can tell
    // that the body is incomplete.
    const auto cut = fetch(HttpRequest::download(server.url("/cut"), file.string()));
    EXPECT_EQ(cut.result, HttpResult::ConnectionError);
    EXPECT_FALSE(cut.error.empty());
    // The earlier file is gone as well: once the download has begun to replace it, a failure does
    // not bring it back.
    EXPECT_FALSE(fs::exists(file));

    auto keep = HttpRequest::download(server.url("/cut"), file.string());
    keep.keepPartialFile = true;
    const auto kept = fetch(keep);
    EXPECT_EQ(kept.result, HttpResult::ConnectionError);
    ASSERT_TRUE(fs::exists(file));
    // The exact size depends on how much arrived before the cut, so only its bounds are checked.
    const auto have = fs::file_size(file);
    EXPECT_GT(have, 0u);
    EXPECT_LT(have, content.size());
    // The kept part must be an exact prefix, because the resume below trusts its size as the
    // offset.
    EXPECT_EQ(readFile(file), content.substr(0, have));

    auto resume = HttpRequest::download(server.url("/file"), file.string());
    resume.rangeFrom = have;
    const auto done = fetch(resume);
    ASSERT_EQ(done.result, HttpResult::Success);
    EXPECT_TRUE(readFile(file) == content);
}

TEST_F(HttpDownloadTest, RetryAfterDroppedConnectionWritesTheFileOnce) {
    // Hits 1 and 2 are cut and hit 3 is served whole, which uses up both retries.
    server.flakyFailures = 2;
    auto request = HttpRequest::download(server.url("/flaky"), file.string());
    request.retries = 2;
    const auto r = fetch(request);
    ASSERT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.attempts, 3);
    // A retry that appended to the bytes of a cut attempt would push the size above 1,048,576.
    EXPECT_EQ(fs::file_size(file), content.size());
    EXPECT_TRUE(readFile(file) == content);
}

TEST_F(HttpDownloadTest, UnwritableTargetIsADataErrorWithoutRetry) {
    // The directory "missing" is never created, so opening the target fails however often it is
    // tried.
    auto request = HttpRequest::download(server.url("/file"), (dir / "missing" / "f.bin").string());
    request.retries = 2;
    const auto r = fetch(request);
    EXPECT_EQ(r.result, HttpResult::DataProcessingError);
    EXPECT_EQ(r.attempts, 1);
    // The error text must include the path, so a reader can tell which target failed.
    EXPECT_NE(r.error.find("missing"), std::string::npos);
}

TEST_F(HttpDownloadTest, ProgressIsCoalescedAndEndsAtTheTotal) {
    struct Report {
        std::uint64_t received;
        std::int64_t total;
    };
    // Drained only at the end: the many body blocks collapse into one report with the final figures.
    std::vector<Report> reports;
    bool done = false;
    auto handle = client.send(
        HttpRequest::download(server.url("/file"), file.string()), [&](const HttpResponse&) { done = true; },
        [&](std::uint64_t received, std::int64_t total) { reports.push_back({received, total}); });
    // Polls the client instead of using runUntil, which would drain along the way and let several
    // reports through.
    ASSERT_TRUE(test::eventually([&] { return client.runningCount() == 0; }));
    // A single drain must deliver both the report and the completion, so both have to be posted
    // before runningCount drops to 0.
    queue.drain();
    ASSERT_TRUE(done);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].received, content.size());
    EXPECT_EQ(reports[0].total, static_cast<std::int64_t>(content.size()));

    // Drained as it goes, a resumed download counts the kept bytes and never goes backwards.
    fs::resize_file(file, 100'000);
    reports.clear();
    done = false;
    auto resume = HttpRequest::download(server.url("/file"), file.string());
    resume.rangeFrom = 100'000;
    // The first request is complete, so assigning over its handle has nothing left to cancel.
    handle = client.send(
        resume, [&](const HttpResponse&) { done = true; },
        [&](std::uint64_t received, std::int64_t total) { reports.push_back({received, total}); });
    ASSERT_TRUE(queue.runUntil([&] { return done; }));
    ASSERT_FALSE(reports.empty());
    for (size_t i = 0; i < reports.size(); ++i) {
        // The total is the size of the whole file, 1,048,576, and not the 948,576 bytes still to
        // be fetched.
        EXPECT_EQ(reports[i].total, static_cast<std::int64_t>(content.size()));
        EXPECT_GE(reports[i].received, 100'000u);
        if (i > 0) {
            // Strictly greater, so the same figure may not be reported twice in a row.
            EXPECT_GT(reports[i].received, reports[i - 1].received);
        }
    }
    EXPECT_EQ(reports.back().received, content.size());
}

} // namespace
} // namespace lt
