/*
 * Builds each package folder into the output tree. The scene table, parsed first, tells which
 * packages may be built and under which category path their scene documents are named. For each
 * package the folder is packed into one bundle, the bundle's bytes are hashed into a version, the
 * package writer lays the result out in a scratch folder, and that folder is read into the tree.
 * Packages are handled in sorted order and the first failure stops the build, with earlier
 * packages already in the tree.
 */
#include "tools/content/PackageBuilder.h"

#include "engine/assets/AssetBundleWriter.h"
#include "engine/packages/PackageNaming.h"
#include "engine/packages/PackageWriter.h"
#include "engine/packages/Sha256.h"
#include "tools/content/FolderBundle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace lt::content {

namespace {

constexpr std::string_view kSceneSuffix = ".scene.json";

std::string lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// A private scratch folder for PackageWriter, removed when the build of one package is over.
struct ScratchFolder {
    // Stays empty when the folder could not be made; addPackages tests for that before writing.
    fs::path path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "lumitrek-content-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, and
        // the finished name is read back from it.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

} // namespace

std::optional<std::vector<SceneTableEntry>> parseSceneTable(std::string_view json, std::string& error) {
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    // The document is const, so the key must be known to exist before it is indexed with [].
    if (!doc.is_object() || !doc.contains("Configs") || !doc["Configs"].is_array()) {
        error = "the scene table is not an object with a Configs list";
        return std::nullopt;
    }
    std::vector<SceneTableEntry> table;
    for (const auto& c : doc["Configs"]) {
        if (!c.is_object()) continue;
        SceneTableEntry e;
        // A missing or non-string field reads as empty rather than failing the table.
        const auto text = [&](const char* key) {
            const auto it = c.find(key);
            return it != c.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        e.SceneName = text("SceneName");
        e.PackageName = text("PackageName");
        e.SceneFilePath = text("SceneFilePath");
        e.SubcontractingName = text("SubcontractingName");
        // Without an integer here the entry keeps its default type 9, which is "Other".
        if (const auto it = c.find("type"); it != c.end() && it->is_number_integer()) e.type = it->get<int>();
        table.push_back(std::move(e));
    }
    return table;
}

const char* sceneTypeFolder(int type) {
    // The position is the scene type, so the order must not change: 2 gives "FineVision", while -1
    // and 10 fall back to "Other".
    static constexpr std::array<const char*, 10> kFolders = {
        "Amblyopia", "Disinhibition", "FineVision", "FusedVision", "Stereoscopic",
        "Simultaneously", "PictureBook", "Afterimage", "Enlightenment", "Other"};
    return type >= 0 && type < static_cast<int>(kFolders.size()) ? kFolders[static_cast<std::size_t>(type)] : "Other";
}

// Type 2 with sub-folder "A" and path "Pkg/main.scene" gives
// "Assets/HotUpdateAsset/FineVision/A/Pkg/main.scene"; an empty sub-folder adds no extra slash.
std::string sceneAssetPath(const SceneTableEntry& entry, const std::string& sceneFilePath) {
    std::string path = std::string("Assets/HotUpdateAsset/") + sceneTypeFolder(entry.type) + "/";
    if (!entry.SubcontractingName.empty()) path += entry.SubcontractingName + "/";
    return path + sceneFilePath;
}

std::string versionFolder(std::string_view appVersion) {
    std::string out;
    std::copy_if(appVersion.begin(), appVersion.end(), std::back_inserter(out), [](char c) { return c != '.'; });
    return out;
}

bool addPackages(const fs::path& packagesFolder, const std::vector<SceneTableEntry>& table,
                 std::string_view appVersion, OutputTree& tree, std::string& error,
                 const GeneratorRegistry* generated, const std::function<void(const std::string&)>& warn) {
    std::error_code ec;
    if (!fs::is_directory(packagesFolder, ec)) return true;
    std::vector<std::string> packages;
    for (const auto& e : fs::directory_iterator(packagesFolder, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory() && !name.starts_with(".")) packages.push_back(name);
    }
    // Directory iteration has no fixed order; sorting makes it repeatable which package is built,
    // or fails, first.
    std::sort(packages.begin(), packages.end());

    for (const std::string& package : packages) {
        if (!isSafePackageName(package)) {
            error = "package folder \"" + package + "\" is not a safe package name";
            return false;
        }
        std::vector<const SceneTableEntry*> entries;
        for (const SceneTableEntry& e : table) {
            // These pointers lead into the caller's table, which stays unchanged for the whole
            // call.
            if (e.PackageName == package) entries.push_back(&e);
        }
        if (entries.empty()) {
            error = "package " + package + " has no entry in the scene table";
            return false;
        }

        // A namer can only return a name, so it reports a bad scene document through this
        // variable. It leaves the file out, packing goes on, and the check after addFolderToBundle
        // turns the first such error into a failure.
        std::string sceneError;
        const AssetNamer namer = [&](const std::string& rel) -> std::string {
            if (!rel.ends_with(kSceneSuffix)) return rel;
            const std::string filePath = package + "/" + rel.substr(0, rel.size() - 5); // drop ".json"
            // A scene the table doesn't list borrows the package's first entry for its type and
            // sub-folder. If several entries list the same path, the last one wins.
            const SceneTableEntry* owner = entries.front();
            for (const SceneTableEntry* e : entries) {
                if (e->SceneFilePath == filePath) owner = e;
            }
            bool ok = false;
            const auto bytes = readFileBytes(packagesFolder / package / rel, &ok);
            // Parsed only as a check; the bundle gets the file's text as it was written.
            if (!ok || nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false).is_discarded()) {
                if (sceneError.empty()) sceneError = "scene document " + package + "/" + rel + " is not JSON";
                return {};
            }
            return sceneAssetPath(*owner, filePath);
        };
        AssetBundleWriter bundle(lower(package));
        if (!addFolderToBundle(packagesFolder / package, bundle, error, namer, generated, warn)) return false;
        if (!sceneError.empty()) {
            error = sceneError;
            return false;
        }
        std::vector<std::uint8_t> bytes = bundle.build();
        if (bytes.empty()) {
            error = "package " + package + " does not build: " + bundle.error();
            return false;
        }
        // Must be taken before the bytes are moved into the writer below. The same bytes give the
        // same version, so an unchanged package keeps it.
        const std::string version =
            Sha256::ofBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).substr(0, 16);

        PackageWriter writer(package, version);
        // Lives until the end of this loop pass, so the tree has to take in the files before then.
        ScratchFolder scratch;
        // The tests run left to right: without a scratch folder nothing is handed to the writer,
        // and the message below then names the folder as the cause instead of asking the writer.
        if (scratch.path.empty() || !writer.addFile(lower(package) + ".bundle", std::move(bytes)) ||
            !writer.write(scratch.path.string())) {
            error = "package " + package + ": " + (scratch.path.empty() ? "no scratch folder" : writer.error());
            return false;
        }
        const std::string target = "Lumitrek/Dravel/Android/" + versionFolder(appVersion) + "/" + package;
        if (!tree.addFolder(scratch.path, target)) {
            error = tree.error();
            return false;
        }
    }
    return true;
}

} // namespace lt::content
