#pragma once
// The way into the two device screens from the profile centre: a component on the buttons that open the
// built-in scenes "DeviceCalibration" and "StimulusColors".
#include "engine/core/Engine.h"

class StimulusSettingsEntry : public lt::Component {
public:
    void BtnOpenCalibration();
    void BtnOpenColors();

    static void describe(lt::TypeBuilder<StimulusSettingsEntry>& t);
};
