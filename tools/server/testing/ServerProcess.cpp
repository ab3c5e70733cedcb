/*
 * Starts a real server as a child process for a test and cleans up after it. The constructor makes
 * the folder, spawns the binary with its stdout on a pipe and blocks until the first line names
 * the port. Codes are then read back from the outbox file the server writes. stop() undoes all of
 * it and serves both the destructor and a constructor that fails halfway.
 */
#include "tools/server/testing/ServerProcess.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace lt::testing {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// An empty TMPDIR counts as unset. mkdtemp replaces the X's inside pattern itself, so afterwards
// the string holds the real folder name.
fs::path makeWorkDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lt-server-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("ServerProcess: mkdtemp failed: " + std::string(std::strerror(errno)));
    return pattern;
}

fs::path defaultBinary() {
    if (const char* dir = std::getenv("LT_BIN_DIR"); dir && *dir) return fs::path(dir) / "lumitrek-server";
    // The build records where it put the server, for runs without the test environment.
    return LT_SERVER_BINARY;
}

// Reads up to the first newline within the deadline; returns the line without it.
std::string readFirstLine(int fd, Clock::time_point deadline) {
    std::string line;
    while (line.find('\n') == std::string::npos) {
        // Worked out again on each pass from a fixed deadline, so signals and partial lines do not
        // extend the wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) throw std::runtime_error("ServerProcess: no \"listening on\" line in time");
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 means that no write end is open any more. This works because the constructor
        // closes its own copy of the write end before it gets here.
        if (n <= 0) throw std::runtime_error("ServerProcess: the server exited before listening");
        line.append(buf, static_cast<size_t>(n));
    }
    return line.substr(0, line.find('\n'));
}

} // namespace

ServerProcess::ServerProcess() : ServerProcess(Options{}) {}

ServerProcess::ServerProcess(Options options) {
    const fs::path binary = options.binary.empty() ? defaultBinary() : options.binary;
    // Made before the try block: if this throws, there is nothing to remove yet.
    workDir_ = makeWorkDir();
    contentDir_ = options.contentDir.empty() ? workDir_ / "content" : options.contentDir;
    outboxPath_ = workDir_ / "outbox.txt";
    try {
        fs::create_directories(contentDir_);

        // Port 0 lets the system choose a free port, so tests can run side by side; the real
        // number comes back in the first output line.
        std::vector<std::string> args = {binary.string(),
                                         "--port",
                                         "0",
                                         "--content",
                                         contentDir_.string(),
                                         "--db",
                                         (workDir_ / "server.db").string(),
                                         "--outbox",
                                         outboxPath_.string()};
        if (options.fixedCode) args.insert(args.end(), {"--fixed-code", *options.fixedCode});
        if (options.testControl) args.emplace_back("--enable-test-control");
        // Lets the server stop by itself when the test process dies without running the
        // destructor.
        args.emplace_back("--exit-with-parent");
        args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
        // posix_spawn wants mutable char pointers ended by a null. They point into args, which
        // must not change from here on.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        int pipeFds[2];
        // Both ends close by themselves on exec. The copy that dup2 makes on stdout does not
        // inherit that flag, so it is the one that stays open in the server.
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("ServerProcess: pipe failed");
        // Stored at once so that stop() closes it if a later step throws.
        stdoutFd_ = pipeFds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        // Its own log file rather than our stderr, and none of our other descriptors: a test runner
        // waits for the output pipes it gave the test, so a server must not hold them.
        const std::string log = (workDir_ / "server.log").string();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            const int fd = std::atoi(entry.path().filename().c_str());
            // The write end is skipped because O_CLOEXEC already takes care of it.
            if (fd > STDERR_FILENO && fd != pipeFds[1]) posix_spawn_file_actions_addclose(&actions, fd);
        }
        pid_t pid = -1;
        const int rc = ::posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        // posix_spawn returns its error code instead of setting errno, hence strerror(rc). pid_ is
        // set only after success, so stop() never signals a process that was not started.
        if (rc != 0)
            throw std::runtime_error("ServerProcess: cannot start " + binary.string() + ": " +
                                     std::strerror(rc));
        pid_ = pid;

        const std::string line = readFirstLine(stdoutFd_, Clock::now() + options.startTimeout);
        constexpr std::string_view kPrefix = "listening on 127.0.0.1:";
        if (line.rfind(kPrefix, 0) != 0)
            throw std::runtime_error("ServerProcess: unexpected first line: " + line);
        port_ = std::stoi(line.substr(kPrefix.size()));
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the child, the
        // pipe and the folder have to be released here.
        stop();
        throw;
    }
}

ServerProcess::~ServerProcess() {
    stop();
}

std::string ServerProcess::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

// Reads the file anew on each call and keeps the last match, so a resent code replaces the earlier
// one. The phone must equal the whole first field, and lines with fewer than two fields are
// skipped. A file that cannot be opened gives nullopt.
std::optional<std::string> ServerProcess::lastCode(const std::string& phone) const {
    std::ifstream in(outboxPath_);
    std::optional<std::string> code;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string who, what;
        if (fields >> who >> what && who == phone) code = what;
    }
    return code;
}

// Can be called at any stage and more than once: each part is released only if it is held and is
// then marked as gone. The process ends before its folder is deleted.
void ServerProcess::stop() {
    // The guard is vital: kill with -1 would signal every process this user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        // A bounded wait for a clean exit, then no more patience.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        int status = 0;
        pid_t done = 0;
        // waitpid gives 0 while the child still runs. The pid or an error ends the loop, and
        // neither needs SIGKILL.
        while ((done = ::waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    if (stdoutFd_ >= 0) {
        ::close(stdoutFd_);
        stdoutFd_ = -1;
    }
    if (!workDir_.empty()) {
        // The error_code form keeps a failed removal from throwing out of the destructor or hiding
        // the exception being handled in the constructor.
        std::error_code ec;
        fs::remove_all(workDir_, ec);
        workDir_.clear();
    }
}

} // namespace lt::testing
