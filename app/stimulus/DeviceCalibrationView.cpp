/*
 * Edits a working copy of the card length and viewing distance. The resize and distance buttons
 * change only that copy, BtnSave writes it to the preferences, and BtnReset clears them and
 * returns the copy to its defaults. Each of these ends in Refresh, which redraws from the copy and
 * reads the stored pair again to tell whether the two differ.
 */
#include "app/stimulus/DeviceCalibrationView.h"

#include "app/account/AccountUi.h"
#include "app/stimulus/DeviceCalibration.h"
#include "app/stimulus/TrueSizeTool.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

void DeviceCalibrationView::describe(lt::TypeBuilder<DeviceCalibrationView>& t) {
    t.field("CardRect", &DeviceCalibrationView::CardRect)
        .field("DistanceText", &DeviceCalibrationView::DistanceText)
        .field("StateText", &DeviceCalibrationView::StateText)
        .field("DistanceChoices", &DeviceCalibrationView::DistanceChoices);
    t.method("BtnResize", &DeviceCalibrationView::BtnResize)
        .method("BtnDistance", &DeviceCalibrationView::BtnDistance)
        .method("BtnSave", &DeviceCalibrationView::BtnSave)
        .method("BtnReset", &DeviceCalibrationView::BtnReset)
        .method("BtnBack", &DeviceCalibrationView::BtnBack);
}

void DeviceCalibrationView::start() {
    if (auto c = DeviceCalibration::Load()) {
        // The outline's range (600 to 1480) is narrower than the stored one (300 to 4000). A
        // stored 2000 therefore shows as 1480, and Refresh reports it as a change not yet saved.
        CardUnits = std::clamp(c->CardUnits, MinCardUnits, MaxCardUnits);
        DistanceCm = c->DistanceCm;
    }
    Refresh();
}

void DeviceCalibrationView::BtnResize(int units) {
    CardUnits = std::clamp(CardUnits + float(units), MinCardUnits, MaxCardUnits);
    Refresh();
}

void DeviceCalibrationView::BtnDistance(int centimetres) {
    // A distance out of range is dropped before the copy changes, so the buttons cannot set one
    // that Save would refuse.
    if (float(centimetres) < DeviceCalibration::MinDistanceCm || float(centimetres) > DeviceCalibration::MaxDistanceCm) return;
    DistanceCm = float(centimetres);
    Refresh();
}

void DeviceCalibrationView::BtnSave() {
    if (!DeviceCalibration::Save({CardUnits, DistanceCm})) return;
    AccountUi::Tip("校准已保存！\n视力图和光栅将按真实尺寸显示");
    Refresh();
}

void DeviceCalibrationView::BtnReset() {
    DeviceCalibration::Clear();
    CardUnits = DefaultCardUnits;
    DistanceCm = DefaultDistanceCm;
    AccountUi::Tip("已恢复默认尺寸");
    Refresh();
}

void DeviceCalibrationView::BtnBack() { AccountUi::OpenScene("MineCenter"); }

void DeviceCalibrationView::Refresh() {
    // The long side is vertical and the short side follows the card's proportions: 1380 units high
    // gives 1380 x 53.98 / 85.60, rounded to 870 wide.
    if (lt::RectTransform* r = CardRect.get())
        r->sizeDelta = {std::round(CardUnits * TrueSizeTool::CardShortMm / TrueSizeTool::CardLongMm), CardUnits};
    if (lt::Text* t = DistanceText.get()) t->text = "观看距离：" + std::to_string(int(DistanceCm)) + " 厘米";
    for (auto& choice : DistanceChoices) {
        lt::SceneObject* o = choice.get();
        if (!o) continue;
        // A choice is matched by its object name, written as whole centimetres without a unit:
        // "40" is marked for 40 cm.
        if (lt::SceneObject* mark = o->find("Selected")) mark->setActive(o->name() == std::to_string(int(DistanceCm)));
    }
    if (lt::Text* t = StateText.get()) {
        const auto stored = DeviceCalibration::Load();
        t->text = stored && stored->CardUnits == CardUnits && stored->DistanceCm == DistanceCm
                      ? "已校准：视力图和光栅按真实尺寸显示"
                      : stored ? "有改动，按“保存”后生效" : "未校准：视力图和光栅按标准尺寸显示";
    }
}
