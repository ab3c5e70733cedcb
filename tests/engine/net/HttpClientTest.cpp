// Requests against a real loopback server: answers, errors, retries, time-outs, parallel and cancel.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/UrlEncoding.h"
#include "tests/engine/net/PostQueue.h"
#include "tests/engine/net/TestServer.h"

namespace lt {
namespace {

using namespace std::chrono_literals;

/// A loopback port with nothing listening on it.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0, left by the zeroed address, asks bind for any free port; getsockname then reads
    // which one was given. Once the socket is closed nothing reserves that number, so it is worth
    // fetching only right before use.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    /// Sends and drains the main-thread queue until the completion has run.
    HttpResponse fetch(HttpRequest request) {
        std::optional<HttpResponse> out;
        // The callback writes to a local by reference. It runs inside runUntil on this thread, so
        // no lock is needed, and the handle is declared after `out` so that it is dropped first,
        // which silences a callback that has not run yet.
        auto handle = client.send(std::move(request), [&](const HttpResponse& r) { out = r; });
        EXPECT_TRUE(queue.runUntil([&] { return out.has_value(); }));
        EXPECT_FALSE(handle.active());
        // When runUntil gives up after its 20 s the test is marked failed but goes on, and the
        // caller gets a default response instead of reading an empty optional.
        return out.value_or(HttpResponse{});
    }

    // Order matters: members are destroyed in reverse, so the client goes first, while the queue
    // that its poster points into and the server still exist.
    test::TestServer server;
    test::PostQueue queue;
    HttpClient client{queue.poster()};
};

TEST_F(HttpClientTest, AnswersAreClassifiedByStatusAndHttpErrorsAreNotRetried) {
    struct Case {
        const char* path;
        HttpResult result;
        long status;
        const char* body;
    } cases[] = {
        {"/text", HttpResult::Success, 200, "hello"},
        {"/redirect", HttpResult::Success, 200, "hello"},
        {"/status/404", HttpResult::ProtocolError, 404, "status 404"},
        {"/status/500", HttpResult::ProtocolError, 500, "status 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Both /status routes share this counter. Resetting it for each case leaves only the hits
        // of the last one, the 500, for the check after the loop.
        server.statusHits = 0;
        auto request = HttpRequest::get(server.url(c.path));
        // Two retries are allowed on purpose: an attempt count of 1 then shows that the client
        // chose not to use them.
        request.retries = 2;
        const auto r = fetch(request);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.endState, HttpEndState::Finished);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.attempts, 1);
        EXPECT_EQ(r.header("content-type"), "text/plain");
    }
    EXPECT_EQ(server.statusHits.load(), 1); // the 500 was answered once, not retried
}

TEST_F(HttpClientTest, PostsJsonAndFormBodiesWithTheirHeaders) {
    auto json = HttpRequest::postJson(server.url("/echo"), R"({"phone":"13800000000"})");
    json.headers.push_back({"X-Authorization-With", "tok-1"});
    const auto r = fetch(json);
    // The /echo route answers with content type, token and body joined by bars, so one string
    // checks all three.
    ASSERT_EQ(r.result, HttpResult::Success);
    EXPECT_EQ(r.body, R"(application/json; charset=utf-8|tok-1|{"phone":"13800000000"})");

    const auto empty = fetch(HttpRequest::postJson(server.url("/echo"), ""));
    // No token was sent and the body is empty, so nothing follows either bar.
    EXPECT_EQ(empty.body, "application/json; charset=utf-8||");

    // The server's own form parser must read back exactly what was encoded.
    const auto form = fetch(HttpRequest::postForm(server.url("/form"), {{"name", "小明 &= +"}, {"q", "a/b?c"}}));
    // The space, &, = and + all have a meaning in form encoding; left unencoded, the & would end
    // the name early.
    EXPECT_EQ(form.body, "小明 &= +|a/b?c");
}

TEST_F(HttpClientTest, TransportFailuresAreRetriedThenReported) {
    auto refused = HttpRequest::get("http://127.0.0.1:" + std::to_string(closedPort()) + "/x");
    refused.retries = 2;
    const auto r = fetch(refused);
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_EQ(r.endState, HttpEndState::Error);
    EXPECT_EQ(r.status, 0);
    // One first try plus two retries.
    EXPECT_EQ(r.attempts, 3);
    EXPECT_FALSE(r.error.empty());

    // A connection dropped mid-body is a transport failure: the retry gets the whole body.
    server.flakyFailures = 1;
    // With flakyFailures at 1, hit 1 is cut after half of the 1048576 bytes and hit 2 is served
    // whole.
    auto flaky = HttpRequest::get(server.url("/flaky"));
    flaky.retries = 1;
    const auto f = fetch(flaky);
    EXPECT_EQ(f.result, HttpResult::Success);
    EXPECT_EQ(f.attempts, 2);
    // Equality also shows that the 524288 bytes from the first attempt were not kept in front of
    // the second.
    EXPECT_EQ(f.body, server.content());
    EXPECT_EQ(server.flakyHits.load(), 2);
}

TEST_F(HttpClientTest, TimeOutEndsTheRequestAndCountsAsTransportFailure) {
    auto request = HttpRequest::get(server.url("/block"));
    // The /block handler holds its answer for up to 10 s, so both attempts run into this limit,
    // each with its own 150 ms.
    request.timeout = 150ms;
    request.retries = 1;
    const auto r = fetch(request);
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_EQ(r.endState, HttpEndState::TimedOut);
    EXPECT_EQ(r.attempts, 2);
    EXPECT_EQ(server.blockHits.load(), 2);
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentSafelyFailWithoutRetry) {
    struct Case {
        const char* name;
        HttpRequest request;
    } cases[] = {
        {"file scheme", HttpRequest::get("file:///etc/hostname")},
        {"ftp scheme", HttpRequest::get("ftp://127.0.0.1/")},
        {"header injection", HttpRequest::get(server.url("/text"))},
        {"malformed", HttpRequest::get("http://[::1")},
    };
    // Index 2 is the "header injection" row, so keep the order of the table. The line break would
    // end this header and make the rest a second one; the address itself is valid, so only the
    // header can cause the failure.
    cases[2].request.headers.push_back({"X-Authorization-With", "tok\r\nX-Admin: 1"});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.request.retries = 2;
        const auto r = fetch(c.request);
        EXPECT_EQ(r.result, HttpResult::ConnectionError);
        // Another try would fail in the same way, so the two allowed retries stay unused.
        EXPECT_EQ(r.attempts, 1);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(HttpClientTest, RedirectsNeverCarryOurHeadersToAnotherHost) {
    test::TestServer other; // another port: another origin
    const auto via = [&](const std::string& code, const std::string& to) {
        // The target is encoded so that its own ? and & stay inside the `to` parameter.
        auto request = HttpRequest::get(server.url("/goto?code=" + code + "&to=" + percentEncode(to)));
        request.headers.push_back({"X-Authorization-With", "tok-1"});
        return fetch(request);
    };
    for (const char* code : {"301", "302", "307", "308"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(via(code, server.url("/headers")).body, "token=tok-1"); // same host: kept
        // The /headers route answers "token=" plus whatever token it received, so an empty token
        // in a successful answer proves that the request arrived without the header.
        const auto away = via(code, other.url("/headers"));
        EXPECT_EQ(away.result, HttpResult::Success);
        EXPECT_EQ(away.body, "token=");                                  // another host: dropped
    }
    // A redirect to itself ends, it does not loop.
    const auto loop = via("302", server.url("/goto?code=302&to=" + percentEncode(server.url("/text"))));
    // The request passes /goto twice, and each pass decodes one layer of `to`, before it ends at
    // /text.
    EXPECT_EQ(loop.body, "hello");
    const auto endless = fetch(HttpRequest::get(server.url("/loop")));
    // /loop points to itself without end, so the client has to give up by itself.
    EXPECT_EQ(endless.result, HttpResult::ConnectionError);
}

// Moving up from http to https is allowed, moving down is not. The row with mixed case shows that
// schemes are compared without regard to case.
TEST(HttpRedirect, OnlyWebAddressesAndNeverDownFromHttps) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"http://a.example/x", "http://b.example/y", true},
        {"http://a.example/x", "https://a.example/y", true},
        {"https://a.example/x", "https://b.example/y", true},
        {"https://a.example/x", "http://a.example/y", false},
        {"HTTPS://a.example/x", "Http://a.example/y", false},
        {"http://a.example/x", "file:///etc/passwd", false},
        {"http://a.example/x", "ftp://a.example/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(isRedirectAllowed(c.from, c.to), c.allowed);
    }
}

TEST_F(HttpClientTest, APostThatMayHaveArrivedIsNotSentAgain) {
    auto request = HttpRequest::postJson(server.url("/post-cut"), R"({"code":"123456"})");
    request.retries = 2;
    const auto r = fetch(request);
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    // The server counts the hit and then cuts its answer half-way. The POST has been handled by
    // then, and sending it again could carry out its effect twice.
    EXPECT_EQ(r.attempts, 1);
    EXPECT_EQ(server.postCutHits.load(), 1);

    // Nothing reached anyone: a POST to a closed port is tried again.
    auto refused = HttpRequest::postJson("http://127.0.0.1:" + std::to_string(closedPort()) + "/x", "{}");
    refused.retries = 2;
    EXPECT_EQ(fetch(refused).attempts, 3);
}

TEST_F(HttpClientTest, BodyOverTheLimitIsADataError) {
    auto request = HttpRequest::get(server.url("/file"));
    // The /file body is 1048576 bytes, far over this limit, and would be just as long on a second
    // try.
    request.maxBodyBytes = 1000;
    request.retries = 2;
    const auto r = fetch(request);
    EXPECT_EQ(r.result, HttpResult::DataProcessingError);
    EXPECT_EQ(r.attempts, 1);
}

TEST_F(HttpClientTest, ParallelRequestsRunTogetherAndEachGetsItsOwnAnswer) {
    // The gate only opens once all requests are inside the server at the same time.
    constexpr int kTogether = 24;
    // Plain ints are enough, because the callbacks run on this thread while the queue drains.
    int opened = 0, answered = 0;
    // The handles must be kept until the answers are in, since dropping one cancels its request.
    std::vector<HttpRequestHandle> gates;
    for (int i = 0; i < kTogether; ++i)
        gates.push_back(client.send(HttpRequest::get(server.url("/gate?n=" + std::to_string(kTogether))),
                                    [&](const HttpResponse& r) {
                                        ++answered;
                                        // The gate answers 200 once all 24 have arrived, or 503
                                        // after 10 s. A client that ran fewer at a time would
                                        // leave `opened` short.
                                        opened += r.status == 200;
                                    }));
    ASSERT_TRUE(queue.runUntil([&] { return answered == kTogether; }));
    EXPECT_EQ(opened, kTogether);

    constexpr int kMany = 200;
    int matched = 0, done = 0;
    std::vector<HttpRequestHandle> handles;
    for (int i = 0; i < kMany; ++i)
        handles.push_back(client.send(HttpRequest::get(server.url("/id/" + std::to_string(i))),
                                      [&, i](const HttpResponse& r) {
                                          ++done;
                                          // `i` is captured by value, so each callback compares
                                          // the body with the id it asked for, even when answers
                                          // arrive out of order.
                                          matched += r.ok() && r.body == std::to_string(i);
                                      }));
    ASSERT_TRUE(queue.runUntil([&] { return done == kMany; }));
    EXPECT_EQ(matched, kMany);
}

TEST_F(HttpClientTest, DetachedRequestStillCompletes) {
    bool done = false;
    // Without detach the temporary handle would die at the end of this statement and cancel the
    // request.
    client.send(HttpRequest::get(server.url("/text")), [&](const HttpResponse& r) { done = r.ok(); }).detach();
    EXPECT_TRUE(queue.runUntil([&] { return done; }));
}

/// Every way an owner can let go of a running request stops the transfer and silences its callbacks.
TEST(HttpClientCancel, LettingGoStopsTransferAndRunsNoCallback) {
    enum class Way { Cancel, DropHandle, AssignOver, DestroyClient };
    for (const Way way : {Way::Cancel, Way::DropHandle, Way::AssignOver, Way::DestroyClient}) {
        SCOPED_TRACE(static_cast<int>(way));
        test::TestServer server;
        test::PostQueue queue;
        // Held by pointer so that one of the cases can destroy the client before the server and
        // the queue.
        auto client = std::make_unique<HttpClient>(queue.poster());
        int completions = 0, progressAfter = 0;
        bool letGo = false;
        auto handle = std::make_optional(client->send(
            HttpRequest::get(server.url("/stream")), [&](const HttpResponse&) { ++completions; },
            [&](std::uint64_t, std::int64_t) { progressAfter += letGo; }));
        // Waits until the server is streaming, so that each case lets go of a transfer that is
        // really running.
        ASSERT_TRUE(test::eventually([&] { return server.streamStarted.load() == 1; }));
        queue.drain();

        switch (way) {
        case Way::Cancel: handle->cancel(); break;
        case Way::DropHandle: handle.reset(); break;
        // Only the replaced /stream request is under test; the new one has no callback and simply
        // runs out.
        case Way::AssignOver: *handle = client->send(HttpRequest::get(server.url("/text")), nullptr); break;
        case Way::DestroyClient: client.reset(); break;
        }
        letGo = true;
        // The flag is set only when a write to the client fails, so it shows that the connection
        // was really closed.
        EXPECT_TRUE(test::eventually([&] { return server.streamDisconnected.load(); }));
        if (client) {
            EXPECT_TRUE(test::eventually([&] { return client->runningCount() == 0; }));
        }
        // Runs whatever the worker had posted before it stopped; those tasks must not reach the
        // callbacks either.
        queue.drain();
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(progressAfter, 0);
        // Cancelling must also work a second time and after the client is gone.
        if (handle) handle->cancel();
    }
}

} // namespace
} // namespace lt
