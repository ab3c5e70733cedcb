// The games' colour coding follows the tuned stimulus colours and is exactly pure without tuning.
#include "app/core/App.h"
#include "app/stimulus/StimulusColors.h"
#include "engine/storage/Preferences.h"
#include "games/common/GameColors.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(GameColors, FollowTheTunedStimulusColours) {
    // Declared before the store, so it is destroyed after it and the database is closed before its
    // folder goes.
    lt::test::TempDir dir;
    auto prefs = lt::Preferences::open(dir.path() / "prefs.db");
    App() = AppServices{};
    // App() gets a raw pointer while the test owns the store, so the services are cleared at the
    // end, before the store is destroyed.
    App().prefs = prefs.get();
    EXPECT_EQ(GameColors::Alternate(0), lt::Color(1, 0, 0, 1));
    EXPECT_EQ(GameColors::Alternate(1), lt::Color(0, 0, 1, 1));

    StimulusColors::SetRed(lt::Color::hex(0xE00800));
    StimulusColors::SetBlue(lt::Color::hex(0x0008EB));
    EXPECT_EQ(GameColors::Red(), lt::Color::hex(0xE00800));
    EXPECT_EQ(GameColors::Alternate(1), lt::Color::hex(0x0008EB));
    // The order within the pair is random, so both are accepted. Red follows the tuning, while
    // green is the engine's own constant.
    const auto [a, b] = GameColors::RandomPair(true);
    EXPECT_TRUE((a == lt::Color::hex(0xE00800) && b == lt::Color::green()) ||
                (b == lt::Color::hex(0xE00800) && a == lt::Color::green()));

    StimulusColors::Reset();
    EXPECT_EQ(GameColors::Red(), lt::Color(1, 0, 0, 1));
    EXPECT_EQ(GameColors::Blue(), lt::Color(0, 0, 1, 1));
    App() = AppServices{};
}

} // namespace
