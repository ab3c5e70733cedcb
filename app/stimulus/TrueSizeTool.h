#pragma once
// The arithmetic of true-size stimuli: how many millimetres a canvas unit covers once the screen has been
// matched to a bank card (ISO/IEC 7810 ID-1, 85.60 x 53.98 mm), how large an optotype must be drawn to
// subtend its visual angle, and at how many cycles per degree a grating's stripes reach the eye.
// Stateless; distances are in centimetres as the drill's tables give them.
#include <optional>

class TrueSizeTool {
public:
    TrueSizeTool() = delete;

    static constexpr float CardLongMm = 85.60f;
    static constexpr float CardShortMm = 53.98f;

    /// Millimetres per canvas unit when the card's long side covers `cardLongUnits` units.
    static float MillimetresPerUnit(float cardLongUnits);
    /// Height of the drill's optotype in millimetres: five times the minimum angle of resolution of
    /// `acuity` (decimal), seen from `distanceCm` — the drill's own formula, D x tan(a) x 5.
    static float OptotypeMillimetres(float distanceCm, float acuity);
    /// The optotype's side in canvas units on a calibrated screen; 0 for an acuity that is not positive.
    static float OptotypeUnits(float distanceCm, float acuity, float mmPerUnit);
    /// Cycles per degree of a pattern whose period is `periodUnits` canvas units, seen from `distanceCm`:
    /// 1 / (2 atan(period / 2 / distance)) with the angle in degrees.
    static float CyclesPerDegree(float periodUnits, float mmPerUnit, float distanceCm);
};
