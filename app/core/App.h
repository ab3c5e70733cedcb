#pragma once
// The running application's services, reachable from the app layer's static helpers (which mirror the
// system's static style). Set once by the entry point (or a test) before any scene runs.
#include <string>

namespace lt {
class Engine;
class Preferences;
class Resources;
struct AppInfo;
} // namespace lt

/// The server roots, API base, log endpoint and customer-service link.
struct AppSettings {
    std::string ContentServer = "http://127.0.0.1:8765";
    std::string FallbackContentServer = "http://127.0.0.1:8765";
    std::string FormalUrl = "http://127.0.0.1:8765/app";
    std::string FormErrorLog = "http://127.0.0.1:8765/logstores/quarn/track?APIVersion=0.6.0&";
    std::string ServiceUrl = "http://127.0.0.1:8765/service";

    /// Reads a settings file (a JSON object with any of the keys above); false with `error` when it
    /// cannot, leaving the defaults of missing keys in place.
    bool LoadFile(const std::string& path, std::string& error);
};

struct AppServices {
    lt::Engine* engine = nullptr;
    lt::Preferences* prefs = nullptr;
    lt::Resources* resources = nullptr;
    lt::AppInfo* info = nullptr;
    AppSettings settings;
    /// The scene the start-up opens through its package once it is done (lumitrek --scene NAME for a
    /// scene of the scene table); empty: the home page.
    std::string firstScene;
};

AppServices& App();
