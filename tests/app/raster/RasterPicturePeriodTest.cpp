/*
 * Checks a table of picture names against the colour period in pixels expected from
 * RasterPicturePeriod::Pixels, with nullopt for names that must give none.
 */
#include "app/training/raster/RasterPicturePeriod.h"

#include <gtest/gtest.h>

namespace {

TEST(RasterPicturePeriod, OneColourCycleAcrossTheBands) {
    const struct {
        const char* name;
        std::optional<float> pixels;
    } cases[] = {
        {"stripe_blackandwhite", 128.f},
        {"horizontalstripe_redandblue", 128.f},
        {"stripe_redandwhiteandblue", 192.f},
        {"checkerboard_redandblack", 128.f},
        {"ring_blackandwhite", 64.f},
        {"oblique_blackandwhite", 128.f / 1.41421356f},
        {"outerglowball_whiteandredandblue", 128.f},
        {"stripe_redandblue_switch", 128.f},
        {"stripe_redandwhiteandblue_switch2", 192.f},
        {"windmill_redandblue", std::nullopt},
        {"spiral_blackandwhite", std::nullopt},
        {"stripe_red", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = RasterPicturePeriod::Pixels(c.name);
        // Presence is compared first, so the dereferences below happen only when both sides hold a
        // value; a mismatch ends the test at that row and prints its name.
        ASSERT_EQ(got.has_value(), c.pixels.has_value()) << c.name;
        if (got) {
            EXPECT_NEAR(*got, *c.pixels, 1e-3f) << c.name;
        }
    }
}

} // namespace
