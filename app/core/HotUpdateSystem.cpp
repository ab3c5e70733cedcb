/*
 * Drives the system panels through handles that are tested at each use, so a panel that is unset
 * or destroyed turns its action into a no-op. InitSystemSetting runs from the controller's
 * start(): it destroys the screen-mode panel and plays the power-on splash as a coroutine. The
 * remaining methods show, hide or toggle a panel, quit, or set the window size from PortraitSize.
 */
#include "app/core/HotUpdateSystem.h"

#include "app/account/LoginRegistMgr.h"

void HotUpdateSystem::describe(lt::TypeBuilder<HotUpdateSystem>& t) {
    t.field("LoginExpired", &HotUpdateSystem::LoginExpired)
        .field("AndroidQuit", &HotUpdateSystem::AndroidQuit)
        .field("PowerOn", &HotUpdateSystem::PowerOn)
        .field("WaitWeb", &HotUpdateSystem::WaitWeb)
        .field("WindowsSet", &HotUpdateSystem::WindowsSet)
        .field("Window", &HotUpdateSystem::Window)
        .field("FullScreen", &HotUpdateSystem::FullScreen);
    t.method("OpenLoginExpired", &HotUpdateSystem::OpenLoginExpired)
        .method("ButtonLoginExpired", &HotUpdateSystem::ButtonLoginExpired)
        .method("QuitAppPanelSet", &HotUpdateSystem::QuitAppPanelSet)
        .method("ButtonQuit", &HotUpdateSystem::ButtonQuit)
        .method("WaitLoadActiveSet", &HotUpdateSystem::WaitLoadActiveSet)
        .method("WindowsPanelSet", &HotUpdateSystem::WindowsPanelSet)
        .method("ButtonWindowScreen", &HotUpdateSystem::ButtonWindowScreen)
        .method("ButtonFullScreen", &HotUpdateSystem::ButtonFullScreen);
}

void HotUpdateSystem::InitSystemSetting() {
    // The windowed/full-screen choice is removed for good; the buttons bound to it do nothing afterwards.
    if (lt::SceneObject* w = WindowsSet.get()) engine().destroy(w);
    PlayPowerOn();
}

void HotUpdateSystem::PlayPowerOn() { engine().startCoroutine(*this, PowerOnSequence()); }

lt::Task<> HotUpdateSystem::PowerOnSequence() {
    // The handle is read here and again after the wait, because the splash may be destroyed by
    // other code in between. The 3500 ms equal the wait in AppInit::OpenHomePage.
    if (lt::SceneObject* p = PowerOn.get()) p->setActive(true);
    lt::logger().log("开机画面显示");
    co_await lt::delayMs(3500);
    // The splash is destroyed, not hidden, so a later PlayPowerOn finds no object and just logs
    // and waits.
    if (lt::SceneObject* p = PowerOn.get()) engine().destroy(p);
    lt::logger().log("开机画面结束");
}

void HotUpdateSystem::OpenLoginExpired() {
    if (lt::SceneObject* p = LoginExpired.get()) p->setActive(true);
}

void HotUpdateSystem::ButtonLoginExpired() {
    if (lt::SceneObject* p = LoginExpired.get()) p->setActive(false);
    LoginRegistMgr::GetInstance()->DeleteMyUserInfoGameStatic();
}

void HotUpdateSystem::QuitAppPanelSet() {
    // Each call flips the panel, so the same action opens it and closes it again.
    if (lt::SceneObject* p = AndroidQuit.get()) p->setActive(!p->activeSelf());
}

void HotUpdateSystem::ButtonQuit() { engine().quit(); }

void HotUpdateSystem::WaitLoadActiveSet(bool isPopup) {
    if (lt::SceneObject* p = WaitWeb.get()) p->setActive(isPopup);
}

void HotUpdateSystem::WindowsPanelSet() {
    lt::SceneObject* panel = WindowsSet.get();
    if (!panel) return;
    panel->setActive(!panel->activeSelf());
    // Tested after the toggle, so this leaves when the panel has just been closed; the buttons are
    // refreshed on opening.
    if (!panel->activeSelf()) return;
    const bool full = engine().screen().fullScreen;
    // Just the mode not in use is offered: in full screen the Window button shows and the
    // FullScreen button is hidden.
    if (lt::SceneObject* w = Window.get()) w->setActive(full);
    if (lt::SceneObject* f = FullScreen.get()) f->setActive(!full);
}

lt::Resolution HotUpdateSystem::PortraitSize(const std::vector<lt::Resolution>& supported, bool fullScreen) {
    // The last entry decides the height; the list is not searched for the largest, so its order
    // matters.
    const int H = supported.empty() ? 0 : supported.back().height;
    const int h = fullScreen ? H : H - 70;
    // 375/812 as the single-precision constant the product has always used.
    const int w = static_cast<int>(static_cast<float>(h) * 0.46182266f);
    // With a last height of 1080, windowed gives 1010 and 1010 × 0.46182266 = 466.44, so 466 ×
    // 1010; full screen gives 498.77, so 498 × 1080.
    return {w, h};
}

void HotUpdateSystem::ButtonWindowScreen() {
    if (!WindowsSet) return;
    const lt::Resolution r = PortraitSize(engine().screen().resolutions, false);
    engine().screen().setResolution(r.width, r.height, false);
    WindowsSet->setActive(false);
}

void HotUpdateSystem::ButtonFullScreen() {
    if (!WindowsSet) return;
    const lt::Resolution r = PortraitSize(engine().screen().resolutions, true);
    engine().screen().setResolution(r.width, r.height, true);
    WindowsSet->setActive(false);
}
