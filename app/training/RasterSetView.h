#pragma once
// The grating settings screen: gratings by category, five names a page with a live preview, and the
// choice between automatic mode (a random grating per course) and a saved personal grating.
#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace lt {
class Toggle;
}
class LoadVideoUrl;
class RasterManager;

class RasterSetView : public lt::Component {
public:
    static constexpr int kPageSize = 5;
    /// The child of a list item that shows the grating's spatial frequency on a calibrated screen.
    static constexpr const char* kFrequencyLabel = "RasterFrequency";
    static constexpr int kAllCategories = 4; ///< the category toggle that lists every category

    lt::Handle<lt::SceneObject> TextPageNumber;
    lt::Handle<lt::SceneObject> BtnSave;
    lt::Handle<lt::SceneObject> BtnSetAuto;
    lt::Handle<lt::SceneObject> BtnCancelAuto;
    lt::Handle<lt::SceneObject> GuidancePanel;
    lt::Handle<lt::SceneObject> TypeGroup;   ///< one toggle per category, named by its index
    lt::Handle<lt::SceneObject> RasterGroup; ///< the page's item toggles
    lt::Handle<lt::SceneObject> ItemParent;
    lt::Handle<::RasterManager> RasterManager; ///< the preview player
    lt::Handle<LoadVideoUrl> GuidanceVideo;

    std::vector<std::string> _gratingConfiguration;
    int _gratingPage = 0;
    int _gratingPageCount = 0;
    lt::Handle<lt::Toggle> _typeToggle;
    lt::Handle<lt::Toggle> _rasterToggle;
    int _typeIndex = -1;

    void start() override;

    void GratingTypeToggle(lt::SceneObject* tg);
    void OnRasterToggleChange(lt::SceneObject* toggle);
    /// true: next page; false: previous page (both wrap round).
    void ButtonArrow(bool isArrow);
    void BtnAutoOnClick();
    void BtnSaveOnClick();
    void BtnCancelOnClick();
    void OpenGuidance();
    void CloseObject(lt::SceneObject* go);
    void BackHomeBtnOnClick();

    /// "{page + 1}/{page count}".
    std::string PageText() const;

    static void describe(lt::TypeBuilder<RasterSetView>& t);

private:
    void RefreshRasterList();
    void RefreshPageItems();
    static void ShowFrequency(lt::SceneObject& item, const std::string& name);
    static std::string ItemName(const lt::SceneObject& item);
};
