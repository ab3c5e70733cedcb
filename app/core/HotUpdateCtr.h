#pragma once
// The persistent controller: lives from the first scene to the end of the process and carries the overlays
// every scene shares through its four views.
#include "app/core/HotUpdateSystem.h"
#include "app/core/HotUpdateWarmTip.h"
#include "app/core/MonoSingleton.h"
#include "app/packages/HotUpdatePackage.h"
#include "app/training/HotUpdateCourse.h"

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

    /// Cache clears that later subsystems register (bundle table, resource caches, texture cache,
    /// reported errors), run by InitGlobalConfig in the order registered.
    static void AddGlobalReset(std::function<void()> clear);

    static void describe(lt::TypeBuilder<HotUpdateCtr>& t);
};
