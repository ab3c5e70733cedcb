#pragma once
// The package download and scene-loading view of the persistent controller.
#include "engine/core/Engine.h"

#include <string>

class HotUpdatePackage : public lt::Component {
public:
    lt::Handle<lt::SceneObject> Panel;    ///< the download/loading panel
    lt::Handle<lt::SceneObject> ErrorPanel;

    void OpenLoadSceneAsync();
    void CloseLoadSceneAsync();
    void SetSliderVersion(const std::string& ver);
    void SetTip(const std::string& msg);
    void SetFillAmount(float progress);
    void ShowLogError(const std::string& title, const std::string& content);

    const std::string& TipText() const { return tip_; }
    const std::string& VersionText() const { return version_; }
    float FillAmount() const { return fill_; }

    static void describe(lt::TypeBuilder<HotUpdatePackage>& t);

private:
    std::string tip_, version_;
    float fill_ = 0;
};
