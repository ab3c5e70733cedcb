/*
 * Fills the grating settings screen and turns its controls into the shared grating choice. A
 * category toggle collects names into _gratingConfiguration, RefreshRasterList returns to the
 * first page, and RefreshPageItems writes one slice into the item objects and selects the first.
 * Selecting an item stores its label text in GameStatic::RasterCNName and calls InitRaster for the
 * preview, so the label is the source of the name, not an index. The mode and the personal choice
 * are kept in the preferences RasterIsAuto and UserRaster, which CourseModuleItem::ChooseRaster
 * reads when a course starts.
 */
#include "app/training/RasterSetView.h"

#include "app/account/AccountUi.h"
#include "app/stimulus/GratingFrequency.h"
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/ScenesUtility.h"
#include "app/core/SetActiveRequest.h"
#include "app/loaders/LoadVideoUrl.h"
#include "app/training/RasterSetManager.h"
#include "app/training/course/CoursePaths.h"
#include "app/training/raster/RasterManager.h"
#include "app/core/OtherTool.h"
#include "app/utility/StashUtility.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <charconv>
#include <random>

void RasterSetView::describe(lt::TypeBuilder<RasterSetView>& t) {
    t.field("TextPageNumber", &RasterSetView::TextPageNumber)
        .field("BtnSave", &RasterSetView::BtnSave)
        .field("BtnSetAuto", &RasterSetView::BtnSetAuto)
        .field("BtnCancelAuto", &RasterSetView::BtnCancelAuto)
        .field("GuidancePanel", &RasterSetView::GuidancePanel)
        .field("TypeGroup", &RasterSetView::TypeGroup)
        .field("RasterGroup", &RasterSetView::RasterGroup)
        .field("ItemParent", &RasterSetView::ItemParent)
        .field("RasterManager", &RasterSetView::RasterManager)
        .field("GuidanceVideo", &RasterSetView::GuidanceVideo);
    t.method("GratingTypeToggle", &RasterSetView::GratingTypeToggle)
        .method("OnRasterToggleChange", &RasterSetView::OnRasterToggleChange)
        .method("ButtonArrow", &RasterSetView::ButtonArrow)
        .method("BtnAutoOnClick", &RasterSetView::BtnAutoOnClick)
        .method("BtnSaveOnClick", &RasterSetView::BtnSaveOnClick)
        .method("BtnCancelOnClick", &RasterSetView::BtnCancelOnClick)
        .method("OpenGuidance", &RasterSetView::OpenGuidance)
        .method("CloseObject", &RasterSetView::CloseObject)
        .method("BackHomeBtnOnClick", &RasterSetView::BackHomeBtnOnClick);
}

namespace {
lt::Toggle* ToggleOf(lt::SceneObject* o) { return o ? o->getComponent<lt::Toggle>() : nullptr; }

lt::Toggle* FirstToggle(const lt::Handle<lt::SceneObject>& group) {
    if (!group || group->childCount() == 0) return nullptr;
    return ToggleOf(group->child(0));
}

void SetText(const lt::Handle<lt::SceneObject>& o, const std::string& text) {
    if (o)
        if (auto* label = o->getComponent<lt::Text>()) label->text = text;
}
} // namespace

void RasterSetView::start() {
    // A missing store or entry counts as automatic (1), the same default that ChooseRaster uses,
    // so the buttons shown agree with what a course will do.
    const int isAuto = App().prefs ? App().prefs->getInt("RasterIsAuto", 1) : 1;
    if (BtnSave) BtnSave->setActive(isAuto == 0);
    if (BtnSetAuto) BtnSetAuto->setActive(isAuto == 0);
    if (BtnCancelAuto) BtnCancelAuto->setActive(isAuto == 1);
    if (lt::Toggle* first = FirstToggle(TypeGroup)) {
        first->setIsOn(true);
        // Called directly so that the list fills even if setIsOn raises no event; if the event has
        // already run the handler, the _typeToggle check makes this second call do nothing.
        GratingTypeToggle(&first->object());
    }
    RefreshRasterList();
}

void RasterSetView::GratingTypeToggle(lt::SceneObject* tg) {
    lt::Toggle* toggle = ToggleOf(tg);
    // A toggle going off is ignored, and so is the category already shown; otherwise a repeated
    // event would send the user back to the first page.
    if (!toggle || !toggle->isOn() || toggle == _typeToggle.get()) return;
    int index = -1;
    // The object's name holds the category index: "2" gives 2, while a name that does not start
    // with a number leaves index at -1 and so yields an empty list.
    const std::string& name = tg->name();
    std::from_chars(name.data(), name.data() + name.size(), index);
    const auto& categories = RasterSetManager::GetInstance()->Config().RasterList;
    _gratingConfiguration.clear();
    // Tested before the range check, so 4 means every category and is never used as a position in
    // RasterList.
    if (index == kAllCategories) {
        for (const auto& c : categories) _gratingConfiguration.insert(_gratingConfiguration.end(), c.RasterName.begin(), c.RasterName.end());
    } else if (index >= 0 && static_cast<std::size_t>(index) < categories.size()) {
        _gratingConfiguration = categories[static_cast<std::size_t>(index)].RasterName;
    }
    _typeIndex = index;
    RefreshRasterList();
    _typeToggle = lt::Handle<lt::Toggle>(toggle);
}

void RasterSetView::RefreshRasterList() {
    _gratingPage = 0;
    const int count = static_cast<int>(_gratingConfiguration.size());
    // Rounds up so that a part-filled last page counts: 11 names give (11 + 4) / 5 = 3 pages, and
    // 0 names give 0.
    _gratingPageCount = (count + kPageSize - 1) / kPageSize;
    RefreshPageItems();
    SetText(TextPageNumber, PageText());
}

std::string RasterSetView::PageText() const {
    return std::to_string(_gratingPage + 1) + "/" + std::to_string(_gratingPageCount);
}

std::string RasterSetView::ItemName(const lt::SceneObject& item) {
    if (lt::SceneObject* label = item.find("RasterName"))
        if (auto* text = label->getComponent<lt::Text>()) return text->text;
    return {};
}

void RasterSetView::ShowFrequency(lt::SceneObject& item, const std::string& name) {
    lt::SceneObject* label = item.find(kFrequencyLabel);
    if (!label) return;
    // Only a calibrated screen knows how fine the stripes are at the child's eye.
    const std::string text = GratingFrequency::Label(name);
    if (auto* t = label->getComponent<lt::Text>()) t->text = text;
    label->setActive(!text.empty());
}

void RasterSetView::RefreshPageItems() {
    if (ItemParent) {
        // With 11 names, page 2 starts at 10: item 0 shows the last name and items 1 to 4 are
        // hidden. Item objects beyond the fifth stay hidden whatever the list holds.
        const std::size_t from = static_cast<std::size_t>(_gratingPage) * kPageSize;
        for (std::size_t i = 0; i < ItemParent->childCount(); ++i) {
            lt::SceneObject* item = ItemParent->child(i);
            const bool inSlice = i < static_cast<std::size_t>(kPageSize) && from + i < _gratingConfiguration.size();
            if (inSlice) {
                if (lt::SceneObject* label = item->find("RasterName"))
                    if (auto* text = label->getComponent<lt::Text>()) text->text = _gratingConfiguration[from + i];
                ShowFrequency(*item, _gratingConfiguration[from + i]);
            }
            item->setActive(inSlice);
        }
    }
    // Selects the first item after each refresh, so the preview follows the page. The direct call
    // matters when that toggle was on already: its name has changed but its state has not.
    if (lt::Toggle* first = FirstToggle(RasterGroup); first && first->object().activeSelf()) {
        first->setIsOn(true);
        OnRasterToggleChange(&first->object());
    }
}

void RasterSetView::OnRasterToggleChange(lt::SceneObject* toggle) {
    lt::Toggle* t = ToggleOf(toggle);
    if (!t || !t->isOn()) return;
    const std::string name = ItemName(*toggle);
    // The name is compared because a page turn reuses the same toggle for another grating; the
    // toggle is compared so that the first selection starts the preview even if the name matches
    // the one already stored.
    if (name != GameStatic::RasterCNName || t != _rasterToggle.get()) {
        GameStatic::RasterCNName = name;
        if (RasterManager) RasterManager->InitRaster();
        _rasterToggle = lt::Handle<lt::Toggle>(t);
    }
}

void RasterSetView::ButtonArrow(bool isArrow) {
    if (_gratingConfiguration.empty()) {
        OtherTool::TipWarning("暂未检索到光栅！");
        return;
    }
    // _gratingPageCount is at least 1 here, as the list is not empty. With 3 pages, next from page
    // 2 gives 0 and previous from page 0 gives 2.
    if (isArrow) _gratingPage = _gratingPage + 1 >= _gratingPageCount ? 0 : _gratingPage + 1;
    else _gratingPage = _gratingPage - 1 < 0 ? _gratingPageCount - 1 : _gratingPage - 1;
    SetText(TextPageNumber, PageText());
    RefreshPageItems();
}

void RasterSetView::BtnAutoOnClick() {
    if (!OtherTool::IsBackLoginRegist()) return;
    if (App().prefs) App().prefs->setInt("RasterIsAuto", 1);
    std::vector<std::string> all;
    for (const auto& c : RasterSetManager::GetInstance()->Config().RasterList) all.insert(all.end(), c.RasterName.begin(), c.RasterName.end());
    _gratingConfiguration = all;
    // The distribution includes both bounds, hence size() - 1; the empty check keeps that from
    // wrapping round to a huge unsigned value.
    if (!all.empty())
        GameStatic::RasterCNName = all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(UtilityTool::StashUtility::Generator())];
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

// Stores the selected item's label as UserRaster. The mode flag is not touched, so the saved name
// is used at a course start only while RasterIsAuto is 0.
void RasterSetView::BtnSaveOnClick() {
    if (!OtherTool::IsBackLoginRegist()) return;
    if (!_rasterToggle) return; // nothing listed, nothing to save
    const std::string name = ItemName(_rasterToggle->object());
    GameStatic::RasterCNName = name;
    if (App().prefs) App().prefs->setString("UserRaster", name);
    OtherTool::TipWarning("光栅保存成功！");
}

// Leaves UserRaster as it is, so a grating saved earlier applies again once automatic mode is off.
void RasterSetView::BtnCancelOnClick() {
    if (!OtherTool::IsBackLoginRegist()) return;
    if (App().prefs) App().prefs->setInt("RasterIsAuto", 0);
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

void RasterSetView::OpenGuidance() {
    if (SetActiveRequest* panels = SetActiveRequest::Instance()) panels->OpenObject(GuidancePanel.get());
    if (GuidanceVideo) GuidanceVideo->VideoLoading("光栅设置视频", App().settings.ContentServer + CoursePaths::RasterGuidance);
}

void RasterSetView::CloseObject(lt::SceneObject* go) {
    // The handler takes any panel, so the video is released only when the guidance panel itself
    // closes.
    if (go == GuidancePanel.get() && GuidanceVideo) GuidanceVideo->VideoRelease();
    AccountUi::ClosePanel(go);
}

void RasterSetView::BackHomeBtnOnClick() { AccountUi::OpenScene("HomePage"); }
