#pragma once
// The device-information text sent with every error report, and the same facts as a record for the login
// request. Built once, on first use, so a phone number set later does not appear in the text.
#include "app/utility/Singleton.h"
#include "app/core/VersionOSConfig.h"

#include <string>

namespace lt {
struct AppInfo;
struct DeviceInfo;
} // namespace lt

class VersionOSManager : public Singleton<VersionOSManager> {
public:
    /// The 23-line text: user phone, then the 22 record lines, "\n" after each but the last.
    const std::string& VersionStart() const { return _versionInfo; }
    VersionOSConfig& Config() { return config_; }
    void Config(VersionOSConfig value) { config_ = std::move(value); }
    /// Config as one compact JSON object with the 22 keys in declaration order.
    std::string GetVersionOSInfo() const;
    /// System memory in MB.
    int GetSystemMemorySize() const { return systemMemoryMB_; }

    /// Fills `config` and returns the text for these facts (what construction does with the running app's).
    static std::string Build(const lt::DeviceInfo& device, const lt::AppInfo& app, int screenWidth, int screenHeight,
                             const std::string& phone, VersionOSConfig& config);
    /// The record as JSON (see GetVersionOSInfo).
    static std::string ToJson(const VersionOSConfig& config);

private:
    friend class Singleton<VersionOSManager>;
    VersionOSManager();

    std::string _versionInfo;
    VersionOSConfig config_;
    int systemMemoryMB_ = 0;
};
