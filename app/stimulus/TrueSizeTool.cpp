/*
 * Converts between card length, millimetres, canvas units and visual angle, giving 0 where a
 * divisor is not positive.
 */
#include "app/stimulus/TrueSizeTool.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

float TrueSizeTool::MillimetresPerUnit(float cardLongUnits) {
    // A card of 1380 units gives about 0.062 mm per unit.
    return cardLongUnits > 0.f ? CardLongMm / cardLongUnits : 0.f;
}

float TrueSizeTool::OptotypeMillimetres(float distanceCm, float acuity) {
    // Written as a negation so that NaN is caught as well.
    if (!(acuity > 0.f)) return 0.f;
    const double a = (1.0 / acuity) / 60.0 * kPi / 180.0; // minimum angle of resolution, radians
    // The factor 5 is the optotype's height in resolution angles, and 10 turns centimetres into
    // millimetres: acuity 1.0 from 100 cm gives about 1.45 mm.
    return float(distanceCm * std::tan(a) * 5.0 * 10.0);
}

float TrueSizeTool::OptotypeUnits(float distanceCm, float acuity, float mmPerUnit) {
    if (!(mmPerUnit > 0.f)) return 0.f;
    return OptotypeMillimetres(distanceCm, acuity) / mmPerUnit;
}

float TrueSizeTool::CyclesPerDegree(float periodUnits, float mmPerUnit, float distanceCm) {
    const double periodMm = double(periodUnits) * mmPerUnit;
    const double distanceMm = double(distanceCm) * 10.0;
    if (!(periodMm > 0.0) || !(distanceMm > 0.0)) return 0.f;
    const double degrees = 2.0 * std::atan(periodMm / 2.0 / distanceMm) * 180.0 / kPi;
    return float(1.0 / degrees);
}
