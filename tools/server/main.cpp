// lumitrek-server: the backend API, log service and content root of the app, on 127.0.0.1 only.
#include "tools/server/AccountStore.h"
#include "tools/server/BackendApi.h"
#include "tools/server/Dispatcher.h"
#include "tools/server/FaultRules.h"
#include "tools/server/HttpServer.h"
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
#include "tools/server/Throttle.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

using namespace lt::server;

// 1,048,576 bytes; httplib refuses larger bodies before the handler sees them.
constexpr size_t kMaxRequestBody = 1 << 20;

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

    // Every connection is a descriptor: take all the system allows.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    ServerClock clock;
    SqliteDb db(options.dbFile);
    AccountStore accounts(db, clock);
    ReportStore reports(db);
    SmsOutbox outbox(options.outboxFile);
    Throttle throttle(clock, options.limits);
    BackendApi api(accounts, outbox, throttle, options.fixedCode);
    LogService logs(reports, throttle, clock);
    StaticContent content(options.contentDir);
    RequestStats stats;
    FaultRules faults;
    std::unique_ptr<TestControl> control;
    if (options.testControl)
        control = std::make_unique<TestControl>(stats, faults, accounts, reports, clock, throttle);
    Dispatcher dispatcher({api, logs, content, stats, faults, control.get()});

    HttpServer::Settings settings;
    settings.maxBodyBytes = kMaxRequestBody;
    settings.headTimeout = options.headTimeout;
    // Connections beyond what the descriptors allow are refused at once rather than left unaccepted.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
        settings.maxConnections = std::min<size_t>(settings.maxConnections, files.rlim_cur > 256 ? files.rlim_cur - 128 : 128);
    HttpServer server(
        settings, [&](const ServerRequest& req, ServerResponse& res) { dispatcher.handle(req, res); },
        &Dispatcher::hashesPasswords);

    const int port = server.bind(options.port);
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
    std::fflush(stdout);
    const bool ok = server.run();
    faults.shutdown();
    // Wake the signal thread if the server ended on its own.
    pthread_kill(signals.native_handle(), SIGUSR1);
    signals.join();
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
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // The database, its journals and the outbox are for this user only.
    umask(077);

    std::string error;
    const auto options = parseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "lumitrek-server: %s\n%s", error.c_str(), lt::server::serverUsage());
        return 2;
    }
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumitrek-server: %s\n", e.what());
        return 1;
    }
}
