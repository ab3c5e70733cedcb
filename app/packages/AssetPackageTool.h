#pragma once
// The app's side of the package manager: setting a package up in the current play mode, bringing it up
// to date with progress reported to an IUpdater, loading a scene from it and clearing caches. The
// awaitable operations are tasks that must run inside a routine (Engine::startCoroutine).
#include "app/utility/Enums.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <string>

namespace lt {
class Engine;
class Package;
class PackageSystem;
} // namespace lt

/// Creates the package system and hands it to `engine` (once per engine).
void InstallPackages(lt::Engine& engine);

class AssetPackageTool {
public:
    AssetPackageTool() = delete;

    static lt::Task<> SetUpPackage(std::string packageName);
    static lt::Task<> UpdatePackage(std::string packageName, IUpdater* updater);
    /// Loads the scene at `path` from `package` (empty: "HomePage") and waits until it is loaded.
    static lt::Task<> LoadSceneAsync(std::string path, bool additive, std::string package);
    /// The package of that name (empty: "HomePage"), or null before it was set up.
    static lt::Package* GetPackage(const std::string& packageName);
    static lt::Task<> RemoveAllPackage();

    /// Main host: content root + "/Dravel/Android/<version without dots>/<package>"; a root that already
    /// ends with that suffix is used unchanged.
    static std::string HostServer(const std::string& root, const std::string& packageName);
    /// "正在加载{0}/{1}，总进度{2}/{3}" with the display sizes of the bytes.
    static std::string ProgressText(int doneCount, int totalCount, std::uint64_t doneBytes, std::uint64_t totalBytes);
    /// done / total rounded to 2 decimals, halves to even (0 when total is 0).
    static float ProgressValue(std::uint64_t doneBytes, std::uint64_t totalBytes);

    static inline const std::string kDefaultPackage = "HomePage";
    static inline const std::string kVersionKeySuffix = "GameVersion";
    /// The error panel's texts for a package the content server does not have (HTTP 404).
    static inline const std::string kMissingTitle = "课程内容暂未上线！";
    static inline const std::string kMissingText = "\n服务器上还没有这个内容，请返回首页看看其他训练。";
    /// The status line while the downloader retries a file that failed.
    static inline const std::string kDownloadRetryText = "请检查网络或重试！";
    /// A package whose files verify but cannot be opened.
    static inline const std::string kBrokenTitle = "课程内容加载失败！";
    static inline const std::string kBrokenText = "\n内容文件已损坏并已清除，请点击重新加载。";

private:
    static lt::PackageSystem* System();
};
