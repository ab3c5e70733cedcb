/*
 * Packs one folder into an asset bundle in three passes whose order matters. The first pass adds
 * each file under its own name or the one the namer gives, and notes the pixel size of each
 * picture. The second reads the sprite settings files put aside on the way, since they refer to
 * those pictures and sizes. The last lets the generator registry, if there is one, add what the
 * folder requests. The first failure ends the work with a reason, leaving in the bundle whatever
 * was added before it.
 */
#include "tools/content/FolderBundle.h"

#include "engine/assets/Image.h"
#include "tools/content/OutputTree.h"

#include <nlohmann/json.hpp>

#include <map>

namespace lt::content {

namespace {

// Folds only ASCII letters, so the result doesn't hang on the locale: "Sprites/Play.PNG" gives
// ".png", and a name without an extension gives an empty string.
std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return ext;
}

constexpr const char* kSpriteSettings = "sprites.json";

// "<dir>/sprites.json" gives pictures of its folder nine-slice borders and pixels per unit, in the same
// form as the interface pictures' side file: { "btn_orange": { "border": [l, b, r, t], "ppu": 100 } }.
// Each entry becomes a sprite of that name over the picture "<dir>/<name>.png".
bool addSpriteSettings(const std::filesystem::path& file, const std::string& dir,
                       const std::map<std::string, IVec2>& pictures, AssetBundleWriter& bundle, std::string& error) {
    bool ok = false;
    const std::vector<std::uint8_t> bytes = readFileBytes(file, &ok);
    // With exceptions off, bad JSON parses to a discarded value and an unreadable file becomes
    // null; neither is an object, so one check catches both.
    const nlohmann::json j = ok ? nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        error = file.string() + " is not a JSON object of sprite settings";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        // In folder "Sprites" the key "play" leads to "Sprites/play.png", at the top level to
        // "play.png". The lookup is exact, so a .jpg or a picture the namer renamed isn't found
        // and fails the build.
        const std::string texture = (dir.empty() ? "" : dir + "/") + it.key() + ".png";
        const auto picture = pictures.find(texture);
        const nlohmann::json& v = it.value();
        // A missing border means four zeros. An entry that isn't an object yields null here, which
        // fails the array test below before v.value("ppu") is reached; that call would throw on a
        // non-object.
        const nlohmann::json border = v.is_object() ? v.value("border", nlohmann::json::array({0, 0, 0, 0})) : nlohmann::json();
        if (picture == pictures.end() || !border.is_array() || border.size() != 4 ||
            !std::all_of(border.begin(), border.end(), [](const nlohmann::json& n) { return n.is_number(); }) ||
            !v.value("ppu", nlohmann::json(100)).is_number()) {
            error = file.string() + ": " + it.key() + ": needs a picture " + texture + ", \"border\" [l, b, r, t], \"ppu\"";
            return false;
        }
        const Vec4 b(border[0].get<float>(), border[1].get<float>(), border[2].get<float>(), border[3].get<float>());
        const Rect rect{0, 0, float(picture->second.x), float(picture->second.y)};
        if (!bundle.addSprite(it.key(), texture, rect, {0.5f, 0.5f}, v.value("ppu", 100.f), b)) {
            error = file.string() + ": " + bundle.error();
            return false;
        }
    }
    return true;
}

} // namespace

bool addFolderToBundle(const std::filesystem::path& folder, AssetBundleWriter& bundle, std::string& error,
                       const AssetNamer& namer, const GeneratorRegistry* generated,
                       const std::function<void(const std::string&)>& warn) {
    std::map<std::string, IVec2> pictures; // texture name -> size
    std::vector<std::string> spriteSettings;
    for (const std::string& rel : listSourceFiles(folder)) {
        // Only the request file at the top of the folder is held back; one in a subfolder, or any
        // when no registry is given, is packed like other files.
        if (generated && rel == GeneratorRegistry::kRequestFile) continue;
        if (std::filesystem::path(rel).filename() == kSpriteSettings) {
            spriteSettings.push_back(rel);
            continue;
        }
        const std::string name = namer ? namer(rel) : rel;
        // Skipped before reading, so a file the namer leaves out can't fail the build here.
        if (name.empty()) continue;
        bool ok = false;
        std::vector<std::uint8_t> bytes = readFileBytes(folder / rel, &ok);
        if (!ok) {
            error = "cannot read " + (folder / rel).string();
            return false;
        }
        // The kind comes from the source path, not the asset name, so a namer may drop ".json" and
        // the file is still stored as text.
        const std::string ext = lowerExtension(rel);
        bool added = false;
        if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
            const Image image = decodeImage(bytes.data(), bytes.size());
            if (image.empty()) {
                error = (folder / rel).string() + " is not a picture";
                return false;
            }
            added = bundle.addTexture(name, image);
            pictures[name] = IVec2(image.width, image.height);
        } else if (ext == ".mp3" || ext == ".wav" || ext == ".ogg") {
            added = bundle.addAudio(name, std::move(bytes));
        } else if (ext == ".txt" || ext == ".json") {
            added = bundle.addText(name, std::string(bytes.begin(), bytes.end()));
        } else {
            added = bundle.addBytes(name, std::move(bytes));
        }
        if (!added) {
            error = (folder / rel).string() + ": " + bundle.error();
            return false;
        }
    }
    // Runs before generated assets are added, so settings can only name pictures that lie in the
    // folder itself.
    for (const std::string& rel : spriteSettings) {
        const std::string dir = std::filesystem::path(rel).parent_path().generic_string();
        if (!addSpriteSettings(folder / rel, dir, pictures, bundle, error)) return false;
    }
    return !generated || generated->addRequested(folder, bundle, error, warn);
}

} // namespace lt::content
