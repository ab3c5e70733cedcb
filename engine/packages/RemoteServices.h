#pragma once
// Where a package's files live on the network: the main and the fallback address of each file.
#include <string>

namespace lt {

class RemoteServices {
public:
    virtual ~RemoteServices() = default;
    /// The main address of the package file `fileName`.
    virtual std::string remoteMainUrl(const std::string& fileName) const = 0;
    /// The address tried when the main one fails.
    virtual std::string remoteFallbackUrl(const std::string& fileName) const = 0;
};

} // namespace lt
