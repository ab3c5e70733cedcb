#pragma once
// The app's networking services: one HTTP client whose completions run on the engine's main thread, the
// download cache on top of it, and the device facts used in error reports.
namespace lt {
class Engine;
class HttpClient;
struct DeviceInfo;
} // namespace lt
class DownloadCache;

/// Creates the services and hands their ownership to `engine` (once per engine).
void InstallNetworking(lt::Engine& engine);

/// The running app's services, or nullptr before InstallNetworking / without an engine.
lt::HttpClient* AppHttpClient();
DownloadCache* AppDownloadCache();
lt::DeviceInfo* AppDeviceInfo();
