#pragma once
// The package manager's addresses of a package's files: host + "/" + file name, main and fallback.
#include "engine/packages/RemoteServices.h"

#include <string>

class RemoteServices final : public lt::RemoteServices {
public:
    RemoteServices(std::string defaultHostServer, std::string fallbackHostServer)
        : _defaultHostServer(std::move(defaultHostServer)), _fallbackHostServer(std::move(fallbackHostServer)) {}

    std::string remoteMainUrl(const std::string& fileName) const override { return _defaultHostServer + "/" + fileName; }
    std::string remoteFallbackUrl(const std::string& fileName) const override {
        return _fallbackHostServer + "/" + fileName;
    }

private:
    std::string _defaultHostServer;
    std::string _fallbackHostServer;
};
