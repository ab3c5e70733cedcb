/*
 * Gathers static helpers that reach the running application through App() and the scene
 * singletons. Each of these may be absent, so the helpers test for it and then skip that step or
 * fall back to a plain result.
 */
#include "app/core/OtherTool.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/HotUpdateCtr.h"
#include "app/net/DownloadCache.h"
#include "app/packages/AssetPackageRequest.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

#include "app/utility/StringUtility.h"
#include "app/utility/UtilityLog.h"

std::string OtherTool::GetPlatSavePath(std::string_view savePath) { return "file://" + std::string(savePath); }

std::string OtherTool::ToKMB(int number) { return UtilityTool::StringUtility::ToKMB(number); }

void OtherTool::SendScoresMessage(std::string_view v) { UtilityLog::Log(v); }

void OtherTool::TipWarning(const std::string& v) {
    lt::logger().warning(v);
    if (HotUpdateCtr* ctr = HotUpdateCtr::Instance()) ctr->StatusBarTip(v);
}

bool OtherTool::IsBackLoginRegist() {
    if (!GameStatic::IsLogin) {
        TipWarning("需要登录才能查看呦！\n正在为你跳转登录界面！");
        if (AssetPackageRequest* request = AssetPackageRequest::Instance()) request->UpdatePackage("LoginRegist", nullptr);
    }
    // Returned at once, without waiting for the login scene; a caller that gets false has to stop
    // its own action.
    return GameStatic::IsLogin;
}

std::string OtherTool::HistoryScore(int newScore) {
    lt::Preferences* prefs = App().prefs;
    // With nowhere to store a record, the new score itself is given back as the best.
    if (!prefs || !App().engine) return std::to_string(newScore);
    const std::string key = App().engine->activeScene().name() + "History";
    const int best = prefs->getInt(key, 0);
    // An equal score writes nothing. With no record the best reads as 0, so a first score of 0
    // returns "0" and stores nothing.
    if (best < newScore) {
        prefs->setInt(key, newScore);
        return std::to_string(newScore);
    }
    return std::to_string(best);
}

void OtherTool::RemoveTweenManager() {
    if (!App().engine) return;
    if (auto* tweens = App().engine->service<lt::TweenManager>()) tweens->killAll();
}

bool OtherTool::IsFileExists(const std::string& url, DownloadFileType fileType, std::string& savePath) {
    return DownloadCache::IsFileExists(url, fileType, savePath);
}
