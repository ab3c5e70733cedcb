// Every shipped level replayed headless with a fixed seed: its own solution stroke wins it, and a tap
// alone (a dot dropped far from the dogs) loses it.
#include "tests/games/RedeZuZid/RedeZuZidFixture.h"

#include "engine/assets/AssetBundle.h"
#include "games/RedeZuZid/SMPLevelData.h"

namespace RedeZuZid::test {
namespace {

class RedeZuZidReplay : public RedeZuZidFixture {
protected:
    std::vector<SMPLevelData> levels() {
        lt::TextAssetPtr t = bundle->loadText("Levels");
        std::string error;
        auto out = t ? ParseLevels(t->text, &error) : std::vector<SMPLevelData>{};
        EXPECT_TRUE(error.empty()) << error;
        return out;
    }
};

TEST_F(RedeZuZidReplay, EveryLevelIsWonByItsStrokeAndLostByATap) {
    const auto all = levels();
    ASSERT_EQ(all.size(), 90u);
    std::vector<int> notWon, notLost;
    for (int i = 0; i < int(all.size()); ++i) {
        const SMPLevelData& d = all[std::size_t(i)];
        ASSERT_GE(d.solution.size(), 3u) << "level " << i + 1;
        GameRandom::Seed(1000 + std::uint64_t(i));
        openLevel(i);
        ASSERT_EQ(game()->levelIndex, i);
        stroke(d.solution);
        EXPECT_TRUE(draw()->Line()) << "level " << i + 1 << ": the stroke made no line";
        playOut(d.time + 4);
        if (!(ui()->ResultShown() && ui()->Won())) notWon.push_back(i + 1);

        GameRandom::Seed(2000 + std::uint64_t(i));
        openLevel(i);
        h.tap(screenOf({0, 9.f, 0}));
        playOut(d.time + 4);
        if (!(ui()->ResultShown() && !ui()->Won())) notLost.push_back(i + 1);
    }
    EXPECT_TRUE(notWon.empty()) << ::testing::PrintToString(notWon);
    EXPECT_TRUE(notLost.empty()) << ::testing::PrintToString(notLost);
}

} // namespace
} // namespace RedeZuZid::test
