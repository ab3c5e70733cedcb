#pragma once
// The spatial frequency a grating reaches the eye with on a calibrated screen, for the grating settings
// screen: the picture's period (RasterPicturePeriod) times the tile scale gives the stripe period in canvas
// units, the calibration turns units into millimetres and the viewing distance into an angle.
#include "app/stimulus/DeviceCalibration.h"

#include <optional>
#include <string>

struct GratingFrequency {
    /// Cycles per degree; a picture switch whose tile scale pulses spans Min..Max, any other has Min == Max.
    float MinCpd = 0;
    float MaxCpd = 0;

    /// The frequency of the grating with Chinese display name `cnName` as the player would show it;
    /// nullopt for a combination, a radial picture or a picture without a period.
    static std::optional<GratingFrequency> For(const std::string& cnName, const DeviceCalibration& calibration);
    /// The text shown beside a grating: "空间频率：2.4 周/度" (or "1.1–9.4 周/度" while pulsing); empty
    /// without a stored calibration or without a single frequency.
    static std::string Label(const std::string& cnName);
    /// The number as shown: one decimal, two below 1.
    static std::string Format(float cpd);
};
