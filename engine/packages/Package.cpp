/*
 * Takes a package from initialisation to a built scene: a version text names a manifest, the
 * manifest lists files with sizes and hashes, and those files are checked and opened as bundles
 * before a scene document is built from them. The calls build on each other, since loading needs
 * an active manifest and that in turn needs a successful initialize(). Local modes answer at once,
 * while remote ones return a shared result that a fetch callback settles later. The open bundles,
 * the scene indexes and the resolver form one state, filled by openBundles() and emptied by
 * closeBundles().
 */
#include "engine/packages/Package.h"

#include "engine/core/Log.h"
#include "engine/core/SceneDocument.h"
#include "engine/packages/PackageAssetResolver.h"
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageFiles.h"
#include "engine/packages/PackageNaming.h"
#include "engine/packages/PackageSystem.h"
#include "engine/packages/RemoteFetch.h"
#include "engine/packages/Sha256.h"

#include <chrono>

namespace lt {

namespace fs = std::filesystem;

namespace {

// Outside data limits: a version text is a short name, a manifest lists a package's files.
constexpr std::size_t kMaxVersionBytes = 256;
// 16u << 20 is 16 * 1,048,576 = 16,777,216 bytes, handed to the manifest fetch as its size limit.
constexpr std::size_t kMaxManifestBytes = 16u << 20;
// 600,000 ms is ten minutes, given to each file's own fetch. It is fixed here because
// loadSceneAsync() takes no timeout from its caller.
constexpr std::chrono::milliseconds kWebFileTimeout{600'000};

// Strips whitespace at both ends, so a version file ending in a newline still gives a usable name:
// " 1.2\n" has its first kept character at 1 and its last at 3, giving substr(1, 3) = "1.2". Text
// of only whitespace gives an empty string; past that check the second search must find a
// character.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The millisecond count differs from one request to a later one, so each request has its own URL
// and a cache keyed by URL has no stored answer for it.
std::string timeStampQuery() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    return "?t=" + std::to_string(ms);
}

// Wraps a value that is already known in a result settled before the caller sees it, so local and
// remote paths can share one return type.
template <class T>
std::shared_ptr<AsyncResult<T>> ready(T value) {
    auto r = std::make_shared<AsyncResult<T>>();
    r->set(std::move(value));
    return r;
}

bool isRemoteMode(PlayMode m) { return m == PlayMode::Host || m == PlayMode::Web; }

} // namespace

// Keeps a reference to the system, which therefore has to outlive the package.
Package::Package(PackageSystem& system, std::string name) : system_(system), name_(std::move(name)) {}

// Settles version and manifest results that are still pending, so a caller waiting on one gets a
// failure instead of waiting forever. The ready() checks keep a result that already has its answer
// from being set again.
Package::~Package() {
    if (versionResult_ && !versionResult_->ready()) versionResult_->set({false, {}, "package destroyed"});
    if (manifestResult_ && !manifestResult_->ready()) manifestResult_->set({false, "package destroyed"});
    closeBundles();
}

fs::path Package::localPath(const std::string& fileName) const { return localFolder_ / fileName; }

// Clears the former manifest, bundles and initialized_ flag before checking anything, so a failed
// call leaves the package uninitialised even if an earlier call had succeeded. The flag is raised
// only after the chosen mode's checks pass.
PackageOperation Package::initialize(const PackageInitParameters& parameters) {
    mode_ = parameters.mode;
    localFolder_ = parameters.localFolder;
    remote_ = parameters.remote;
    active_.reset();
    closeBundles();
    initialized_ = false;
    std::error_code ec;
    switch (mode_) {
    case PlayMode::EditorSimulate:
    case PlayMode::Offline:
        // The error_code overload does not throw; a path that cannot be examined counts as no
        // folder.
        if (!fs::is_directory(localFolder_, ec)) return finishedOperation(false, "no package folder " + localFolder_.string());
        break;
    case PlayMode::Host:
        if (!remote_) return finishedOperation(false, "host mode needs remote services");
        if (system_.options().cacheRoot.empty()) return finishedOperation(false, "host mode needs a cache folder");
        cache_ = std::make_shared<PackageCache>(system_.options().cacheRoot / name_);
        cache_->checkAppVersion(system_.options().appVersion);
        break;
    case PlayMode::Web:
        if (!remote_) return finishedOperation(false, "web mode needs remote services");
        break;
    }
    initialized_ = true;
    return finishedOperation(true);
}

AsyncResultPtr<PackageVersionResult> Package::requestPackageVersion(bool appendTimeTicks, int timeoutSeconds) {
    if (!initialized_) return ready(PackageVersionResult{false, {}, "package " + name_ + " is not initialised"});
    const std::string file = packageVersionFileName(name_);
    // Shared by the local and remote paths so both apply the same check. The text later becomes
    // part of the manifest's file name, which is why it must pass as a safe name.
    const auto accept = [this](const std::string& body) {
        std::string version = trimmed(body);
        if (!isSafePackageName(version)) return PackageVersionResult{false, {}, "package " + name_ + " has no valid version"};
        return PackageVersionResult{true, std::move(version), {}};
    };
    if (!isRemoteMode(mode_)) {
        auto text = readPackageFile(localPath(file).string());
        if (!text) return ready(PackageVersionResult{false, {}, "cannot read " + localPath(file).string()});
        return ready(accept(*text));
    }
    HttpClient* http = system_.http();
    if (!http) return ready(PackageVersionResult{false, {}, "no HTTP client"});
    // The older result is settled before the member is overwritten, since its fetch is about to be
    // replaced and its caller would otherwise be left waiting.
    if (versionResult_ && !versionResult_->ready()) versionResult_->set({false, {}, "superseded by a later request"});
    auto result = std::make_shared<AsyncResult<PackageVersionResult>>();
    versionResult_ = result;
    versionFetch_ = std::make_unique<RemoteFetch>(
        *http, *remote_, file, appendTimeTicks ? timeStampQuery() : std::string(),
        std::chrono::seconds(timeoutSeconds), kMaxVersionBytes,
        [this, result, accept](bool ok, const std::string& body, const std::string& error) {
            if (ok) {
                result->set(accept(body));
                return;
            }
            // Runs from inside the fetch, which versionFetch_ owns by now.
            const bool missing = versionFetch_ && versionFetch_->notFound();
            result->set(PackageVersionResult{false, {}, error, missing});
        });
    return result;
}

// A failure at any step leaves the former active manifest in place, because active_ is assigned
// only after a successful parse or cache load. Bundles opened for the former version stay open
// until openBundles() sees that the version differs.
PackageOperation Package::updatePackageManifest(const std::string& version, int timeoutSeconds) {
    if (!initialized_) return finishedOperation(false, "package " + name_ + " is not initialised");
    if (!isSafePackageName(version)) return finishedOperation(false, "invalid version \"" + version + "\"");
    const std::string file = packageManifestFileName(name_, version);
    std::string error;
    if (!isRemoteMode(mode_)) {
        auto text = readPackageFile(localPath(file).string());
        if (!text) return finishedOperation(false, "cannot read " + localPath(file).string());
        auto m = parseManifest(*text, &error, name_, version);
        if (!m) return finishedOperation(false, file + ": " + error);
        active_ = std::move(m);
        return finishedOperation(true);
    }
    if (cache_) {
        if (auto m = cache_->loadManifest(name_, version)) {
            active_ = std::move(m);
            return finishedOperation(true);
        }
    }
    HttpClient* http = system_.http();
    if (!http) return finishedOperation(false, "no HTTP client");
    if (manifestResult_ && !manifestResult_->ready()) manifestResult_->set({false, "superseded by a later request"});
    // The callback holds its own pointer to this result, so it settles the request it was made for
    // whatever manifestResult_ points to by then.
    auto result = std::make_shared<AsyncResult<PackageResult>>();
    manifestResult_ = result;
    manifestFetch_ = std::make_unique<RemoteFetch>(
        *http, *remote_, file, std::string(), std::chrono::seconds(timeoutSeconds), kMaxManifestBytes,
        [this, result, file, version](bool ok, const std::string& body, const std::string& fetchError) {
            if (!ok) {
                result->set({false, fetchError});
                return;
            }
            std::string why;
            auto m = parseManifest(body, &why, name_, version);
            if (!m) {
                result->set({false, file + ": " + why});
                return;
            }
            // Saving comes before the move because the move empties m's manifest. A failed save
            // only logs a warning: the manifest is still used from memory.
            if (cache_ && !cache_->saveManifest(*m, &why)) logger().warning("Package manifest not cached: " + why);
            active_ = std::move(m);
            result->set({true, {}});
        });
    return result;
}

// Outside host mode, or with no active manifest, the list stays empty and the downloader is still
// returned, so callers need not handle null.
std::shared_ptr<PackageDownloader> Package::createDownloader(int maxConcurrent, int retries) {
    std::vector<PackageFileEntry> missing;
    if (mode_ == PlayMode::Host && cache_ && active_) {
        for (const auto& entry : active_->files)
            if (!cache_->isCached(entry)) missing.push_back(entry);
        cache_->flush();
    }
    // std::move here is only a cast to a reference, so missing.empty() reads the intact list
    // whichever argument is evaluated first; the vector is moved when the downloader is
    // constructed.
    return std::make_shared<PackageDownloader>(missing.empty() ? nullptr : system_.http(), remote_, cache_,
                                               std::move(missing), maxConcurrent, retries);
}

// Everything goes together because scenes_ holds indexes into bundles_ and would point at nothing
// once that is cleared. Clearing bundlesVersion_ and the resolver makes the next openBundles()
// start over.
void Package::closeBundles() {
    for (auto& b : bundles_) b->unload(false);
    bundles_.clear();
    scenes_.clear();
    sceneNames_.clear();
    resolver_.reset();
    bundlesVersion_.clear();
}

// Collects bundles in a local list and publishes them only after every file has passed, so a
// failure leaves the package with no open bundles, not a partial set. A repeated call for the
// version already open returns at once.
std::string Package::openBundles() {
    if (!active_) return "package " + name_ + " has no active manifest";
    if (bundlesVersion_ == active_->version && resolver_) return {};
    closeBundles();
    std::vector<AssetBundlePtr> opened;
    for (const auto& entry : active_->files) {
        AssetBundlePtr bundle;
        std::string error;
        if (mode_ == PlayMode::Host) {
            if (!cache_->isCached(entry)) return "file " + entry.name + " is missing or does not match its manifest";
            bundle = AssetBundle::loadFromFile(cache_->filePath(entry.name), &error);
        } else if (mode_ == PlayMode::Web) {
            // The hash is part of the key, so a file that keeps its name but changes content in a
            // new version does not match the old bytes.
            auto it = webFiles_.find(entry.name + ":" + entry.sha256);
            if (it == webFiles_.end()) return "file " + entry.name + " was not fetched";
            // The bytes are copied, not moved, so webFiles_ can serve the same file again when the
            // bundles are reopened.
            bundle = AssetBundle::loadFromMemory(std::vector<std::uint8_t>(it->second.begin(), it->second.end()), &error);
        } else {
            const std::string path = localPath(entry.name).string();
            const std::string key = entry.name + ":" + entry.sha256;
            // Hashing reads the whole file, so a name and hash pair that has passed once is
            // remembered and skipped on later openings.
            if (!verifiedLocal_.count(key)) {
                std::uint64_t size = 0;
                if (Sha256::ofFile(path, &size) != entry.sha256 || size != entry.size)
                    return "file " + entry.name + " is missing or does not match its manifest";
                verifiedLocal_.insert(key);
            }
            bundle = AssetBundle::loadFromFile(path, &error);
        }
        // A file named as a bundle must open as one: its checksum matched, so the version itself is broken.
        if (!bundle && entry.name.ends_with(".bundle")) {
            for (auto& b : opened) b->unload(false);
            return "bundle " + entry.name + " cannot be opened: " + error;
        }
        // A package may carry files that are not bundles (raw data for the game); they hold no scenes.
        if (!bundle) {
            logger().warning("Package " + name_ + ": " + entry.name + " is not an asset bundle (" + error + ")");
            continue;
        }
        opened.push_back(std::move(bundle));
    }
    if (cache_) cache_->flush();
    bundles_ = std::move(opened);
    // Indexes follow bundles_, not the manifest, because files that are not bundles were skipped:
    // with files A, raw, B, bundle B has index 1. If two bundles hold the same asset name,
    // try_emplace keeps the lower index. Every text asset is entered, not just scenes.
    for (std::size_t i = 0; i < bundles_.size(); ++i)
        for (const auto& asset : bundles_[i]->assetNames(AssetKind::Text)) scenes_.try_emplace(asset, i);
    // scenes_ is sorted by path, so with "a/Level.scene" and "b/Level.scene" the bare name "Level"
    // stands for the first; the second is still reachable by its full path.
    for (const auto& [path, index] : scenes_)
        if (path.ends_with(".scene")) sceneNames_.try_emplace(std::filesystem::path(path).stem().string(), path);
    resolver_ = std::make_shared<PackageAssetResolver>(bundles_, system_.sharedAssets());
    // Recorded last, so the early return at the top matches only a version that was opened
    // completely.
    bundlesVersion_ = active_->version;
    return {};
}

// Fetches the manifest's files that are not in memory yet and runs `then` once all have arrived
// and matched. It settles `done` only on failure; success is left to `then`, which runs before
// this method returns when nothing is wanted. Needs an active manifest.
void Package::fetchWebFiles(PackageOperation done, std::function<void()> then) {
    HttpClient* http = system_.http();
    if (!http) {
        done->set({false, "no HTTP client"});
        return;
    }
    // Shared by all the callbacks, which run after this method's own variables are gone.
    auto remaining = std::make_shared<std::size_t>(0);
    std::vector<PackageFileEntry> wanted;
    for (const auto& entry : active_->files)
        if (!webFiles_.count(entry.name + ":" + entry.sha256)) wanted.push_back(entry);
    if (wanted.empty()) {
        then();
        return;
    }
    // The full count is set before the first fetch is created, so one that finishes early cannot
    // bring it to zero while others are still to be started.
    webFetches_.clear();
    *remaining = wanted.size();
    for (const auto& entry : wanted) {
        webFetches_.push_back(std::make_unique<RemoteFetch>(
            *http, *remote_, entry.name, std::string(), kWebFileTimeout, static_cast<std::size_t>(entry.size),
            [this, entry, done, then, remaining](bool ok, const std::string& body, const std::string& error) {
                // The first failure settles `done`, and files arriving afterwards are ignored.
                // Those stored before it stay in webFiles_, so a later attempt skips them.
                if (done->ready()) return;
                // The cheap checks come first: the body is hashed only when the fetch succeeded
                // and the length is right.
                if (!ok || body.size() != entry.size || Sha256::ofBytes(body) != entry.sha256) {
                    done->set({false, ok ? entry.name + " does not match its manifest" : error});
                    return;
                }
                webFiles_[entry.name + ":" + entry.sha256] = body;
                // With three files the count goes 2, 1, 0, and only the last arrival continues,
                // whatever the order.
                if (--*remaining == 0) then();
            }));
    }
}

// Web mode returns its own result, because the scene request cannot be made until the files are in
// memory; the other modes open the bundles now and return the system's result directly. hasScene()
// is asked only after openBundles(), since the scene index is empty before.
PackageOperation Package::loadSceneAsync(const std::string& path, LoadSceneMode mode) {
    if (!initialized_) return finishedOperation(false, "package " + name_ + " is not initialised");
    if (!active_) return finishedOperation(false, "package " + name_ + " has no active manifest");
    if (mode_ == PlayMode::Web) {
        auto done = std::make_shared<AsyncResult<PackageResult>>();
        // The web mode keeps nothing on disk: the bundles are fetched into memory first.
        fetchWebFiles(done, [this, done, path, mode] {
            std::string error = openBundles();
            if (!error.empty() || !hasScene(path)) {
                done->set({false, error.empty() ? "no scene " + path + " in package " + name_ : error});
                return;
            }
            auto load = system_.requestSceneLoad(*this, path, mode);
            // The scene loads at the end of this frame at the latest; hand its result on when ready.
            if (load->ready()) done->set(load->value());
            else
                system_.engine().scheduler().start(
                    [](PackageOperation from, PackageOperation to) -> Task<> { to->set(co_await awaitResult(from)); }(load, done),
                    nullptr);
        });
        return done;
    }
    if (std::string error = openBundles(); !error.empty()) return finishedOperation(false, error);
    if (!hasScene(path)) return finishedOperation(false, "no scene " + path + " in package " + name_);
    return system_.requestSceneLoad(*this, path, mode);
}

// Bundles are closed before the cached files are removed, so none is still open from them. With no
// active manifest that is all that happens, and the call succeeds.
PackageOperation Package::dropActiveVersion() {
    closeBundles();
    if (!active_) return finishedOperation(true);
    // Copied because active_ is reset next, while dropVersion() and the error text still need the
    // manifest.
    const PackageManifest dropped = *active_;
    active_.reset();
    webFiles_.clear();
    if (mode_ != PlayMode::Host || !cache_) return finishedOperation(true);
    if (!cache_->dropVersion(dropped))
        return finishedOperation(false, "files of version " + dropped.version + " could not be removed");
    return finishedOperation(true);
}

// The active manifest stays set, so createDownloader() can list the removed files again without
// another manifest update. A negative return from clearFiles() signals failure; zero counts as
// success.
PackageOperation Package::clearAllCacheFiles() {
    if (mode_ != PlayMode::Host || !cache_) return finishedOperation(true);
    closeBundles();
    std::string error;
    if (cache_->clearFiles(&error) < 0) return finishedOperation(false, error);
    return finishedOperation(true);
}

bool Package::hasScene(const std::string& path) const { return !scenePath(path).empty(); }

// A full path wins over a bare name. Without a resolver no bundles are open, so the answer is
// empty even if the active manifest's files hold the scene.
std::string Package::scenePath(const std::string& name) const {
    if (!resolver_) return {};
    if (scenes_.count(name)) return name;
    auto it = sceneNames_.find(name);
    return it == sceneNames_.end() ? std::string() : it->second;
}

// Needs the bundles open already and does not open them itself. An unknown name resolves to an
// empty path, which is then looked up like any other. `error` is written only on failure.
bool Package::buildScene(Engine& engine, const std::string& name, Scene& scene, std::string& error) {
    const std::string path = scenePath(name);
    auto it = scenes_.find(path);
    if (!resolver_ || it == scenes_.end()) {
        error = "no scene " + name + " in package " + name_;
        return false;
    }
    TextAssetPtr text = bundles_[it->second]->loadText(path);
    if (!text) {
        error = "scene document " + path + " cannot be read";
        return false;
    }
    // The resolver built along with the open bundles is passed in, so the document's asset
    // references are looked up through this package.
    DocumentBuild build = buildSceneDocument(engine, text->text, path, scene, resolver_.get());
    if (!build.ok) error = build.error;
    return build.ok;
}

} // namespace lt
