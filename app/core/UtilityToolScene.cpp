// The utility operations that act on the running application: tips, the login gate, best scores, the
// version text, the sandbox folder, quitting and the time scale.
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/HotUpdateCtr.h"
#include "app/net/DownloadCache.h"
#include "app/packages/AssetPackageRequest.h"
#include "app/utility/OtherTool.h"
#include "app/utility/PathUtility.h"
#include "app/utility/PlatformUtility.h"
#include "app/utility/StringUtility.h"
#include "app/utility/TimeUtility.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/AppInfo.h"
#include "engine/storage/Preferences.h"

// The warning is logged first, so it is recorded even when there is no HotUpdateCtr to show the
// tip.
void OtherTool::TipWarning(const std::string& v) {
    lt::logger().warning(v);
    if (HotUpdateCtr* ctr = HotUpdateCtr::Instance()) ctr->StatusBarTip(v);
}

// Returns the login flag itself; on false the tip has been shown and the login package requested,
// so the caller should not go on to open its own screen.
bool OtherTool::IsBackLoginRegist() {
    if (!GameStatic::IsLogin) {
        TipWarning("需要登录才能查看呦！\n正在为你跳转登录界面！");
        if (AssetPackageRequest* request = AssetPackageRequest::Instance()) request->UpdatePackage("LoginRegist", nullptr);
    }
    return GameStatic::IsLogin;
}

// The best score is kept per scene under the scene's name plus "History". With 80 stored, a new 95
// is saved and returned, while a new 60 returns "80" and writes nothing. A missing key counts as
// 0, so a first score of 0 is returned without being stored.
std::string OtherTool::HistoryScore(int newScore) {
    lt::Preferences* prefs = App().prefs;
    // With no place to store it or no scene to name the key, the new score is returned unsaved.
    if (!prefs || !App().engine) return std::to_string(newScore);
    const std::string key = App().engine->activeScene().name() + "History";
    const int best = prefs->getInt(key, 0);
    if (best < newScore) {
        prefs->setInt(key, newScore);
        return std::to_string(newScore);
    }
    return std::to_string(best);
}

// Ends the tweens of the whole service, not just those of the caller.
void OtherTool::RemoveTweenManager() {
    if (!App().engine) return;
    if (auto* tweens = App().engine->service<lt::TweenManager>()) tweens->killAll();
}

// The dots are removed, so "1.2.3" becomes "123"; without application info the result is empty.
std::string UtilityTool::PlatformUtility::GetVersion() {
    std::string v = App().info ? App().info->version : std::string();
    std::erase(v, '.');
    return v;
}

std::string UtilityTool::PlatformUtility::CreateSandboxRoot(const std::string& defaultFolderName) {
    const std::string root = App().info ? App().info->persistentDataPath.string() : std::string();
    return UtilityTool::PathUtility::Combine(root, defaultFolderName);
}

void UtilityTool::PlatformUtility::QuitSoftware() {
    if (App().engine) App().engine->quit();
}

// True means pause: it sets the scale to 0. False sets it to 1, not to whatever scale was in force
// before.
void UtilityTool::TimeUtility::TimeScale(bool timeScale) {
    if (App().engine) App().engine->setTimeScale(timeScale ? 0.f : 1.f);
}

bool OtherTool::IsFileExists(const std::string& url, DownloadFileType fileType, std::string& savePath) {
    return DownloadCache::IsFileExists(url, fileType, savePath);
}
