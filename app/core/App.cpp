/*
 * Provides the shared application services, created on the first call to App, and reads the server
 * settings from a JSON file.
 */
#include "app/core/App.h"

#include <nlohmann/json.hpp>

#include <fstream>

AppServices& App() {
    static AppServices services;
    return services;
}

bool AppSettings::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        error = path + " is not a JSON object";
        return false;
    }
    // A key that is missing or not a string leaves the setting at its current value, so a file may
    // override just some of them.
    auto take = [&](const char* key, std::string& into) {
        if (j.contains(key) && j[key].is_string()) into = j[key].get<std::string>();
    };
    take("ContentServer", ContentServer);
    take("FallbackContentServer", FallbackContentServer);
    take("FormalUrl", FormalUrl);
    take("FormErrorLog", FormErrorLog);
    take("ServiceUrl", ServiceUrl);
    return true;
}
