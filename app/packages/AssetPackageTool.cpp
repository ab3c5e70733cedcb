/*
 * Brings content packages up to date on the device and loads scenes from them. UpdatePackage sets
 * the package up, asks for a version, activates its manifest, downloads what the cache lacks,
 * records the version in the preferences and calls Finish, which hands control back to the
 * updater. When the version request or the download fails, the recorded version is used if all its
 * files are cached; otherwise the error panel is shown and the updater gets no finish call. The
 * recorded version and the package's active manifest are the state these steps share.
 */
#include "app/packages/AssetPackageTool.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/HotUpdateCtr.h"
#include "app/net/HttpsConfig.h"
#include "app/packages/RemoteServices.h"
#include "app/core/PlatformUtility.h"
#include "app/utility/StringUtility.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/ui/FolderAssetResolver.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/packages/PackageSystem.h"
#include "engine/storage/Preferences.h"

#include <cmath>

namespace {

constexpr int kMaxConcurrentDownloads = 10;
constexpr int kDownloadRetries = 3;
constexpr int kRequestTimeoutSeconds = 60;

// The key is the package name plus the suffix, for example "HomePageGameVersion". An empty result
// means no version is recorded, which the callers read as having nothing to fall back on.
std::string StoredVersion(const std::string& packageName) {
    return App().prefs ? App().prefs->getString(packageName + AssetPackageTool::kVersionKeySuffix, "") : std::string();
}

// Called only once no file of the version is left to download. The fallbacks rely on this, so a
// version must not be recorded earlier.
void StoreVersion(const std::string& packageName, const std::string& version) {
    if (App().prefs) App().prefs->setString(packageName + AssetPackageTool::kVersionKeySuffix, version);
}

void PackageLogError(const std::string& title, const std::string& content) {
    if (HotUpdateCtr* ctr = HotUpdateCtr::Instance()) ctr->PackageLogError(title, content);
}

// These modes get server addresses, need a network link for the version request and go through the
// download step; the others finish without a download.
bool IsRemoteMode(UpdateMode mode) { return mode == UpdateMode::HostPlayMode || mode == UpdateMode::WebPlayMode; }

// The finish step: full bar, the unpacking line, and the request object loads the scene.
void Finish(IUpdater* updater) {
    // Without an updater there is nobody to report to or to load the scene, so the update ends
    // silently.
    if (!updater) return;
    updater->OnProgress(1);
    updater->OnMessage("正在解压资源中，请耐心等待！");
    // Comes last because AssetPackageRequest starts loading the scene from this call.
    updater->OnUpdateFinish(true, "");
}

// The version request goes nowhere without a network link: it fails at once, as it would after trying.
lt::AsyncResultPtr<lt::PackageVersionResult> RequestVersion(lt::Package& package) {
    // The link is tested only in the remote modes, so an offline package still gets its version
    // request on a device without a network.
    if (IsRemoteMode(GameStatic::UpdateMode) &&
        lt::Reachability::current() == lt::NetworkReachability::NotReachable) {
        auto r = std::make_shared<lt::AsyncResult<lt::PackageVersionResult>>();
        // The result is already set when it is returned, so the caller sees an ordinary failed
        // reply and takes its usual fallback.
        r->set({false, {}, "network not reachable"});
        return r;
    }
    return package.requestPackageVersion(true, kRequestTimeoutSeconds);
}

// Makes `version` (one fully downloaded and verified before) the active one again when every file of it is
// still in the cache; true when it can be used as it is.
lt::Task<bool> UseCachedVersion(lt::Package& package, const std::string& version) {
    if (version.empty()) co_return false;
    const lt::PackageResult manifest =
        co_await lt::awaitResult(package.updatePackageManifest(version, kRequestTimeoutSeconds));
    // The manifest must succeed first, since the downloader counts missing files against it. The
    // downloader is created for that count alone and is not started.
    co_return manifest.ok &&
        package.createDownloader(kMaxConcurrentDownloads, kDownloadRetries)->totalDownloadCount() == 0;
}

} // namespace

void InstallPackages(lt::Engine& engine) {
    // A second call leaves the existing system in place, together with the packages it holds.
    if (engine.service<lt::PackageSystem>()) return;
    lt::PackageSystemOptions options;
    if (const lt::AppInfo* info = App().info) {
        if (!info->persistentDataPath.empty()) options.cacheRoot = info->persistentDataPath / "packages";
        options.appVersion = info->version;
    }
    lt::Engine* e = &engine;
    // Networking may be installed after the packages; the client is looked up when a request is made.
    options.http = [e] { return e->service<lt::HttpClient>(); };
    auto system = std::make_shared<lt::PackageSystem>(engine, std::move(options));
    // Packages find the interface sprites (panels, buttons, icons) in the resource folder.
    if (const lt::AppInfo* info = App().info; info && !info->resourcesPath.empty())
        system->setSharedAssets(std::make_shared<lt::FolderAssetResolver>(info->resourcesPath / "UI"));
    // Handed over last, so that whoever finds the service finds it with its shared assets already
    // set.
    engine.ownService(std::move(system));
}

// Null while there is no engine or InstallPackages has not run; the callers test for it.
lt::PackageSystem* AssetPackageTool::System() {
    return App().engine ? App().engine->service<lt::PackageSystem>() : nullptr;
}

// The same suffix is built for the main and the fallback root, so both servers need the same
// folder layout. Passing a finished address in again returns it as it is.
std::string AssetPackageTool::HostServer(const std::string& root, const std::string& packageName) {
    const std::string suffix = "/Dravel/" + UtilityTool::PlatformUtility::GetPlatform() + "/" +
                               UtilityTool::PlatformUtility::GetVersion() + "/" + packageName;
    // The length test must come first: with a shorter root the unsigned subtraction would wrap
    // around and compare would throw.
    if (root.size() >= suffix.size() && root.compare(root.size() - suffix.size(), suffix.size(), suffix) == 0)
        return root;
    return root + suffix;
}

std::string AssetPackageTool::ProgressText(int doneCount, int totalCount, std::uint64_t doneBytes,
                                           std::uint64_t totalBytes) {
    // Converting to float rounds large counts, for example 16777217 bytes to 16777216. This
    // touches the displayed sizes only; ProgressValue divides in double.
    return UtilityTool::StringUtility::Format("正在加载{0}/{1}，总进度{2}/{3}",
                                              {doneCount, totalCount,
                                               UtilityTool::StringUtility::GetDisplaySize(static_cast<float>(doneBytes)),
                                               UtilityTool::StringUtility::GetDisplaySize(static_cast<float>(totalBytes))});
}

float AssetPackageTool::ProgressValue(std::uint64_t doneBytes, std::uint64_t totalBytes) {
    // Without this test 0 / 0 would give NaN as the bar's fill.
    if (totalBytes == 0) return 0;
    const double ratio = static_cast<double>(doneBytes) / static_cast<double>(totalBytes);
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(ratio * 100.0) / 100.0);
}

lt::Package* AssetPackageTool::GetPackage(const std::string& packageName) {
    lt::PackageSystem* system = System();
    return system ? system->getPackage(packageName.empty() ? kDefaultPackage : packageName) : nullptr;
}

// Runs at the start of every update, so it has to be repeatable. It returns no result: the caller
// learns of a failure from GetPackage or from the version request.
lt::Task<> AssetPackageTool::SetUpPackage(std::string packageName) {
    lt::PackageSystem* system = System();
    if (!system) co_return;
    const UpdateMode mode = GameStatic::UpdateMode;
    std::shared_ptr<RemoteServices> remote;
    if (IsRemoteMode(mode)) {
        const std::string mainHost = HostServer(HttpsConfig::ResourceUrl(), packageName);
        const std::string fallbackHost = HostServer(HttpsConfig::FallbackUrl(), packageName);
        lt::logger().log("运行平台:" + UtilityTool::PlatformUtility::GetPlatform() + "\n程序版本号:" +
                         UtilityTool::PlatformUtility::GetVersion() + "\n主要地址:" + mainHost + "\n备用地址:" +
                         fallbackHost);
        remote = std::make_shared<RemoteServices>(mainHost, fallbackHost);
    }
    lt::Package* package = system->createPackage(packageName);
    if (!package) co_return;
    if (packageName == kDefaultPackage) system->setDefaultPackage(packageName);
    // A package set up by an earlier request leaves here and keeps its first parameters.
    if (package->initialized()) co_return;

    lt::PackageInitParameters parameters;
    const std::filesystem::path resources = App().info ? App().info->resourcesPath : std::filesystem::path();
    // The second value is a local folder and the third the source of download addresses. Each mode
    // fills one of the two: the local modes the folder, the remote modes the addresses.
    switch (mode) {
    case UpdateMode::EditorSimulateMode:
        // Development: packages as the content tool writes them, beside the built-in resources.
        parameters = {lt::PlayMode::EditorSimulate, resources / "EditorPackages" / packageName, nullptr};
        break;
    case UpdateMode::OfflinePlayMode:
        parameters = {lt::PlayMode::Offline, resources / "Packages" / packageName, nullptr};
        break;
    case UpdateMode::HostPlayMode: parameters = {lt::PlayMode::Host, {}, remote}; break;
    case UpdateMode::WebPlayMode: parameters = {lt::PlayMode::Web, {}, remote}; break;
    }
    // A failed set-up shows itself as a failed version request.
    co_await lt::awaitResult(package->initialize(parameters));
}

// Each way out goes through either Finish or PackageLogError, so a new early return must call one
// of them or the loading panel stays open with no message. The updater may be null; otherwise it
// must outlive the task, because the raw pointer is used after each wait and inside the download
// callbacks.
lt::Task<> AssetPackageTool::UpdatePackage(std::string packageName, IUpdater* updater) {
    co_await SetUpPackage(packageName);
    lt::Package* package = GetPackage(packageName);
    const UpdateMode mode = GameStatic::UpdateMode;
    // Holds the recorded version until the server answers; a good reply replaces it below.
    std::string version = StoredVersion(packageName);

    // Simulated packages have no version to ask for, so that mode goes straight to Finish.
    if (mode != UpdateMode::EditorSimulateMode) {
        lt::PackageVersionResult reply;
        if (package) reply = co_await lt::awaitResult(RequestVersion(*package));
        else reply.error = "package " + packageName + " cannot be set up";
        std::string err = "\n线上资源清单文件请求失败！";
        bool ok = false;
        if (reply.ok) {
            version = reply.version;
            if (updater) updater->OnVersion(version);
            const lt::PackageResult manifest =
                co_await lt::awaitResult(package->updatePackageManifest(version, kRequestTimeoutSeconds));
            if (!manifest.ok) lt::logger().error("Dravel资源清单:\n" + manifest.error);
            ok = manifest.ok;
        } else {
            lt::logger().error("Dravel检查版本:\n" + reply.error);
            // The version here is still the recorded one. With its manifest available and no file
            // missing, the scene opens without the server; with even one file missing, the error
            // panel is shown.
            if (!version.empty() && package) {
                if (updater) updater->OnVersion(version);
                const lt::PackageResult manifest =
                    co_await lt::awaitResult(package->updatePackageManifest(version, kRequestTimeoutSeconds));
                if (manifest.ok && package->createDownloader(kMaxConcurrentDownloads, kDownloadRetries)
                                           ->totalDownloadCount() == 0) {
                    // Nothing is recorded before this finish, because the preferences already hold
                    // this version.
                    Finish(updater);
                    co_return;
                }
                // Tells the two failures apart: the manifest loaded but files are missing, or the
                // manifest itself could not be loaded.
                err = manifest.ok ? "\n尝试加载本地资源清单内容失败！" : "\n尝试加载本地资源清单文件失败！";
            }
            ok = false;
        }
        // A package that could not be set up also ends here, so the download code below can use
        // the pointer without testing it.
        if (!ok) {
            // A server that answers that it has no such package is not a network fault: say the content is
            // missing (the error panel offers the way home).
            if (!reply.ok && reply.notFound && version.empty()) PackageLogError(kMissingTitle, kMissingText);
            else PackageLogError("请检查设备网络连接！", err);
            co_return;
        }
    }
    // Offline and simulated packages have nothing to download, and no version is recorded for
    // them.
    if (!IsRemoteMode(mode)) {
        Finish(updater);
        co_return;
    }

    auto downloader = package->createDownloader(kMaxConcurrentDownloads, kDownloadRetries);
    if (downloader->totalDownloadCount() == 0) {
        // Recorded even though nothing was fetched, since the server may have named a new version
        // whose files are all in the cache already.
        StoreVersion(packageName, version);
        Finish(updater);
        co_return;
    }
    // The totals are read before the start and copied into the callback, so each report is
    // measured against the same numbers.
    const int totalCount = downloader->totalDownloadCount();
    const std::uint64_t totalBytes = downloader->totalDownloadBytes();
    downloader->onProgress = [updater, totalCount, totalBytes](const lt::PackageDownloadProgress& p) {
        if (!updater) return;
        updater->OnMessage(ProgressText(p.doneCount, totalCount, p.doneBytes, totalBytes));
        updater->OnProgress(ProgressValue(p.doneBytes, totalBytes));
    };
    // Reports a single file's trouble and does not end the update; the result of start() decides
    // that.
    downloader->onError = [updater](const std::string& file, const std::string& error) {
        // The transport's own words go to the log; the status line says it in the user's language.
        lt::logger().warning("Dravel下载出错:" + file + "\n" + error);
        if (updater) updater->OnMessage(kDownloadRetryText);
    };
    const lt::PackageResult result = co_await lt::awaitResult(downloader->start());
    // Both callbacks hold the updater pointer. Clearing them keeps a late report from overwriting
    // the messages of the steps below.
    downloader->onProgress = nullptr;
    downloader->onError = nullptr;
    if (!result.ok) {
        lt::logger().error("Dravel下载失败:\n" + result.error);
        // A new release that does not verify must not cost the child the version already on the device.
        const std::string previous = StoredVersion(packageName);
        // An equal version is the one that has just failed, so it is not tried again. For example,
        // with "5" recorded and a failed download of "6", "5" becomes active again if it is
        // complete, and the preferences still say "5".
        if (previous != version && co_await UseCachedVersion(*package, previous)) {
            lt::logger().warning("Dravel新版本" + version + "校验失败，使用本地已验证的版本:" + previous);
            // The view already shows the new version's number, so it is set back to the one in
            // use.
            if (updater) updater->OnVersion(previous);
            Finish(updater);
            co_return;
        }
        PackageLogError("请检查网络或重试！", "\n线上服务器资源请求失败！");
        co_return;
    }
    // Must come before Finish: that call starts the scene load, and a failed load deletes this
    // key. Recording afterwards could bring a broken version back.
    StoreVersion(packageName, version);
    Finish(updater);
}

lt::Task<> AssetPackageTool::LoadSceneAsync(std::string path, bool additive, std::string package) {
    lt::Package* p = GetPackage(package);
    // Scenes load only from a package that was set up before; this function does not create one.
    if (!p) {
        lt::logger().error("场景加载失败:" + path + "\n资源包裹不存在:" + (package.empty() ? kDefaultPackage : package));
        co_return;
    }
    const lt::PackageResult result = co_await lt::awaitResult(
        p->loadSceneAsync(path, additive ? lt::LoadSceneMode::Additive : lt::LoadSceneMode::Single));
    if (result.ok) co_return;
    lt::logger().error("场景加载失败:" + path + "\n" + result.error);
    // Files that verified but do not open are a broken version: never keep it, or every start shows the
    // same blank screen. The next request fetches the package afresh.
    const lt::PackageResult dropped = co_await lt::awaitResult(p->dropActiveVersion());
    if (!dropped.ok) lt::logger().error(p->name() + "资源包裹:" + dropped.error);
    // Without the key, the fallbacks in UpdatePackage cannot pick this version again. The name
    // comes from the package because the argument may be empty.
    if (App().prefs) App().prefs->deleteKey(p->name() + kVersionKeySuffix);
    // Opens the error panel before the task ends, which is how AssetPackageRequest::LoadRoutine
    // knows to leave the loading panel up.
    PackageLogError(kBrokenTitle, kBrokenText);
}

lt::Task<> AssetPackageTool::RemoveAllPackage() {
    lt::PackageSystem* system = System();
    if (!system) co_return;
    for (lt::Package* package : system->packages()) {
        // A failure is logged and the loop goes on with the next package. The recorded version
        // keys stay, but a fallback counts the missing files before it uses such a version.
        const lt::PackageResult result = co_await lt::awaitResult(package->clearAllCacheFiles());
        if (result.ok) lt::logger().log("清理成功");
        else lt::logger().error(package->name() + "资源包裹:" + result.error);
    }
}
