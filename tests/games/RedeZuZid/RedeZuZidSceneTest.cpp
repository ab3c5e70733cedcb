// The title and level scenes as shipped, in the headless harness with injected input and a fixed seed.
#include "tests/games/RedeZuZid/RedeZuZidFixture.h"

namespace RedeZuZid::test {
namespace {

TEST_F(RedeZuZidFixture, LevelShowsItsLabelAndWaitsForTheStroke) {
    openLevel(2);
    EXPECT_EQ(state(), SMPState::DRAWING);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/LevelText"), "第3关");
    EXPECT_FALSE(active("GameCanvas/PanelGame/TopBar/Clock"));
}

} // namespace
} // namespace RedeZuZid::test
