/*
 * Adds the calibration view, the colour view and the settings entry to the engine's type registry,
 * each under its class name.
 */
#include "app/stimulus/StimulusTypes.h"

#include "app/stimulus/DeviceCalibrationView.h"
#include "app/stimulus/StimulusColorsView.h"
#include "app/stimulus/StimulusSettingsEntry.h"
#include "engine/core/Engine.h"

void RegisterStimulusTypes(lt::Engine& engine) {
    auto& t = engine.types();
    t.add<DeviceCalibrationView>("DeviceCalibrationView");
    t.add<StimulusColorsView>("StimulusColorsView");
    t.add<StimulusSettingsEntry>("StimulusSettingsEntry");
}
