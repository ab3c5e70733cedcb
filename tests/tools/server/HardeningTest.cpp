// The server under hostile clients: request framing and limits, slow and many connections, login,
// SMS and report floods. Real server process, raw sockets on loopback.
#include "tools/server/testing/ServerProcess.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <iterator>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using lt::testing::ServerProcess;
using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// One loopback connection from a chosen source address (all of 127.0.0.0/8 is this host), so tests
// can play several clients.
class Raw {
public:
    // The source port stays 0, so the kernel picks a free one. With blocking false, connect may
    // still be under way when the constructor returns, so the caller must poll the descriptor for
    // writability before sending.
    explicit Raw(int port, const char* source = "127.0.0.1", bool blocking = true) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, source, &from.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to);
        // errno is read only when connect failed. EINPROGRESS is the normal result on a
        // non-blocking socket, so it counts as connected here although the handshake may still
        // fail later.
        connected_ = rc == 0 || errno == EINPROGRESS;
        // A blocking send gives up after 5 seconds without progress. A peer that stops reading
        // then makes send() return false instead of hanging the test.
        timeval t{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
    }
    ~Raw() { ::close(fd_); }
    // A copy would close the same descriptor twice. Deleting the copy also leaves the type without
    // a move, which is why the tests keep their connections in vectors of unique_ptr.
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    int fd() const { return fd_; }
    bool connected() const { return connected_; }
    // Loops because the kernel may take only part of the bytes. MSG_NOSIGNAL turns a write to a
    // closed connection into a false result instead of a SIGPIPE that would kill the test process.
    // After false, part of the data may already have gone out.
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }
    // Everything the server sends until it closes (or the time is up).
    std::string readAll(std::chrono::milliseconds timeout = std::chrono::milliseconds(10'000)) {
        std::string out;
        const auto end = Clock::now() + timeout;
        char buffer[16 * 1024];
        while (Clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            // The remaining time can round down to 0 or already be negative, and poll treats a
            // negative timeout as "wait forever". The lower bound of 1 ms keeps the overall
            // deadline in force.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(1, left.count()))) <= 0) break;
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative value an error such as a reset. Either way
            // the bytes collected so far are returned, so an answer sent just before a reset can
            // still be checked.
            if (n <= 0) break;
            out.append(buffer, static_cast<size_t>(n));
        }
        return out;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// Returns 0 when the text does not start with an HTTP/1.1 status line. The prefix is 9 characters
// long and the status takes the next 3, hence the minimum of 12. Where several responses follow
// each other, this reads the first one's status.
int statusOf(const std::string& response) {
    if (response.rfind("HTTP/1.1 ", 0) != 0 || response.size() < 12) return 0;
    return std::atoi(response.substr(9, 3).c_str());
}

// Takes what follows the first blank line as it stands, without undoing any transfer encoding.
// Empty when the head never ended.
std::string bodyOf(const std::string& response) {
    const size_t at = response.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : response.substr(at + 4);
}

// Connection: close asks the server to hang up after its answer, which lets readAll return at once
// instead of waiting out its timeout.
std::string post(const std::string& path, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// One API call from `source`; the reply's envelope (null when there was no HTTP answer).
json api(const ServerProcess& server, const char* source, const std::string& path, const json& body) {
    // A status other than 200 also gives null, while a body that is not JSON gives a discarded
    // value, because parsing is told not to throw. Calling value() on either throws, so a lost
    // reply shows up as a failed test and not as code 0.
    Raw c(server.port(), source);
    if (!c.send(post("/app" + path, body.dump()))) return nullptr;
    const std::string reply = c.readAll();
    if (statusOf(reply) != 200) return nullptr;
    return json::parse(bodyOf(reply), nullptr, false);
}

// A null body, the default, makes this a GET that reads state; anything else is posted as JSON to
// change it. The result is null when the request itself failed.
json control(const ServerProcess& server, const std::string& path, const json& body = nullptr) {
    httplib::Client http("127.0.0.1", server.port());
    auto res = body.is_null() ? http.Get(("/__test/" + path).c_str())
                              : http.Post(("/__test/" + path).c_str(), body.dump(), "application/json");
    return res ? json::parse(res->body, nullptr, false) : json();
}

// Peak resident memory of a process, in KiB.
long peakKiB(int pid) {
    // The kernel reports the high-water mark on the VmHWM line, and atol skips the padding and
    // stops at the unit. The result is -1 when the line cannot be found, for example because the
    // process is gone.
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Pads to eight digits after the prefix, so 7 becomes 13900000007. The argument must be
// non-negative and have at most eight digits, or the padding length would wrap around.
std::string phoneNumber(int i) {
    const std::string digits = std::to_string(i);
    return "139" + std::string(8 - digits.size(), '0') + digits;
}

TEST(RequestFramingTest, MalformedAndOversizedHeadsAreRefusedAndChunkedBodiesWork) {
    ServerProcess server;
    const std::string longTarget = "/" + std::string(9000, 'x');
    const struct {
        std::string request;
        int status;
    } cases[] = {
        {"POST /app/send_code HTTP/1.1\r\nContent-Length: 3000000\r\n\r\n", 413},
        {"POST /app/send_code HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n200000\r\n", 413},
        {"POST /app/send_code HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"POST /app/send_code HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"POST /app/send_code HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", 400},
        {"POST /app/send_code HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", 501},
        {"GET /service HTTP/1.1\r\nX-Folded: a\r\n b\r\n\r\n", 400},
        {"GET /service HTTP/1.1\r\nBad Name: a\r\n\r\n", 400},
        {"GET /service HTTP/2.0\r\n\r\n", 505},
        {"GET " + longTarget + " HTTP/1.1\r\n\r\n", 414},
        {"GET /service HTTP/1.1\r\nX: " + std::string(70'000, 'a') + "\r\n\r\n", 431},
    };
    // None of the cases sends the body it announces, so the status has to come from the head or
    // the chunk-size line alone. Chunk sizes are hexadecimal: 200000 there means 2,097,152 bytes.
    // A fresh connection per case keeps one refusal from affecting the next.
    for (const auto& c : cases) {
        Raw conn(server.port());
        conn.send(c.request);
        EXPECT_EQ(statusOf(conn.readAll()), c.status) << c.request.substr(0, 80);
    }

    // A chunked body within the limit arrives whole, extensions and trailers skipped.
    const std::string body = json{{"phone", "13800138000"}, {"type", "1"}}.dump();
    // The JSON is split after 5 bytes into two chunks, the first with an extension and the last
    // followed by a trailer. Had either leaked into the body, the JSON would no longer parse.
    Raw chunked(server.port());
    chunked.send("POST /app/send_code HTTP/1.1\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
    chunked.send("5;x=y\r\n" + body.substr(0, 5) + "\r\n");
    char hex[16];
    std::snprintf(hex, sizeof hex, "%zx", body.size() - 5);
    chunked.send(std::string(hex) + "\r\n" + body.substr(5) + "\r\n0\r\nX-Trailer: t\r\n\r\n");
    const std::string reply = chunked.readAll();
    ASSERT_EQ(statusOf(reply), 200) << reply;
    // The HTTP status and the code inside the envelope are separate results, so both are checked.
    // The stored code for the number then shows that the phone field came through the decoder
    // intact.
    EXPECT_EQ(json::parse(bodyOf(reply), nullptr, false).value("code", 0), 200);
    EXPECT_TRUE(server.lastCode("13800138000").has_value());

    // Two requests in one write are both answered, in order, on the same connection.
    Raw pipelined(server.port());
    // The first request leaves the connection open and the second asks for it to be closed, which
    // ends readAll. As statusOf sees the first response, a 200 there with a 404 further on proves
    // the order.
    pipelined.send("GET /service HTTP/1.1\r\nHost: x\r\n\r\nGET /nothing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const std::string both = pipelined.readAll();
    EXPECT_EQ(statusOf(both), 200);
    EXPECT_NE(both.find("HTTP/1.1 404"), std::string::npos) << both.substr(0, 200);
}

TEST(RequestFramingTest, ChunkedFloodsAreCutOffAtTheBodyLimit) {
    ServerProcess server;
    // The size line is hexadecimal: 10000 is 65,536 bytes, matching the 0x10000 characters that
    // follow. The 64 MiB flood is therefore 1024 such chunks.
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
    const size_t flood = size_t{64} << 20;
    for (int round = 0; round < 3; ++round) {
        Raw c(server.port());
        ASSERT_TRUE(c.send("POST /app/login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"));
        size_t sent = 0;
        // Stops as soon as a send fails, which is what a server hanging up causes. The count
        // covers payload handed to the kernel, including bytes still in socket buffers, so it can
        // exceed what the server has read.
        while (sent < flood && c.send(chunk))
            sent += 0x10000;
        EXPECT_LT(sent, flood) << "the server read a 64 MiB body";
    }
    // The high-water mark never falls, so one reading after the loop covers all three rounds. The
    // bound of 48 MiB lies below the size of a single flood.
    EXPECT_LT(peakKiB(server.pid()), 48 * 1024) << "the bodies were held in memory";
    httplib::Client http("127.0.0.1", server.port());
    const auto res = http.Get("/service");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

TEST(ConnectionTest, ThousandSlowClientsWaitWhileOthersAreServedUntilTheirDeadline) {
    ServerProcess::Options options;
    // A 3 second limit for the request head keeps the test short while leaving time for the normal
    // requests below.
    options.extraArgs = {"--head-timeout-ms", "3000"};
    ServerProcess server(options);
    std::vector<std::unique_ptr<Raw>> slow;
    for (int i = 0; i < 1000; ++i) {
        slow.push_back(std::make_unique<Raw>(server.port()));
        // The blank line that ends a head is left out, so the server keeps waiting for more. The
        // vector holds the connections open for the rest of the test.
        ASSERT_TRUE(slow.back()->send("GET /service HTTP/1.1\r\nX-Slow: 1\r\n")) << i;
    }
    httplib::Client http("127.0.0.1", server.port());
    // Shorter than the 3 second head limit, so a request that had to wait for slow clients to
    // expire would fail here instead of passing late.
    http.set_read_timeout(2, 0);
    for (int i = 0; i < 20; ++i) {
        const auto res = http.Get("/service");
        ASSERT_TRUE(res) << "normal request " << i << " was not served";
        EXPECT_EQ(res->status, 200);
    }
    // A head that never completes is answered 408 and closed once its time is up.
    int timedOut = 0;
    // Steps of 111 sample the indices 0, 111, up to 999, which makes ten connections. The 8 second
    // wait outlasts the head limit.
    for (int i = 0; i < 1000; i += 111)
        timedOut += statusOf(slow[static_cast<size_t>(i)]->readAll(std::chrono::milliseconds(8000))) == 408;
    EXPECT_EQ(timedOut, 10);
}

TEST(ConnectionTest, BurstOfAThousandConcurrentRequestsIsAllServed) {
    ServerProcess server;
    // Non-blocking sockets let one thread start a thousand connections without waiting for each
    // handshake. The loop below then drives them all through poll: first the request goes out,
    // then the reply is gathered until the server closes.
    std::vector<std::unique_ptr<Raw>> burst;
    for (int i = 0; i < 1000; ++i)
        burst.push_back(std::make_unique<Raw>(server.port(), "127.0.0.1", false));
    const std::string request = "GET /service HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    std::vector<int> sent(burst.size(), 0);
    std::vector<std::string> replies(burst.size());
    std::vector<bool> done(burst.size(), false);
    size_t finished = 0;
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (finished < burst.size() && Clock::now() < end) {
        std::vector<pollfd> fds;
        std::vector<size_t> which;
        for (size_t i = 0; i < burst.size(); ++i) {
            if (done[i]) continue;
            // An unsent request waits for POLLOUT, which also signals that the connection attempt
            // has finished. Once it is sent, the socket waits for POLLIN. Finished sockets are
            // left out, so `which` maps each poll slot back to its connection.
            fds.push_back({burst[i]->fd(), static_cast<short>(sent[i] ? POLLIN : POLLOUT), 0});
            which.push_back(i);
        }
        // The half-second limit brings control back to the loop condition, so the 30 second
        // deadline holds even when no socket has anything to report.
        if (::poll(fds.data(), fds.size(), 500) <= 0) continue;
        for (size_t k = 0; k < fds.size(); ++k) {
            const size_t i = which[k];
            if (!fds[k].revents) continue;
            if (!sent[i]) {
                // The request is small enough to be expected in one call. A short or failed send,
                // including a refused connection, ends this connection with an empty reply, which
                // counts as not served.
                sent[i] = ::send(fds[k].fd, request.data(), request.size(), MSG_NOSIGNAL) ==
                          static_cast<ssize_t>(request.size());
                if (!sent[i]) done[i] = true, ++finished;
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::recv(fds[k].fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                replies[i].append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EAGAIN) {
                // The server has closed, or a real error occurred. EAGAIN merely means there is
                // nothing to read yet, so it leaves the connection in the poll set.
                done[i] = true;
                ++finished;
            }
        }
    }
    const auto served = std::count_if(replies.begin(), replies.end(), [](const std::string& r) { return statusOf(r) == 200; });
    EXPECT_EQ(served, 1000);
}

TEST(ConnectionTest, PasswordChecksCannotTakeEveryWorker) {
    ServerProcess server;
    // Every login waits long in its worker; the other routes must still be answered meanwhile.
    control(server, "faults", {{"path", "/app/login"}, {"delay_ms", 4000}});
    std::vector<std::unique_ptr<Raw>> logins;
    for (int i = 0; i < 24; ++i) {
        logins.push_back(std::make_unique<Raw>(server.port()));
        // The reply is not awaited, so the 24 logins are pending together, each delayed by 4
        // seconds.
        logins.back()->send(post("/app/login", json{{"phone", phoneNumber(i)}, {"password", "guess123"}}.dump()));
    }
    httplib::Client http("127.0.0.1", server.port());
    // Less than the 4 second delay, so a request queued behind a delayed login would time out and
    // fail the test.
    http.set_read_timeout(2, 0);
    for (int i = 0; i < 5; ++i) {
        const auto res = http.Get("/service");
        ASSERT_TRUE(res) << "a waiting password check held up another route";
        EXPECT_EQ(res->status, 200);
    }
}

TEST(LimitTest, PasswordGuessingIsStoppedPerNumberAndPerClient) {
    ServerProcess::Options options;
    // A known code lets the test complete the password reset below, which gives the number a
    // password to guess at.
    options.fixedCode = "246813";
    ServerProcess server(options);
    const std::string phone = "13800138000";
    ASSERT_EQ(api(server, "127.0.0.1", "/send_code", {{"phone", phone}, {"type", "2"}}).value("code", 0), 200);
    ASSERT_EQ(api(server, "127.0.0.1", "/forget_password", {{"phone", phone}, {"code", "246813"}, {"password", "right-pass"}})
                  .value("code", 0),
              200);
    const auto login = [&](const char* source, const std::string& number, const std::string& password) {
        return api(server, source, "/login", {{"phone", number}, {"password", password}}).value("code", 0);
    };

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(login("127.0.0.2", phone, "wrong-" + std::to_string(i)), 1003);
    // Locked for every client, the right password included, until the window has passed.
    EXPECT_EQ(login("127.0.0.2", phone, "right-pass"), 1005);
    EXPECT_EQ(login("127.0.0.3", phone, "right-pass"), 1005);
    // Moves the server's clock forward by 900,000 ms, so the 15 minute lock runs out without
    // waiting.
    control(server, "clock", {{"advance_ms", 15 * 60 * 1000}});
    EXPECT_EQ(login("127.0.0.3", phone, "right-pass"), 200);

    // One client guessing across many numbers is stopped too; others are not.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(login("127.0.0.4", phoneNumber(i), "guess"), 1003) << i;
    // Each of the 30 numbers saw one failure, well under the five that lock a number, so this
    // refusal comes from the client's own total. The next login succeeds from another address,
    // showing that the number itself is not locked.
    EXPECT_EQ(login("127.0.0.4", phone, "right-pass"), 1005);
    EXPECT_EQ(login("127.0.0.5", phone, "right-pass"), 200);
    // Two refusals came from the locked number and one from the blocked client. Wrong passwords
    // answered with 1003 are not part of this count.
    EXPECT_EQ(control(server, "limits")["counts"].value("loginsRefused", 0), 3);

    // Test control lifts the limits.
    control(server, "limits", {{"login_failures_per_client", 0}});
    // Succeeds although the clock has not moved since this client was refused: a limit of 0 means
    // no limit.
    EXPECT_EQ(login("127.0.0.4", phone, "right-pass"), 200);
}

TEST(LimitTest, SmsSendingIsCappedPerClientAndOverall) {
    ServerProcess server;
    const auto send = [&](const char* source, int number) {
        return api(server, source, "/send_code", {{"phone", phoneNumber(number)}, {"type", "1"}}).value("code", 0);
    };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(send("127.0.0.2", i), 200) << i;
    // The numbers are all different, so the eleventh send is refused for the client's total. The
    // same number then works from another address.
    EXPECT_EQ(send("127.0.0.2", 10), 1002);
    EXPECT_EQ(send("127.0.0.3", 10), 200);

    // Eleven sends have been accepted so far, ten from one client and one from another. A total of
    // 12 leaves room for exactly one more.
    control(server, "limits", {{"sms_total", 12}});
    EXPECT_EQ(send("127.0.0.4", 11), 200);
    EXPECT_EQ(send("127.0.0.5", 12), 1002) << "the overall cap holds for new clients";
    // A refused number-interval send does not use up the allowance.
    EXPECT_FALSE(server.lastCode(phoneNumber(12)).has_value());

    control(server, "limits", {{"sms_total", 0}, {"sms_per_client", 0}});
    for (int i = 20; i < 40; ++i)
        EXPECT_EQ(send("127.0.0.2", i), 200) << i;
    // Puts limits back in force for the client that has just sent far more than ten, so the send
    // below depends on the hour having passed.
    control(server, "limits", {{"sms_per_client", 10}, {"sms_total", 200}});
    control(server, "clock", {{"advance_ms", 60 * 60 * 1000}});
    EXPECT_EQ(send("127.0.0.2", 50), 200) << "a new window opens after the hour";

    const json bad = control(server, "limits", {{"no_such_limit", 1}});
    EXPECT_TRUE(bad.contains("error"));
}

TEST(LimitTest, CodesAndAccountsAreStoredForThisUserOnlyAndCodesNotInClear) {
    ServerProcess::Options options;
    options.fixedCode = "864209";
    ServerProcess server(options);
    ASSERT_EQ(api(server, "127.0.0.1", "/send_code", {{"phone", "13800138000"}, {"type", "1"}}).value("code", 0), 200);
    for (const fs::path& p : {server.databasePath(), server.outboxPath()}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << p;
    }
    std::string stored;
    // Matches by prefix, so files the database keeps beside itself under the same name are
    // searched as well. The code could otherwise sit unnoticed in one of those.
    for (const auto& entry : fs::directory_iterator(server.databasePath().parent_path())) {
        if (entry.path().filename().string().rfind("server.db", 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        stored.append(std::istreambuf_iterator<char>(in), {});
    }
    // Without this check, the search below would also succeed if no file had been read.
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("864209"), std::string::npos);
    // The stored digest still opens the login.
    EXPECT_EQ(api(server, "127.0.0.1", "/code_register_login", {{"phone", "13800138000"}, {"code", "864209"}}).value("code", 0),
              200);
}

TEST(LimitTest, ErrorReportsAreBoundedInSizeRateAndNumberKept) {
    ServerProcess::Options options;
    options.extraArgs = {"--limit", "reports_kept=5", "--limit", "reports_per_client=8", "--limit",
                         "report_max_bytes=200"};
    ServerProcess server(options);
    const auto report = [&](const char* source, const std::string& message) {
        Raw c(server.port(), source);
        // The message goes into the URL unescaped, so callers must pass text without spaces or
        // reserved characters.
        c.send("GET /logstores/quarn/track?APIVersion=0.6.0&Message=" + message +
               " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        return statusOf(c.readAll());
    };
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(report("127.0.0.2", "m" + std::to_string(i)), 200);
    EXPECT_EQ(report("127.0.0.2", "m9"), 429);
    // The 300 characters exceed the 200 byte limit. Using a second client keeps the first one's
    // exhausted rate from answering 429 instead, and the m10 report shows this client can still
    // send.
    EXPECT_EQ(report("127.0.0.3", std::string(300, 'x')), 413);
    EXPECT_EQ(report("127.0.0.3", "m10"), 200);

    std::vector<std::string> kept;
    for (const json& r : control(server, "reports"))
        kept.push_back(r.value("Message", ""));
    // Nine reports were accepted, m1 to m8 and m10. With five kept, the four oldest are dropped,
    // which is the count checked below; m9 was refused and never stored.
    EXPECT_EQ(kept, (std::vector<std::string>{"m5", "m6", "m7", "m8", "m10"})) << "the oldest go first";
    const json counts = control(server, "limits")["counts"];
    EXPECT_EQ(counts.value("reportsDropped", 0), 4);
    EXPECT_EQ(counts.value("reportsRefusedRate", 0), 1);
    EXPECT_EQ(counts.value("reportsRefusedSize", 0), 1);

    std::ifstream in(server.logPath());
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("error reports refused over the per-client rate"), std::string::npos) << log;
    EXPECT_NE(log.find("oldest error reports dropped"), std::string::npos) << log;
}

} // namespace
