/*
 * Decodes the scene table from JSON without throwing on malformed text, and turns a category into
 * its folder name. Decoding is lenient: a field that is missing or of the wrong type keeps its
 * default, and the rest of the entry is still used.
 */
#include "app/core/NativeSceneConfig.h"

#include <nlohmann/json.hpp>

const char* NativeSceneConfig::TypeName(Type type) {
    switch (type) {
    case Type::Amblyopia: return "Amblyopia";
    case Type::Disinhibition: return "Disinhibition";
    case Type::FineVision: return "FineVision";
    case Type::FusedVision: return "FusedVision";
    case Type::Stereoscopic: return "Stereoscopic";
    case Type::Simultaneously: return "Simultaneously";
    case Type::PictureBook: return "PictureBook";
    case Type::Afterimage: return "Afterimage";
    case Type::Enlightenment: return "Enlightenment";
    case Type::Other: return "Other";
    }
    return "Other";
}

NativeSceneConfig NativeSceneConfig::FromJson(const std::string& text, std::string* error) {
    NativeSceneConfig out;
    // The false turns parse exceptions off; malformed text gives a discarded value, which is not
    // an object, so it takes the same error path as a valid array.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        if (error) *error = "the scene table is not a JSON object";
        return out;
    }
    const auto list = j.find("Configs");
    // An object without a "Configs" array gives an empty table and leaves error untouched.
    if (list == j.end() || !list->is_array()) return out;
    for (const auto& e : *list) {
        if (!e.is_object()) continue;
        Config c;
        auto str = [&](const char* key, std::string& into) {
            if (auto it = e.find(key); it != e.end() && it->is_string()) into = it->get<std::string>();
        };
        str("ChinaSceneName", c.ChinaSceneName);
        str("SceneName", c.SceneName);
        str("PackageName", c.PackageName);
        str("SceneFilePath", c.SceneFilePath);
        str("SubcontractingName", c.SubcontractingName);
        if (auto it = e.find("type"); it != e.end() && it->is_number_integer()) {
            const auto v = it->get<std::int64_t>();
            // The range check comes before the narrowing cast: 3000000000 leaves the default
            // Amblyopia, while 42 is stored and TypeName gives "Other" for it.
            if (v >= INT32_MIN && v <= INT32_MAX) c.type = static_cast<Type>(static_cast<std::int32_t>(v));
        }
        out.Configs.push_back(std::move(c));
    }
    return out;
}
