#include "app/net/Networking.h"

#include "app/core/App.h"
#include "app/core/ProductName.h"
#include "app/net/DownloadCache.h"
#include "engine/core/Engine.h"
#include "engine/net/DeviceInfo.h"
#include "engine/net/HttpClient.h"

void InstallNetworking(lt::Engine& engine) {
    if (engine.service<lt::HttpClient>()) return;
    // The worker thread only posts; the frame loop runs every completion at the start of a frame.
    lt::MainThreadQueue* queue = &engine.mainThread();
    lt::HttpClientOptions options;
    options.userAgent = std::string(kProductName) + "/1.0";
    auto client = std::make_shared<lt::HttpClient>([queue](std::function<void()> fn) { queue->post(std::move(fn)); },
                                                   std::move(options));
    engine.ownService(client);
    // The cache keeps the client alive until its own running downloads are cancelled.
    engine.ownService(std::make_shared<DownloadCache>(client));
    if (!engine.service<lt::DeviceInfo>())
        engine.ownService(std::make_shared<lt::DeviceInfo>(lt::DeviceInfo::fromSystem()));
}

lt::HttpClient* AppHttpClient() { return App().engine ? App().engine->service<lt::HttpClient>() : nullptr; }
DownloadCache* AppDownloadCache() { return App().engine ? App().engine->service<DownloadCache>() : nullptr; }
lt::DeviceInfo* AppDeviceInfo() { return App().engine ? App().engine->service<lt::DeviceInfo>() : nullptr; }
