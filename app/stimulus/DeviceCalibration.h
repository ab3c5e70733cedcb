#pragma once
// The device's true-size calibration, kept in the stored preferences: how many canvas units the long side
// of a bank card covers on this screen, and the viewing distance the parent picked. Without a stored
// calibration every size stays as the drill and the grating player compute it.
#include <optional>
#include <string>

struct DeviceCalibration {
    /// Canvas units covered by the card's long side (85.60 mm), the card held upright against the screen.
    float CardUnits = 0;
    /// Viewing distance in centimetres: where the child sits for the gratings (their cycles per degree).
    /// The drill keeps its own distance choice (one, two or three metres) and only takes the scale from here.
    float DistanceCm = 0;

    static inline const std::string CardUnitsKey = "DeviceCalibration_CardUnits";
    static inline const std::string DistanceKey = "DeviceCalibration_DistanceCm";
    /// What a stored value may be; anything outside reads as no calibration (logged).
    static constexpr float MinCardUnits = 300, MaxCardUnits = 4000;
    static constexpr float MinDistanceCm = 10, MaxDistanceCm = 1000;

    /// Millimetres per canvas unit.
    float MillimetresPerUnit() const;
    bool IsValid() const;

    /// The stored calibration; nullopt when none is stored or it is out of range.
    static std::optional<DeviceCalibration> Load();
    /// Stores `c`; false (nothing written) when it is not valid.
    static bool Save(const DeviceCalibration& c);
    /// Forgets the calibration.
    static void Clear();
};
