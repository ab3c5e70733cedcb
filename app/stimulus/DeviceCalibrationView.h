#pragma once
// The true-size calibration screen (built-in scene "DeviceCalibration"): the parent holds a bank card
// upright against the screen and resizes the card outline until it matches, picks the viewing distance and
// saves. The outline's long side is the calibration's CardUnits.
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <vector>

class DeviceCalibrationView : public lt::Component {
public:
    static inline const std::string SceneName = "DeviceCalibration";
    /// Where the outline starts on a screen never calibrated (a phone about 67 mm wide) and how far it goes.
    static constexpr float DefaultCardUnits = 1380;
    static constexpr float MinCardUnits = 600, MaxCardUnits = 1480;
    static constexpr float DefaultDistanceCm = 40;

    lt::Handle<lt::RectTransform> CardRect;
    lt::Handle<lt::Text> DistanceText;
    lt::Handle<lt::Text> StateText;
    /// The distance choices; each object is named by its distance in centimetres and shows its child
    /// "Selected" while chosen.
    std::vector<lt::Handle<lt::SceneObject>> DistanceChoices;

    float CardUnits = DefaultCardUnits;
    float DistanceCm = DefaultDistanceCm;

    void start() override;
    /// Grows (positive) or shrinks the outline by `units` of its long side.
    void BtnResize(int units);
    void BtnDistance(int centimetres);
    void BtnSave();
    void BtnReset();
    void BtnBack();

    static void describe(lt::TypeBuilder<DeviceCalibrationView>& t);

private:
    void Refresh();
};
