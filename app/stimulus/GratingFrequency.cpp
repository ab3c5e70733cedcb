/*
 * Turns a grating's display name into the cycles per degree seen on a calibrated screen. For looks
 * the name up in the raster catalogue, parses the picture name and tile scale, finds the period in
 * pixels and hands it to TrueSizeTool. Label runs this with the stored calibration and formats the
 * result; where a step has no answer, For gives nullopt and Label an empty text.
 */
#include "app/stimulus/GratingFrequency.h"

#include "app/stimulus/TrueSizeTool.h"
#include "app/training/raster/RasterAllManager.h"
#include "app/training/raster/RasterCNNames.h"
#include "app/training/raster/RasterManager.h"
#include "app/training/raster/RasterPicturePeriod.h"

#include <cstdio>

namespace {
// The tile scale of a pulsing picture switch runs between these (TypeRunRaster).
constexpr float kPulseMinScale = 20, kPulseMaxScale = 170;
// Grating pictures are sprites of 100 pixels per unit: a tile scale of 100 draws them pixel for unit.
constexpr float kPicturePixelsPerUnit = 100;
} // namespace

std::optional<GratingFrequency> GratingFrequency::For(const std::string& cnName, const DeviceCalibration& c) {
    // The catalogue is ensured last, so empty and combination names do not touch it, yet it is
    // ready before the lookup below.
    if (cnName.empty() || RasterCNNames::IsCombination(cnName) || !RasterManager::EnsureCatalogue()) return std::nullopt;
    RasterAllManager* catalogue = RasterAllManager::GetInstance();
    const RasterPictureName parsed = catalogue->ParsePictureName(OldRaster::FromReceiveData(catalogue->FindCNNameRaster(cnName)));
    if (parsed.Layer == RasterLayer::None) return std::nullopt;
    const std::optional<float> pixels = RasterPicturePeriod::Pixels(parsed.PictureName);
    if (!pixels) return std::nullopt;
    const float mmPerUnit = c.MillimetresPerUnit();
    // A period of 50 pixels at tile scale 40 covers 20 units. With a card of 1380 units that is
    // about 1.24 mm, or some 5.6 cycles per degree from 40 cm.
    auto cpdAt = [&](float tileScale) {
        return TrueSizeTool::CyclesPerDegree(*pixels * tileScale / kPicturePixelsPerUnit, mmPerUnit, c.DistanceCm);
    };
    if (parsed.TileScale) {
        const float cpd = cpdAt(*parsed.TileScale);
        return GratingFrequency{cpd, cpd};
    }
    // Larger tiles are coarser: the largest scale gives the lowest frequency.
    return GratingFrequency{cpdAt(kPulseMaxScale), cpdAt(kPulseMinScale)};
}

std::string GratingFrequency::Format(float cpd) {
    char buf[32];
    // The limit is tested before rounding, so 0.999 prints as "1.00" while 1.0 prints as "1.0".
    std::snprintf(buf, sizeof buf, cpd < 1.f ? "%.2f" : "%.1f", double(cpd));
    return buf;
}

std::string GratingFrequency::Label(const std::string& cnName) {
    const std::optional<DeviceCalibration> c = DeviceCalibration::Load();
    if (!c) return {};
    const std::optional<GratingFrequency> f = For(cnName, *c);
    if (!f) return {};
    // The ends are compared as shown text, so 2.41 and 2.44 give a single "2.4", not a range of
    // equal numbers.
    const std::string value = Format(f->MinCpd) == Format(f->MaxCpd) ? Format(f->MinCpd)
                                                                      : Format(f->MinCpd) + "–" + Format(f->MaxCpd);
    return "空间频率：" + value + " 周/度";
}
