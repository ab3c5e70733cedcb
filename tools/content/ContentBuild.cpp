/*
 * Builds two output trees from a source folder: the resource folder and the content root.
 * Resources are copied first, while the interface sprites are drawn on another thread into a tree
 * of their own that is merged at the very end. Pictures and sounds are loaded and registered as
 * generators before the server's files and the packages, whose bundles may ask for them by name.
 * Narrations and videos come last. A failing step returns false with a message in error, and the
 * early returns wait for the sprite thread first.
 */
#include "tools/content/ContentBuild.h"

#include "app/training/raster/RasterPaths.h"
#include "tools/content/FolderBundle.h"
#include "tools/content/GratingBundles.h"
#include "tools/content/GratingPictureList.h"
#include "tools/content/PackageBuilder.h"
#include "tools/content/PictureRecipes.h"
#include "tools/content/media/SoundRecipes.h"
#include "tools/content/media/VideoRecipes.h"

#include "engine/assets/AssetBundleWriter.h"

#include <algorithm>
#include <future>
#include <vector>

namespace fs = std::filesystem;

namespace lt::content {

namespace {

// Success is judged by the flag and not by the size, so an empty file is read as an empty string.
// On failure out keeps its old value.
bool readText(const fs::path& path, std::string& out, std::string& error) {
    bool ok = false;
    const auto bytes = readFileBytes(path, &ok);
    if (!ok) {
        error = "cannot read " + path.string();
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// content/server: everything is copied below "Lumitrek/" except AssetBundle/<Group>/, whose folders are
// packed into bundles and whose loose files are copied, both into AssetBundle/<Group>/Android/.
bool addServerTree(const fs::path& server, OutputTree& tree, std::string& error, const GeneratorRegistry& generated,
                   const std::function<void(const std::string&)>& warn) {
    std::error_code ec;
    for (const std::string& rel : listSourceFiles(server)) {
        if (rel.starts_with("AssetBundle/")) continue;
        bool ok = false;
        // The flag is tested after the add, once readFileBytes has set it. An unreadable file may
        // thus already have been offered to the tree, but the build stops here. If the flag is
        // true, the failure was the tree's own.
        if (!tree.add("Lumitrek/" + rel, readFileBytes(server / rel, &ok)) || !ok) {
            error = ok ? tree.error() : "cannot read " + (server / rel).string();
            return false;
        }
    }
    const fs::path bundles = server / "AssetBundle";
    // The bundle folder is optional, so its absence counts as success.
    if (!fs::is_directory(bundles, ec)) return true;
    std::vector<fs::path> groups;
    for (const auto& e : fs::directory_iterator(bundles, ec)) {
        if (e.is_directory() && !e.path().filename().string().starts_with(".")) groups.push_back(e.path());
    }
    // Directory iteration has no defined order. Sorting here and again within each group makes the
    // order of the output, and the first error reported, the same from run to run.
    std::sort(groups.begin(), groups.end());
    for (const fs::path& group : groups) {
        // A folder AssetBundle/G/x thus becomes the one file Lumitrek/AssetBundle/G/Android/x, and
        // a loose file x lands under the same path.
        const std::string target = "Lumitrek/AssetBundle/" + group.filename().string() + "/Android/";
        std::vector<fs::path> items;
        for (const auto& e : fs::directory_iterator(group, ec)) {
            if (!e.path().filename().string().starts_with(".") && e.path().filename() != "README.md")
                items.push_back(e.path());
        }
        std::sort(items.begin(), items.end());
        for (const fs::path& item : items) {
            const std::string name = item.filename().string();
            if (fs::is_directory(item, ec)) {
                AssetBundleWriter bundle(name);
                if (!addFolderToBundle(item, bundle, error, {}, &generated, warn)) return false;
                auto bytes = bundle.build();
                // An empty result means the bundle could not be built. The message comes from the
                // bundle if it has one and otherwise from the tree, which covers a bundle that was
                // built but not accepted.
                if (bytes.empty() || !tree.add(target + name, std::move(bytes))) {
                    error = "bundle " + name + ": " + (bundle.error().empty() ? tree.error() : bundle.error());
                    return false;
                }
            } else {
                bool ok = false;
                if (!tree.add(target + name, readFileBytes(item, &ok)) || !ok) {
                    error = ok ? tree.error() : "cannot read " + item.string();
                    return false;
                }
            }
        }
    }
    return true;
}

// The error_code overloads turn a missing or unreadable folder into false instead of an exception.
bool hasMediaRecipes(const fs::path& sources) {
    std::error_code ec;
    return fs::is_directory(sources / "sounds", ec) || fs::is_directory(sources / "voices", ec) ||
           fs::is_directory(sources / "videos", ec);
}

// Sounds and voices (sox, espeak-ng), before the bundles that ask for them.
bool loadSounds(const ContentBuildOptions& options, SoundSet& sounds, std::string& error) {
    // Sources without sounds, voices or videos build without the media tools installed, because
    // the check for them comes after this return.
    if (!hasMediaRecipes(options.sources)) return true;
    if (error = checkMediaTools(); !error.empty()) return false;
    return sounds.load(options.sources, MediaCache(options.mediaCache), error);
}

// The narrations and videos of the content root.
bool addMedia(const ContentBuildOptions& options, const SoundSet& sounds, OutputTree& root, std::string& error) {
    if (!hasMediaRecipes(options.sources)) return true;
    // Videos are made only if the narrations went in, and error then belongs to the step that
    // failed.
    return sounds.addNarrations(root, "Lumitrek/", error) &&
           addVideos(options.sources, sounds, options.fonts, MediaCache(options.mediaCache), root, error);
}

} // namespace

// On false, error says why and the trees may already be partly filled, so the caller should not
// use them.
bool buildContent(const ContentBuildOptions& options, ContentTrees& trees, std::string& error,
                  const std::function<void(const std::string&)>& warn) {
    const fs::path resources = options.sources / "resources";
    std::error_code ec;
    if (!fs::is_directory(resources, ec)) {
        error = "no resources folder at " + resources.string();
        return false;
    }

    // The resource folder: the built-in resources as they are, and the interface sprites.
    if (!trees.resources.addFolder(resources, "")) {
        error = trees.resources.error();
        return false;
    }
    // The interface sprites are drawn beside the content root (the splash alone takes a while).
    OutputTree ui;
    // The thread has its own tree and message, because this function goes on writing to trees and
    // error meanwhile. Both are declared before the future, whose destructor waits for the task,
    // so they outlive it on every return.
    std::string uiError;
    auto uiDone = std::async(std::launch::async,
                             [&] { return addUiSprites(ui, "UI", options.boldFont, uiError); });
    // The merge runs on the calling thread once drawing is finished, so trees.resources is never
    // written from two threads. get() may be called just once, which is why the failure paths use
    // wait() instead.
    const auto joinUi = [&] {
        if (!uiDone.get()) {
            error = uiError;
            return false;
        }
        for (const auto& [path, bytes] : ui.files()) {
            if (!trees.resources.add(path, bytes)) {
                error = trees.resources.error();
                return false;
            }
        }
        return true;
    };

    // The content root: grating bundles, the server's own files, packages.
    std::string catalogue, typeConfig, sceneTable;
    if (!readText(resources / (std::string(RasterPaths::OLDALLRASTERDATA) + ".txt"), catalogue, error) ||
        !readText(resources / (std::string(RasterPaths::RASTERTYPECONFIG) + ".json"), typeConfig, error) ||
        !readText(resources / "ConfigObject/NativeSceneConfig.json", sceneTable, error)) {
        uiDone.wait();
        return false;
    }
    const auto pictures = gratingPictureNames(catalogue, typeConfig, warn);
    // A failed parse does not stop the build at this point. The chain below tests table before the
    // packages dereference it.
    const auto table = parseSceneTable(sceneTable, error);
    // Generated assets that bundle folders ask for in their assets.json.
    PictureSet drawn;
    if (!drawn.load(options.sources / "pictures", options.fonts, error, options.cache)) {
        uiDone.wait();
        return false;
    }
    trees.drawnFamilies = drawn.drawnFamilies();
    for (const auto& [name, path] : drawn.serverFiles()) {
        // A served picture is encoded as its file name says.
        const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
        // The names come from the same picture set, so the result of find is used without a test.
        // An ending other than lower-case .jpg, .jpeg included, is encoded as PNG.
        const Image& picture = *drawn.find(name);
        if (!trees.contentRoot.add("Lumitrek/" + path, jpeg ? encodeJpeg(picture) : encodePng(picture))) {
            error = "pictures: " + name + ".server: " + trees.contentRoot.error();
            uiDone.wait();
            return false;
        }
    }
    // The registry is handed the addresses of drawn and sounds, so both have to live until the
    // last bundle is built.
    GeneratorRegistry generated;
    generated.add("pictures", &drawn);
    SoundSet sounds;
    if (!loadSounds(options, sounds, error)) {
        uiDone.wait();
        return false;
    }
    generated.add("sounds", &sounds);
    // The order matters, and the first failure skips the rest. The server tree and the packages
    // receive the generators, and addMedia uses the sounds loaded above.
    const bool rootMade =
        addGratingBundles(pictures, trees.contentRoot, error) &&
        addServerTree(options.sources / "server", trees.contentRoot, error, generated, warn) && table &&
        addPackages(options.sources / "packages", *table, options.appVersion, trees.contentRoot, error, &generated, warn) &&
        addMedia(options, sounds, trees.contentRoot, error);
    if (!rootMade) {
        uiDone.wait();
        return false;
    }
    return joinUi();
}

} // namespace lt::content
