#pragma once
// The system panels of the persistent controller: login expired, quit confirmation, power-on splash,
// waiting overlay and the windowed/full-screen choice.
#include "engine/core/Engine.h"

#include <vector>

class HotUpdateSystem : public lt::Component {
public:
    lt::Handle<lt::SceneObject> LoginExpired;
    lt::Handle<lt::SceneObject> AndroidQuit;
    lt::Handle<lt::SceneObject> PowerOn;
    lt::Handle<lt::SceneObject> WaitWeb;
    lt::Handle<lt::SceneObject> WindowsSet;
    lt::Handle<lt::SceneObject> Window;
    lt::Handle<lt::SceneObject> FullScreen;

    void InitSystemSetting();
    void PlayPowerOn();
    void OpenLoginExpired();
    void ButtonLoginExpired();
    void QuitAppPanelSet();
    void ButtonQuit();
    void WaitLoadActiveSet(bool isPopup);
    void WindowsPanelSet();
    void ButtonWindowScreen();
    void ButtonFullScreen();

    /// The window size for a switch: height from the last supported resolution (less 70 when windowed),
    /// width = height × 375/812 truncated toward zero.
    static lt::Resolution PortraitSize(const std::vector<lt::Resolution>& supported, bool fullScreen);

    static void describe(lt::TypeBuilder<HotUpdateSystem>& t);

private:
    lt::Task<> PowerOnSequence();
};
