// lumitrek-server: the backend API, log service and content root of the app, on 127.0.0.1 only.
#include "tools/server/AccountStore.h"
#include "tools/server/BackendApi.h"
#include "tools/server/Dispatcher.h"
#include "tools/server/FaultRules.h"
#include "tools/server/LogService.h"
#include "tools/server/ReportStore.h"
#include "tools/server/RequestStats.h"
#include "tools/server/Secrets.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerOptions.h"
#include "tools/server/SmsOutbox.h"
#include "tools/server/SqliteDb.h"
#include "tools/server/StaticContent.h"
#include "tools/server/TestControl.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <httplib.h>
#include <memory>
#include <pthread.h>
#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace lt::server;

// 1,048,576 bytes; httplib refuses larger bodies before the handler sees them.
constexpr size_t kMaxRequestBody = 1 << 20;

// Returns the exit status: 2 for a bad content directory, 1 when start-up or listening fails, 0
// after a normal stop. Exceptions from the constructors are left to main.
int run(const ServerOptions& options) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentDir, ec)) {
        std::fprintf(stderr, "lumitrek-server: --content %s is not a directory\n",
                     options.contentDir.c_str());
        return 2;
    }
    if (!secrets::sodiumReady()) {
        std::fprintf(stderr, "lumitrek-server: libsodium could not be initialised\n");
        return 1;
    }

    // Objects are handed the ones declared above them, so this order must follow the dependencies;
    // destruction then runs in reverse.
    ServerClock clock;
    SqliteDb db(options.dbFile);
    AccountStore accounts(db, clock);
    ReportStore reports(db);
    SmsOutbox outbox(options.outboxFile);
    BackendApi api(accounts, outbox, options.fixedCode);
    LogService logs(reports, clock);
    StaticContent content(options.contentDir);
    RequestStats stats;
    FaultRules faults;
    // Stays null unless test control was asked for, and the dispatcher is given that null pointer.
    std::unique_ptr<TestControl> control;
    if (options.testControl) control = std::make_unique<TestControl>(stats, faults, accounts, reports, clock);
    Dispatcher dispatcher({api, logs, content, stats, faults, control.get()});

    httplib::Server server;
    server.set_payload_max_length(kMaxRequestBody);
    const auto handler = [&](const httplib::Request& req, httplib::Response& res) {
        dispatcher.handle(req, res);
    };
    // httplib sends HEAD requests to the Get handlers too, so two routes cover the three methods.
    server.Get(".*", handler);
    server.Post(".*", handler);

    // Both branches end in a real port or a value of 0 or less on failure. No thread has been
    // started yet, so the early return has nothing to join.
    const int port = options.port == 0 ? server.bind_to_any_port("127.0.0.1")
                                       : (server.bind_to_port("127.0.0.1", options.port) ? options.port : -1);
    if (port <= 0) {
        std::fprintf(stderr, "lumitrek-server: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }

    // SIGTERM/SIGINT are blocked in every thread and taken by this one, which stops the server
    // from outside any signal handler and cuts injected delays short.
    std::thread signals([&] {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGTERM);
        sigaddset(&set, SIGINT);
        // SIGUSR1 is the private wake-up that the end of run sends when no stop signal came.
        sigaddset(&set, SIGUSR1);
        int sig = 0;
        sigwait(&set, &sig);
        faults.shutdown();
        server.stop();
    });

    // A parent that goes away (killed, crashed) leaves us to init or a subreaper: stop then.
    std::atomic<bool> running{true};
    std::thread watch;
    if (options.exitWithParent) {
        const pid_t parent = getppid();
        // parent is captured by value because it goes out of scope with this block, while running,
        // faults and server live until both threads are joined.
        watch = std::thread([&, parent] {
            while (running.load()) {
                if (getppid() != parent) {
                    faults.shutdown();
                    server.stop();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
    }

    std::printf("listening on 127.0.0.1:%d\n", port);
    // Stdout to a pipe is fully buffered, so without the flush a parent waiting for this line,
    // such as ServerProcess, would time out.
    std::fflush(stdout);
    const bool ok = server.listen_after_bind();
    // Needed when listening ends by itself; after a signal or a lost parent this is a repeated
    // call.
    faults.shutdown();
    // Wake the signal thread if the server ended on its own.
    pthread_kill(signals.native_handle(), SIGUSR1);
    // Both threads use locals of run by reference, and destroying a joinable std::thread ends the
    // program, so they must be joined before returning.
    signals.join();
    // The watch thread sees this after its current sleep, so the join can take about 200 ms.
    running = false;
    if (watch.joinable()) watch.join();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGUSR1);
    // Must come before any thread is created, since threads inherit the mask. A thread with
    // SIGTERM unblocked could take it with the default action and kill the process before sigwait
    // gets it.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // Writing to a connection the client has closed then fails with EPIPE instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    std::string error;
    const auto options = parseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "lumitrek-server: %s\n%s", error.c_str(), lt::server::serverUsage());
        return 2;
    }
    // Turns a failure while building the stores or services into a message and status 1.
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumitrek-server: %s\n", e.what());
        return 1;
    }
}
