// The evasive-vegetable game's pure rules: variants by scene name, the countdown table, a tap's step.
#include "games/VeruzidIzerorado/VeruzidIzeroradoRules.h"

#include <gtest/gtest.h>

namespace VeruzidIzerorado {
namespace {

TEST(VeruzidIzeroradoRules, VariantsAreChosenBySceneNameInTableOrder) {
    struct Case {
        const char* scene;
        const char* bestKey; // nullptr: no variant
        Colouring colours;
    };
    const Case cases[] = {
        {"VeruzidIzerorado", "VeruzidIzeroradoHighScore", Colouring::None},
        {"VarararaDivari", "VarararaDivariHighScore", Colouring::BlueOrRed},
        {"RiviradOvidaVura", "RiviradOvidaVuraHighScore", Colouring::RedOrGreen},
        // Keys follow the first row matched; the colouring tests the red/blue name first.
        {"VeruzidIzeroradoVarararaDivari", "VeruzidIzeroradoHighScore", Colouring::BlueOrRed},
        {"RiviradOvidaVura_VarararaDivari", "VarararaDivariHighScore", Colouring::BlueOrRed},
        {"FuseCompound", nullptr, Colouring::None},
    };
    for (const Case& c : cases) {
        const auto v = Rules::VariantFor(c.scene);
        EXPECT_EQ(Rules::ColouringFor(c.scene), c.colours) << c.scene;
        if (!c.bestKey) {
            EXPECT_FALSE(v) << c.scene;
            continue;
        }
        ASSERT_TRUE(v) << c.scene;
        EXPECT_EQ(v->HighScoreKey, c.bestKey);
        const std::string prefix = std::string(c.bestKey).substr(0, std::string(c.bestKey).size() - 9);
        EXPECT_EQ(v->DifficultyKey, prefix + "DifficultyLevel");
        EXPECT_EQ(v->AudioKey, prefix + "Audio");
    }
}

TEST(VeruzidIzeroradoRules, ColourRangesNeverReachTheOtherVariantsColour) {
    EXPECT_EQ(Rules::ColourAt(0), lt::Color(0, 0, 1, 1));
    EXPECT_EQ(Rules::ColourAt(1), lt::Color(1, 0, 0, 1));
    EXPECT_EQ(Rules::ColourAt(2), lt::Color(0, 1, 0, 1));
    EXPECT_EQ(Rules::ColourRange(Colouring::BlueOrRed), std::make_pair(0, 2)); // blue, red: never green
    EXPECT_EQ(Rules::ColourRange(Colouring::RedOrGreen), std::make_pair(1, 3)); // red, green: never blue
    EXPECT_EQ(Rules::ColourRange(Colouring::None).first, Rules::ColourRange(Colouring::None).second);
}

TEST(VeruzidIzeroradoRules, CountdownByDifficultyTakesTheNearestEntryOutsideTheTable) {
    const std::pair<int, float> cases[] = {{0, 10.8f}, {1, 6.8f}, {2, 3.8f}, {-1, 10.8f}, {3, 3.8f}, {99, 3.8f}};
    for (auto [level, seconds] : cases) EXPECT_FLOAT_EQ(Rules::WaitTime(level), seconds) << level;
}

TEST(VeruzidIzeroradoRules, ATapStepsOneColumnAndStopsAtTheEdges) {
    struct Case {
        int current, columns;
        bool right;
        int expected;
    };
    const Case cases[] = {{0, 5, true, 1}, {4, 5, true, 4}, {4, 5, false, 3}, {0, 5, false, 0}, {2, 10, false, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Rules::Step(c.current, c.columns, c.right), c.expected) << c.current << "/" << c.columns;
}

TEST(VeruzidIzeroradoRules, RowLayoutAndFrameRateIndependentMotion) {
    // Five columns across -5..5: centres at -4, -2, 0, 2, 4.
    EXPECT_FLOAT_EQ(Rules::ColumnWidth(5, 5), 2);
    EXPECT_FLOAT_EQ(Rules::ColumnX(5, 5, 0), -4);
    EXPECT_FLOAT_EQ(Rules::ColumnX(5, 5, 4), 4);
    // A block rests on its pillar; the safe one 1.5 higher.
    EXPECT_FLOAT_EQ(Rules::BlockRestY(-7, 6, 14, false), -7 + 3 + 7);
    EXPECT_FLOAT_EQ(Rules::BlockRestY(-7, 6, 14, true), -7 + 3 + 7 + 1.5f);
    // A second of motion ends in the same place at 30 and 120 frames per second as at 60.
    auto run = [](int fps) {
        float y = 0;
        for (int i = 0; i < fps; ++i) y = Rules::Approach(y, 12, 0.12f, 1.f / float(fps));
        return y;
    };
    EXPECT_NEAR(run(30), run(60), 1e-3f);
    EXPECT_NEAR(run(120), run(60), 1e-3f);
    EXPECT_NEAR(Rules::Approach(0, 12, 0.12f, 1.f / 60.f), 12 * 0.12f, 1e-4f);
    EXPECT_FLOAT_EQ(Rules::Approach(3, 12, 7.f, 0.016f), 12); // the fraction is clamped to 1
}

} // namespace
} // namespace VeruzidIzerorado
