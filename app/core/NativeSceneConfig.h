#pragma once
// The scene table shipped with the application: for every scene that can be requested, the package that
// holds it and the scene file's path inside that package.
#include <cstdint>
#include <string>
#include <vector>

struct NativeSceneConfig {
    /// The category, whose member name is the first folder of the scene's path.
    enum class Type : std::int32_t {
        Amblyopia = 0,
        Disinhibition = 1,
        FineVision = 2,
        FusedVision = 3,
        Stereoscopic = 4,
        Simultaneously = 5,
        PictureBook = 6,
        Afterimage = 7,
        Enlightenment = 8,
        Other = 9,
    };
    /// The member name ("Amblyopia"...); "Other" for a value outside the enumeration.
    static const char* TypeName(Type type);

    struct Config {
        std::string ChinaSceneName;
        std::string SceneName;
        std::string PackageName;
        std::string SceneFilePath;
        std::string SubcontractingName;
        Type type = Type::Amblyopia;
    };
    std::vector<Config> Configs;

    /// Decodes the table by field name; entries that are not objects are skipped, missing fields stay
    /// empty, and a text that is not a JSON object gives an empty table (with `error` set).
    static NativeSceneConfig FromJson(const std::string& text, std::string* error = nullptr);
};
