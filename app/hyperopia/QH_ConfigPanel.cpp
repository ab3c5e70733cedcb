/*
 * Turns the dropdown choices of the configuration screen into a drill. The confirm handler checks
 * the level range, copies the shown captions into a first record, collects the levels between both
 * ends, shows the drill panel and then starts it. A reversed range only brings up the tip for a
 * moment.
 */
#include "app/hyperopia/QH_ConfigPanel.h"

#include "app/core/SetActiveRequest.h"
#include "app/hyperopia/QH_DrillPanel.h"
#include "app/packages/AssetPackageRequest.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Dropdown.h"

namespace {

// Gives an empty caption for a missing dropdown or a selection outside the options, so the record
// can still be filled.
std::string shown(const lt::Handle<lt::Dropdown>& d) {
    if (!d) return {};
    const int v = d->value();
    return v >= 0 && v < int(d->options.size()) ? d->options[std::size_t(v)].text : std::string();
}

} // namespace

void QH_ConfigPanel::describe(lt::TypeBuilder<QH_ConfigPanel>& t) {
    t.field("VersionDropdown", &QH_ConfigPanel::VersionDropdown)
        .field("DistanceDropdown", &QH_ConfigPanel::DistanceDropdown)
        .field("StartPlanDropdown", &QH_ConfigPanel::StartPlanDropdown)
        .field("EndPlanDropdown", &QH_ConfigPanel::EndPlanDropdown)
        .field("EyeDropdown", &QH_ConfigPanel::EyeDropdown)
        .field("EyeDistanceDropdown", &QH_ConfigPanel::EyeDistanceDropdown)
        .field("Text_Tip", &QH_ConfigPanel::Text_Tip)
        .field("DrillPanel", &QH_ConfigPanel::DrillPanel);
    t.method("But_Affirm", &QH_ConfigPanel::But_Affirm)
        .method("BackHomeBtnOnClick", &QH_ConfigPanel::BackHomeBtnOnClick)
        .method("OpenObject", &QH_ConfigPanel::OpenObject)
        .method("CloseObject", &QH_ConfigPanel::CloseObject);
}

void QH_ConfigPanel::start() {
    if (Text_Tip) Text_Tip->setActive(false);
}

void QH_ConfigPanel::But_Affirm() {
    if (!StartPlanDropdown || !EndPlanDropdown || !DrillPanel) return;
    const int start = StartPlanDropdown->value();
    // The end list is reversed, so its position is mirrored into start order: with 10 options,
    // value 0 becomes 9 and value 9 becomes 0. Equal ends pass the check below and give a drill of
    // one level.
    const int end = int(EndPlanDropdown->options.size()) - 1 - EndPlanDropdown->value();
    if (start > end) {
        engine().startCoroutine(*this, Warning());
        return;
    }
    QH_Data first;
    first.versionDropdown = shown(VersionDropdown);
    first.distanceDropdown = shown(DistanceDropdown);
    first.planDropdown = shown(StartPlanDropdown);
    first.eyeDropdown = shown(EyeDropdown);
    first.eyeDistanceDropdown = shown(EyeDistanceDropdown);
    // A placeholder: StartGameTran writes the real time before it stores the record.
    first.dateTime = "录入时间出错";
    std::vector<std::string> levels;
    // The second bound keeps the index inside the start options when the end list is longer.
    for (int i = start; i <= end && i < int(StartPlanDropdown->options.size()); ++i)
        levels.push_back(StartPlanDropdown->options[std::size_t(i)].text);
    // The drill panel empties its records when it shows, so it is shown before the drill starts.
    OpenObject(&DrillPanel->object());
    DrillPanel->StartGameTran(VersionDropdown ? VersionDropdown->value() : 0, std::move(first), std::move(levels));
}

lt::Task<> QH_ConfigPanel::Warning() {
    // While the tip is showing, further presses leave its second running instead of starting
    // another.
    if (!Text_Tip || Text_Tip->activeSelf()) co_return;
    Text_Tip->setActive(true);
    co_await lt::waitSeconds(1.0);
    // Checked again because the tip may have been destroyed during the wait.
    if (Text_Tip) Text_Tip->setActive(false);
}

void QH_ConfigPanel::BackHomeBtnOnClick() {
    if (AssetPackageRequest* request = AssetPackageRequest::Instance()) request->UpdatePackage("HomePage", nullptr);
}

void QH_ConfigPanel::OpenObject(lt::SceneObject* go) {
    if (!go) return;
    if (SetActiveRequest* stack = SetActiveRequest::Instance()) stack->OpenObject(go);
    else go->setActive(true);
}

void QH_ConfigPanel::CloseObject(lt::SceneObject* go) {
    if (!go) return;
    if (SetActiveRequest* stack = SetActiveRequest::Instance()) stack->CloseObject(go);
    else go->setActive(false);
}
