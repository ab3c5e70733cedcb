// The calibration and the stimulus colours on real preferences: defaults, round trips, resets and stored
// values that do not read.
#include "app/core/App.h"
#include "app/stimulus/DeviceCalibration.h"
#include "app/stimulus/StimulusColors.h"
#include "app/stimulus/StimulusColorsView.h"
#include "engine/storage/Preferences.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Tests DeviceCalibration and StimulusColors, which find their preferences through the global
// App(), and the way StimulusColorsView turns a level and a shade into a colour and back. The
// fixture points App() at a preferences file in a temporary folder for each test and clears it
// afterwards. Calling reopen() between a write and a read proves that the value was stored.
class StimulusStores : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = lt::Preferences::open(dir.path() / "prefs.db");
        // Starting from empty services drops whatever an earlier test left in the global. App()
        // only borrows the preferences; the fixture owns them.
        App() = AppServices{};
        App().prefs = prefs.get();
    }
    // Runs before the fixture's members are destroyed, so the global never points at preferences
    // that are gone.
    void TearDown() override { App() = AppServices{}; }
    /// The stores as the next start of the application reads them.
    void reopen() {
        // The old connection closes before the file is opened again, and the borrowed pointer has
        // to be set anew because its object was just destroyed.
        prefs.reset();
        prefs = lt::Preferences::open(dir.path() / "prefs.db");
        App().prefs = prefs.get();
    }
    // Declared before prefs because members are destroyed in reverse order: the preferences close
    // first, then the folder goes.
    lt::test::TempDir dir;
    std::unique_ptr<lt::Preferences> prefs;
};

TEST_F(StimulusStores, CalibrationIsKeptAndForgotten) {
    EXPECT_FALSE(DeviceCalibration::Load());
    ASSERT_TRUE(DeviceCalibration::Save({1180, 50}));
    reopen();
    const auto c = DeviceCalibration::Load();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->CardUnits, 1180.f);
    EXPECT_EQ(c->DistanceCm, 50.f);
    EXPECT_NEAR(c->MillimetresPerUnit(), 85.60f / 1180.f, 1e-7f);
    DeviceCalibration::Clear();
    EXPECT_FALSE(DeviceCalibration::Load());
}

TEST_F(StimulusStores, CalibrationOutOfRangeReadsAsNone) {
    EXPECT_FALSE(DeviceCalibration::Save({0, 50}));
    EXPECT_FALSE(DeviceCalibration::Save({1180, 0}));
    // The second Save had a valid card size, so this also catches a size written before the
    // distance was checked.
    EXPECT_FALSE(prefs->hasKey(DeviceCalibration::CardUnitsKey));
    prefs->setFloat(DeviceCalibration::CardUnitsKey, 5); // written by something else: not a card
    prefs->setFloat(DeviceCalibration::DistanceKey, 40);
    EXPECT_FALSE(DeviceCalibration::Load());
    prefs->setFloat(DeviceCalibration::CardUnitsKey, 1200);
    prefs->deleteKey(DeviceCalibration::DistanceKey);
    EXPECT_FALSE(DeviceCalibration::Load());
}

TEST_F(StimulusStores, ColoursArePureUntilTunedAndAfterReset) {
    EXPECT_EQ(StimulusColors::Red(), lt::Color(1, 0, 0, 1));
    EXPECT_EQ(StimulusColors::Blue(), lt::Color(0, 0, 1, 1));
    EXPECT_EQ(StimulusColors::Green(), lt::Color(0, 1, 0, 1));
    EXPECT_FALSE(StimulusColors::IsTuned());

    StimulusColors::SetRed({0.88f, 0.03f, 0, 1});
    reopen();
    EXPECT_TRUE(StimulusColors::IsTuned());
    // Channels are rounded to bytes: 0.88 x 255 = 224.4 gives E0, and 0.03 x 255 = 7.65 gives 08.
    EXPECT_EQ(StimulusColors::ToHex(StimulusColors::Red()), "#E00800");
    EXPECT_EQ(StimulusColors::Blue(), lt::Color(0, 0, 1, 1));

    // Tuning back to the pure colour is no tuning at all.
    StimulusColors::SetRed(lt::Color::red());
    EXPECT_FALSE(prefs->hasKey(StimulusColors::RedKey));
    EXPECT_FALSE(StimulusColors::IsTuned());

    StimulusColors::SetBlue({0, 0.03f, 0.92f, 1});
    StimulusColors::Reset();
    EXPECT_FALSE(StimulusColors::IsTuned());
    EXPECT_EQ(StimulusColors::Blue(), lt::Color(0, 0, 1, 1));
}

TEST_F(StimulusStores, ColourTextThatDoesNotReadIsPure) {
    for (const char* bad : {"", "red", "#12345", "#GG0000", "E00800", "#E008001"}) {
        prefs->setString(StimulusColors::RedKey, bad);
        EXPECT_EQ(StimulusColors::Red(), lt::Color::red()) << bad;
        // The key exists here, so its presence alone must not count as tuned.
        EXPECT_FALSE(StimulusColors::IsTuned()) << bad;
    }
    EXPECT_EQ(StimulusColors::FromHex("#e00800"), lt::Color::hex(0xE00800));
}

TEST(StimulusColorsView, BrightnessAndShadeMakeAndReadTheColour) {
    // The level is the main channel in percent. A positive shade goes into green, a negative one
    // into the opposite colour: 70 and -9 make a red of 0.7 with 0.09 blue.
    const struct {
        int level, shade;
        lt::Color red, blue;
    } cases[] = {
        {100, 0, {1, 0, 0, 1}, {0, 0, 1, 1}},
        {88, 6, {0.88f, 0.06f, 0, 1}, {0, 0.06f, 0.88f, 1}},
        {70, -9, {0.7f, 0, 0.09f, 1}, {0.09f, 0, 0.7f, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StimulusColorsView::MakeRed(c.level, c.shade), c.red) << c.level << " " << c.shade;
        EXPECT_EQ(StimulusColorsView::MakeBlue(c.level, c.shade), c.blue) << c.level << " " << c.shade;
        int level = 0, shade = 0;
        StimulusColorsView::ReadRed(c.red, level, shade);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(shade, c.shade);
        StimulusColorsView::ReadBlue(c.blue, level, shade);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(shade, c.shade);
    }
}

} // namespace
