#pragma once

#include "tools/server/Throttle.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace lt::server {

struct ServerOptions {
    int port = -1;
    std::string contentDir;
    std::string dbFile;
    std::string outboxFile;
    std::optional<std::string> fixedCode;
    bool testControl = false;
    /// Exit when the process that started this one goes away (tests start servers this way, so a test
    /// that dies never leaves a server behind).
    bool exitWithParent = false;
    ServerLimits limits;
    // How long a connection may take to send a request head.
    std::chrono::milliseconds headTimeout{10'000};
};

// Parses the command line (without the program name). On failure returns nullopt and puts the
// reason in `error`.
std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error);

const char* serverUsage();

} // namespace lt::server
