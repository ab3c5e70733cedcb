// The true-size arithmetic against values worked out by hand, and the drill and grating sizes built on it.
#include "app/hyperopia/QH_Tool.h"
#include "app/stimulus/GratingFrequency.h"
#include "app/stimulus/TrueSizeTool.h"
#include "app/training/raster/RasterAllManager.h"

#include <gtest/gtest.h>

namespace {

// Worked by hand: h = D x tan((1/V)/60 degrees) x 5; side = h / (85.60 mm / card units).
TEST(TrueSizeTool, OptotypeSizes) {
    const struct {
        float distanceCm, acuity, millimetres, cardUnits, units;
    } cases[] = {
        {300, 1.0f, 4.3633f, 1300, 66.265f},  // 3000 mm x tan(1') x 5
        {100, 0.1f, 14.5445f, 1180, 200.50f}, // 1000 mm x tan(10') x 5
        {500, 0.5f, 14.5445f, 856, 145.445f}, // 0.1 mm a unit
        {200, 1.5f, 1.9393f, 1712, 38.785f},  // 2000 mm x tan(0.667') x 5; 0.05 mm a unit
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(TrueSizeTool::OptotypeMillimetres(c.distanceCm, c.acuity), c.millimetres, 5e-4f) << c.distanceCm;
        const float mmPerUnit = TrueSizeTool::MillimetresPerUnit(c.cardUnits);
        EXPECT_NEAR(TrueSizeTool::OptotypeUnits(c.distanceCm, c.acuity, mmPerUnit), c.units, 0.01f) << c.distanceCm;
    }
    EXPECT_EQ(TrueSizeTool::OptotypeUnits(300, 0, 0.1f), 0.f);
    EXPECT_EQ(TrueSizeTool::OptotypeUnits(300, 1, 0), 0.f);
    EXPECT_EQ(TrueSizeTool::MillimetresPerUnit(0), 0.f);
}

TEST(TrueSizeTool, CyclesPerDegree) {
    const float mm = TrueSizeTool::MillimetresPerUnit(856); // 0.1 mm a unit
    // A 1 mm period at 57.3 cm spans 2 atan(0.5 / 573) = 0.1 degree: 10 cycles per degree.
    EXPECT_NEAR(TrueSizeTool::CyclesPerDegree(10, mm, 57.3f), 10.0007f, 1e-3f);
    // A 5.0570 mm period (76.8 units at 1300 units a card) at 40 cm: 1.3805 cycles per degree.
    EXPECT_NEAR(TrueSizeTool::CyclesPerDegree(76.8f, TrueSizeTool::MillimetresPerUnit(1300), 40), 1.3805f, 1e-3f);
    EXPECT_EQ(TrueSizeTool::CyclesPerDegree(0, mm, 40), 0.f);
    EXPECT_EQ(TrueSizeTool::CyclesPerDegree(10, mm, 0), 0.f);
}

TEST(TrueSizeTool, TheDrillKeepsItsScaleUntilCalibrated) {
    QH_Data d;
    d.distanceDropdown = "三米（大）";
    d.planDropdown = "1.0（5.0）";
    EXPECT_NEAR(QH_Tool::GetEyeSizeTexture(d, std::nullopt), 130.f, 0.01f);
    EXPECT_NEAR(QH_Tool::GetEyeSizeTexture(d, TrueSizeTool::MillimetresPerUnit(1300)), 66.265f, 0.01f);
    d.planDropdown = "没有这个等级";
    EXPECT_EQ(QH_Tool::GetEyeSizeTexture(d, TrueSizeTool::MillimetresPerUnit(1300)), 0.f);
}

TEST(GratingFrequency, FromTheCatalogueAtTheCalibratedDistance) {
    RasterAllManager::GetInstance()->InitOldAllRaster(
        "中等黑白条纹,stripe_blackandwhite,0,200\n"
        "超细红蓝条纹,minuteness_stripe_redandblue,2,100\n"
        "粗三色条纹,coarse_stripe_redandwhiteandblue,3,100\n"
        "风车,windmill_redandblue,4,30\n"
        "红蓝切换,pictureswitch_general_stripe_redandblue,7,3");
    const DeviceCalibration cal{1300, 40};
    const struct {
        const char* name;
        std::optional<float> min, max;
    } cases[] = {
        {"中等黑白条纹", 1.3805f, 1.3805f},  // 128 px at tile scale 60: 76.8 units
        {"超细红蓝条纹", 4.1416f, 4.1416f},  // tile scale 20: 25.6 units
        {"粗三色条纹", 0.5523f, 0.5523f},    // three 64 px bands at tile scale 100: 192 units
        {"风车", std::nullopt, std::nullopt}, // radial: no single period
        {"红蓝切换", 0.4873f, 4.1416f},      // 128 px, tile scale pulsing 170..20
        {"黑白光栅组合一", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto f = GratingFrequency::For(c.name, cal);
        ASSERT_EQ(f.has_value(), c.min.has_value()) << c.name;
        if (!f) continue;
        EXPECT_NEAR(f->MinCpd, *c.min, 1e-3f) << c.name;
        EXPECT_NEAR(f->MaxCpd, *c.max, 1e-3f) << c.name;
    }
    EXPECT_EQ(GratingFrequency::Format(1.3805f), "1.4");
    EXPECT_EQ(GratingFrequency::Format(0.4873f), "0.49");
}

} // namespace
