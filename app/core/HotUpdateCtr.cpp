#include "app/core/HotUpdateCtr.h"

#include "app/core/GameStatic.h"
#include "app/core/GlobalConfig.h"

#include <algorithm>
#include <vector>

namespace {
struct RegisteredReset {
    HotUpdateCtr::GlobalReset step;
    std::function<void()> clear;
};
std::vector<RegisteredReset>& globalResets() {
    static std::vector<RegisteredReset> resets;
    return resets;
}
} // namespace

void HotUpdateCtr::describe(lt::TypeBuilder<HotUpdateCtr>& t) {
    t.field("Package", &HotUpdateCtr::Package)
        .field("System", &HotUpdateCtr::System)
        .field("WarmTip", &HotUpdateCtr::WarmTip)
        .field("Gaming", &HotUpdateCtr::Gaming);
    // PackageLogError and SetVersionProgressInfo are not bound by name, so they are reached from
    // C++ code.
    t.method("OpenGameTime", &HotUpdateCtr::OpenGameTime)
        .method("WindowsPanelSet", &HotUpdateCtr::WindowsPanelSet)
        .method("OpenLoginExpired", &HotUpdateCtr::OpenLoginExpired)
        .method("LoginExpiredPanelSet", &HotUpdateCtr::LoginExpiredPanelSet)
        .method("StatusBarTip", &HotUpdateCtr::StatusBarTip)
        .method("OpenNotReachable", &HotUpdateCtr::OpenNotReachable)
        .method("LoadScenePanelSet", &HotUpdateCtr::LoadScenePanelSet)
        .method("WaitLoadActiveSet", &HotUpdateCtr::WaitLoadActiveSet)
        .method("InitGlobalConfig", &HotUpdateCtr::InitGlobalConfig);
}

void HotUpdateCtr::awake() {
    // The first controller stays the instance; a duplicate must not take its place even for a frame.
    // A second controller (the start-up scene loaded again) goes before any of its children wake: they are
    // scene singletons too (the panel stack, the package requests) and must not take the first one's place
    // only to be destroyed with this copy. The first controller and all its panels stay in force.
    if (HotUpdateCtr* existing = Instance(); existing && existing != this) {
        object().setActive(false);
        engine().destroy(&object());
        return;
    }
    MonoSingleton::awake();
}

void HotUpdateCtr::start() {
    engine().dontDestroyOnLoad(object());
    Instance(this);
    if (System) System->InitSystemSetting();
    if (WarmTip) WarmTip->InitWarmTipSet();
}

void HotUpdateCtr::OpenGameTime() {
    if (Gaming) Gaming->OpenGameTime();
}
void HotUpdateCtr::WindowsPanelSet() {
    if (System) System->WindowsPanelSet();
}
void HotUpdateCtr::OpenLoginExpired() {
    if (System) System->OpenLoginExpired();
}
void HotUpdateCtr::LoginExpiredPanelSet() {
    if (System) System->QuitAppPanelSet();
}
void HotUpdateCtr::StatusBarTip(const std::string& conent) {
    if (WarmTip) WarmTip->StatusBarTip(conent);
}
void HotUpdateCtr::OpenNotReachable() {
    if (WarmTip) WarmTip->OpenNotReachable();
}
void HotUpdateCtr::PackageLogError(const std::string& title, const std::string& content) {
    if (Package) Package->ShowLogError(title, content);
}

// An empty string or a zero means "leave as it is", so one call can change a single part: ("", "",
// 0.5f) moves the fill and keeps the tip and version.
void HotUpdateCtr::SetVersionProgressInfo(const std::string& msg, const std::string& ver, float progress) {
    if (!Package) return;
    if (!msg.empty()) Package->SetTip(msg);
    if (!ver.empty()) Package->SetSliderVersion(ver);
    if (progress != 0) Package->SetFillAmount(progress);
}

void HotUpdateCtr::LoadScenePanelSet(bool isActive) {
    if (!Package) return;
    if (isActive) Package->OpenLoadSceneAsync();
    else Package->CloseLoadSceneAsync();
}

void HotUpdateCtr::WaitLoadActiveSet(bool isPopup) {
    if (System) System->WaitLoadActiveSet(isPopup);
}

void HotUpdateCtr::AddGlobalReset(GlobalReset step, std::function<void()> clear) {
    auto& resets = globalResets();
    resets.push_back({step, std::move(clear)});
    std::stable_sort(resets.begin(), resets.end(),
                     [](const RegisteredReset& a, const RegisteredReset& b) { return a.step < b.step; });
}

void HotUpdateCtr::InitGlobalConfig() {
    GlobalConfig::SetListenerVolume(engine(), 1.f);
    engine().setTimeScale(1.f);
    GlobalConfig::SetGravity3D(engine(), {0.f, -9.81f, 0.f});
    GameStatic::IsGameMain = true;
    // Bundles with their objects first, then the resource caches, the textures and the reported errors.
    for (auto& reset : globalResets()) reset.clear();
}
