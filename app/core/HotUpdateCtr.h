#pragma once
// The persistent controller: lives from the first scene to the end of the process and carries the overlays
// every scene shares through its four views.
#include "app/core/HotUpdateSystem.h"
#include "app/core/HotUpdateWarmTip.h"
#include "app/core/MonoSingleton.h"
#include "app/packages/HotUpdatePackage.h"
#include "app/training/HotUpdateCourse.h"

#include <functional>
#include <string>

class HotUpdateCtr : public MonoSingleton<HotUpdateCtr> {
public:
    lt::Handle<HotUpdatePackage> Package;
    lt::Handle<HotUpdateSystem> System;
    lt::Handle<HotUpdateWarmTip> WarmTip;
    lt::Handle<HotUpdateCourse> Gaming;

    void awake() override;
    void start() override;

    void OpenGameTime();
    void WindowsPanelSet();
    void OpenLoginExpired();
    void LoginExpiredPanelSet();
    void StatusBarTip(const std::string& conent);
    void OpenNotReachable();
    void PackageLogError(const std::string& title, const std::string& content);
    void SetVersionProgressInfo(const std::string& msg, const std::string& ver, float progress);
    void LoadScenePanelSet(bool isActive);
    void WaitLoadActiveSet(bool isPopup);
    /// Resets shared engine and cache state when a course is left.
    void InitGlobalConfig();

    /// The cache clears of InitGlobalConfig, in the order they run after the engine resets.
    /// `Other`: clears outside the fixed list (the games' own state), run after it.
    enum class GlobalReset { AssetBundles = 0, Resources = 1, Textures = 2, ReportedErrors = 3, Other = 4 };
    /// Registers a cache clear for `step`; InitGlobalConfig runs them by step (registration order
    /// within one step), whatever order the subsystems were set up in.
    static void AddGlobalReset(GlobalReset step, std::function<void()> clear);
    static void AddGlobalReset(std::function<void()> clear) { AddGlobalReset(GlobalReset::Other, std::move(clear)); }

    static void describe(lt::TypeBuilder<HotUpdateCtr>& t);
};
