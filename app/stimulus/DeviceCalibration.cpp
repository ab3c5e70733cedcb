/*
 * Keeps the screen calibration as two float preferences and holds it to the same ranges both ways.
 * Save writes only a valid pair, and Load gives a pair back only when both keys exist and their
 * values pass IsValid.
 */
#include "app/stimulus/DeviceCalibration.h"

#include "app/core/App.h"
#include "app/stimulus/TrueSizeTool.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

float DeviceCalibration::MillimetresPerUnit() const { return TrueSizeTool::MillimetresPerUnit(CardUnits); }

bool DeviceCalibration::IsValid() const {
    // Both ends of each range are allowed. A NaN fails every comparison, so it counts as invalid
    // too.
    return CardUnits >= MinCardUnits && CardUnits <= MaxCardUnits && DistanceCm >= MinDistanceCm &&
           DistanceCm <= MaxDistanceCm;
}

std::optional<DeviceCalibration> DeviceCalibration::Load() {
    lt::Preferences* prefs = App().prefs;
    // One key without the other counts as no calibration and is not logged.
    if (!prefs || !prefs->hasKey(CardUnitsKey) || !prefs->hasKey(DistanceKey)) return std::nullopt;
    DeviceCalibration c{prefs->getFloat(CardUnitsKey), prefs->getFloat(DistanceKey)};
    if (!c.IsValid()) {
        lt::logger().warning("屏幕校准数据无效，按未校准处理");
        return std::nullopt;
    }
    return c;
}

bool DeviceCalibration::Save(const DeviceCalibration& c) {
    lt::Preferences* prefs = App().prefs;
    if (!prefs || !c.IsValid()) return false;
    prefs->setFloat(CardUnitsKey, c.CardUnits);
    prefs->setFloat(DistanceKey, c.DistanceCm);
    return true;
}

void DeviceCalibration::Clear() {
    if (lt::Preferences* prefs = App().prefs) {
        prefs->deleteKey(CardUnitsKey);
        prefs->deleteKey(DistanceKey);
    }
}
