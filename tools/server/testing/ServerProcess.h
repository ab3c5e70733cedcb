#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lt::testing {

// Runs a real lumitrek-server for a test: a private temporary folder holds its database, its SMS
// outbox and (unless one is given) its content root; it listens on a free loopback port with test
// control on. The destructor stops the process, reaps it and removes the temporary folder.
//
//     lt::testing::ServerProcess server;            // throws std::runtime_error if it cannot start
//     httplib::Client http("127.0.0.1", server.port());
//     ... POST /app/send_code ...; auto code = server.lastCode("13800138000");
class ServerProcess {
public:
    struct Options {
        // The server binary; empty means $LT_BIN_DIR/lumitrek-server, else the one this build made.
        std::filesystem::path binary;
        // Content root to serve; empty means an empty folder inside the temporary folder.
        std::filesystem::path contentDir;
        // Six digits every SMS code will be; unset means random codes.
        std::optional<std::string> fixedCode;
        bool testControl = true;
        // Further command-line arguments ("--limit", "sms_total=5", ...).
        std::vector<std::string> extraArgs;
        // How long to wait for the "listening on" line.
        std::chrono::milliseconds startTimeout{10'000};
    };

    ServerProcess();
    explicit ServerProcess(Options options);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT", without a trailing "/".
    std::string baseUrl() const;
    const std::filesystem::path& contentDir() const { return contentDir_; }
    const std::filesystem::path& outboxPath() const { return outboxPath_; }
    std::filesystem::path databasePath() const { return workDir_ / "server.db"; }
    // Its standard error.
    std::filesystem::path logPath() const { return workDir_ / "server.log"; }
    int pid() const { return pid_; }
    // The latest code written to the outbox for that phone, if any.
    std::optional<std::string> lastCode(const std::string& phone) const;

private:
    void stop();

    std::filesystem::path workDir_;
    std::filesystem::path contentDir_;
    std::filesystem::path outboxPath_;
    int pid_ = -1;
    int stdoutFd_ = -1;
    int port_ = 0;
};

} // namespace lt::testing
