/*
 * Gathers device, application and screen facts into one labelled text and a matching record. The
 * constructor chooses the sources and hands them to Build, which writes both in a single pass;
 * ToJson serialises the record on request. Text and record agree after construction, but changing
 * the record through Config later affects only the JSON, not the text.
 */
#include "app/core/VersionOSManager.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/PlatformUtility.h"
#include "app/core/ProductName.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/net/DeviceInfo.h"

#include <nlohmann/json.hpp>

VersionOSManager::VersionOSManager() {
    AppServices& app = App();
    // A DeviceInfo registered with the engine wins; the system is asked only when there is no
    // engine or no such service.
    lt::DeviceInfo device = app.engine && app.engine->service<lt::DeviceInfo>() ? *app.engine->service<lt::DeviceInfo>()
                                                                                : lt::DeviceInfo::fromSystem();
    const lt::AppInfo info = app.info ? *app.info : lt::AppInfo{};
    // The engine's screen size takes precedence, and the device's own size is used only without an
    // engine.
    const int w = app.engine ? app.engine->screen().width : device.screenWidth;
    const int h = app.engine ? app.engine->screen().height : device.screenHeight;
    // Build fills config_ through its last parameter. This has to stay in the body: config_ is
    // declared after _versionInfo, so it would not be constructed yet in _versionInfo's
    // initialiser.
    _versionInfo = Build(device, info, w, h, GameStatic::User_phone, config_);
    // Kept as a number of its own because the record holds memory only inside a labelled line.
    systemMemoryMB_ = device.systemMemoryMB;
}

// Pairs each line with the record field that receives it, so a new fact needs an entry here, a
// field in the record and a key in ToJson. An empty product name falls back to kProductName; other
// empty strings leave a line with just its label.
std::string VersionOSManager::Build(const lt::DeviceInfo& d, const lt::AppInfo& app, int screenWidth,
                                    int screenHeight, const std::string& phone, VersionOSConfig& c) {
    auto n = [](auto v) { return std::to_string(v); };
    // Starts from a blank record so that none of the caller's earlier values survive.
    c = VersionOSConfig{};
    // In the order of the text; line 1 (the phone) has no record field.
    const std::pair<std::string*, std::string> lines[] = {
        {nullptr, "用户手机:" + phone},
        {&c.productName, "软件名称:" + (app.productName.empty() ? std::string(kProductName) : app.productName)},
        {&c.platform, "获取平台:" + UtilityTool::PlatformUtility::GetPlatform()},
        {&c.version, "软件版本号:" + app.version},
        {&c.operatingSystem, "操作系统:" + d.operatingSystem},
        {&c.Screen, "显卡分辨率:" + n(screenWidth) + "*" + n(screenHeight)},
        {&c.deviceModel, "设备模型:" + d.deviceModel},
        {&c.deviceName, "设备名称:" + d.deviceName},
        {&c.deviceType, std::string("设备类型:") + lt::deviceTypeName(d.deviceType)},
        {&c.systemMemorySize, "系统内存（M）:" + n(d.systemMemoryMB)},
        {&c.deviceUniqueIdentifier, "设备唯一标识符:" + d.deviceUniqueIdentifier},
        {&c.processorType, "CPU类型:" + d.processorType},
        {&c.processorCount, "CPU处理核数:" + n(d.processorCount)},
        {&c.processorFrequency, "CPU处理器的频率:" + n(d.processorFrequencyMHz)},
        {&c.graphicsDeviceID, "显卡ID:" + n(d.graphicsDeviceId)},
        {&c.graphicsDeviceName, "显卡名称:" + d.graphicsDeviceName},
        {&c.graphicsMemorySize, "显存（M）:" + n(d.graphicsMemoryMB)},
        {&c.graphicsDeviceType, "显卡类型:" + d.graphicsDeviceType},
        {&c.graphicsDeviceVendor, "显卡供应商:" + d.graphicsDeviceVendor},
        {&c.graphicsDeviceVendorID, "显卡供应唯一ID:" + n(d.graphicsDeviceVendorId)},
        {&c.graphicsDeviceVersion, "显卡版本号:" + d.graphicsDeviceVersion},
        {&c.graphicsMultiThreaded, std::string("显卡是否支持多线程渲染:") + (d.graphicsMultiThreaded ? "True" : "False")},
        {&c.supportedRenderTargetCount, "支持的渲染目标数量:" + n(d.supportedRenderTargetCount)},
    };
    std::string text;
    // A field receives the whole line, label included: version "2.10.3" is stored as
    // "软件版本号:2.10.3", and the JSON value carries the label too.
    for (const auto& [field, line] : lines) {
        if (field) *field = line;
        // The empty test works as a first-line check because the phone line has its label even
        // when the phone is empty.
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

std::string VersionOSManager::ToJson(const VersionOSConfig& c) {
    // The ordered type keeps keys as inserted, where plain nlohmann::json would sort them, so the
    // order of these assignments is the order of the output.
    nlohmann::ordered_json j;
    j["version"] = c.version;
    j["platform"] = c.platform;
    j["productName"] = c.productName;
    j["deviceModel"] = c.deviceModel;
    j["deviceName"] = c.deviceName;
    j["deviceType"] = c.deviceType;
    j["systemMemorySize"] = c.systemMemorySize;
    j["operatingSystem"] = c.operatingSystem;
    j["deviceUniqueIdentifier"] = c.deviceUniqueIdentifier;
    j["processorType"] = c.processorType;
    j["processorCount"] = c.processorCount;
    j["processorFrequency"] = c.processorFrequency;
    j["graphicsDeviceID"] = c.graphicsDeviceID;
    j["graphicsDeviceName"] = c.graphicsDeviceName;
    j["graphicsMemorySize"] = c.graphicsMemorySize;
    j["graphicsDeviceType"] = c.graphicsDeviceType;
    j["graphicsDeviceVendor"] = c.graphicsDeviceVendor;
    j["graphicsDeviceVendorID"] = c.graphicsDeviceVendorID;
    j["graphicsDeviceVersion"] = c.graphicsDeviceVersion;
    j["graphicsMultiThreaded"] = c.graphicsMultiThreaded;
    j["supportedRenderTargetCount"] = c.supportedRenderTargetCount;
    j["Screen"] = c.Screen;
    // Device strings come from the system and may not be valid UTF-8: replace rather than throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string VersionOSManager::GetVersionOSInfo() const { return ToJson(config_); }
