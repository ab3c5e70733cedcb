#pragma once
// The package view of the persistent controller: the panel shown while a package is prepared and its
// scene loaded (progress bar, course name, version, status line) and the error panel with reload and exit.
// The widget texts and the bar's fill are kept here (and read through the accessors) until the scene's
// text and image widgets take them.
#include "engine/core/Engine.h"

#include <string>

class HotUpdatePackage : public lt::Component {
public:
    lt::Handle<lt::SceneObject> LoadSceneAsync;     ///< the package panel
    lt::Handle<lt::SceneObject> ProgressBar;        ///< image whose fill (0..1) shows progress
    lt::Handle<lt::SceneObject> TextClassName;      ///< "课程名称：" + display name
    lt::Handle<lt::SceneObject> TextrVersion;       ///< "版本信息：" + version
    lt::Handle<lt::SceneObject> TextLoadTip;        ///< status line
    lt::Handle<lt::SceneObject> PackageMessage;     ///< error panel (reload, exit)
    lt::Handle<lt::SceneObject> TextPackageMessage; ///< its text

    void OpenLoadSceneAsync();
    void CloseLoadSceneAsync();
    /// "name,version"; empty clears both version texts.
    void SetSliderVersion(const std::string& ver);
    void SetSliderProgress(const std::string& msg);
    void SetSliderProgress(float progress);
    void ShowLogError(const std::string& title, const std::string& content);
    void BtnReload();
    void BtnExit();
    /// Leaves the error: hides both panels and opens the home page.
    void BtnBackHome();

    // The controller's progress forwarding.
    void SetTip(const std::string& msg) { SetSliderProgress(msg); }
    void SetFillAmount(float progress) { SetSliderProgress(progress); }

    const std::string& ClassNameText() const { return className_; }
    const std::string& VersionText() const { return version_; }
    const std::string& TipText() const { return tip_; }
    const std::string& PackageMessageText() const { return message_; }
    float FillAmount() const { return fill_; }

    static inline const std::string kDefaultScene = "HomePage";

    static void describe(lt::TypeBuilder<HotUpdatePackage>& t);

private:
    /// Shows the texts and the bar fill on the view's widgets (labels and the filled image).
    void Refresh();
    std::string className_, version_, tip_, message_;
    float fill_ = 0;
};
