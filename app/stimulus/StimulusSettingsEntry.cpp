#include "app/stimulus/StimulusSettingsEntry.h"

#include "app/core/ScenesUtility.h"
#include "app/stimulus/DeviceCalibrationView.h"
#include "app/stimulus/StimulusColorsView.h"

void StimulusSettingsEntry::describe(lt::TypeBuilder<StimulusSettingsEntry>& t) {
    t.method("BtnOpenCalibration", &StimulusSettingsEntry::BtnOpenCalibration)
        .method("BtnOpenColors", &StimulusSettingsEntry::BtnOpenColors);
}

// Built into the application: calibration belongs to the device, not to a downloaded package.
void StimulusSettingsEntry::BtnOpenCalibration() { UtilityTool::ScenesUtility::LoadScene(DeviceCalibrationView::SceneName, false); }
void StimulusSettingsEntry::BtnOpenColors() { UtilityTool::ScenesUtility::LoadScene(StimulusColorsView::SceneName, false); }
