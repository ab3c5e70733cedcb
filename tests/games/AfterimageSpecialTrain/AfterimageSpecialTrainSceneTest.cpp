// The afterimage special drill as shipped, in the headless harness with a fixed seed and real stored
// preferences and voice clips.
#include "tests/games/AfterimageSpecialTrain/AfterimageSpecialTrainFixture.h"

#include <algorithm>
#include <cctype>

namespace afterimagespecialtrain_test {
namespace {

TEST_F(AfterimageSpecialTrainScene, NinePositionsRunNineShownAndNineHiddenPhasesNamedInOrder) {
    GameStatic::GameTrainDifficulty = 0;
    open();
    gm()->OnPlayButtonOnClick();
    h.step();
    // A preset difficulty: the choice panel with the introduction over it.
    EXPECT_TRUE(active("GameCanvas/PanelMain/PanelDifficulty"));
    EXPECT_TRUE(active("GameCanvas/PanelMain/PanelIntro"));
    EXPECT_EQ(prefs->getInt("AfterimageSpecialTrainDiffent", -1), 0);
    gm()->BtnIntroStart();
    h.step();
    ASSERT_TRUE(active("GameCanvas/PanelGame"));
    ASSERT_TRUE(gm()->Grid());
    EXPECT_EQ(gm()->Grid()->childCount(), 9u);
    EXPECT_TRUE(gm()->Grid()->activeSelf());
    ASSERT_EQ(gm()->PlayedClips().front(), "做好准备");
    const double ready = untilPlaying();
    EXPECT_GT(ready, 0.3); // the voice's own length
    const auto shown = pictures();
    for (lt::Sprite* s : shown) EXPECT_TRUE(s);

    const std::string category = gm()->SkinIndex() == 0 ? "动物" : gm()->SkinIndex() == 1 ? "水果" : "方向";
    for (int pos = 1; pos <= 9; ++pos) {
        h.advance(5.0);
        EXPECT_FALSE(gm()->Grid()->activeSelf()) << pos;
        EXPECT_EQ(gm()->Named(), pos);
        h.advance(5.0);
        if (pos < 9) {
            EXPECT_TRUE(gm()->Grid()->activeSelf()) << pos;
        }
        EXPECT_EQ(pictures(), shown); // the pictures stay during the drill
    }
    h.step(3);
    EXPECT_FALSE(gm()->Playing());
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_FALSE(active("GameCanvas/PanelOver/Card/TextOverHistory"));

    // Positions in order, each followed by the category word; a grid-shown sound between.
    std::vector<std::string> numbers;
    const auto& played = gm()->PlayedClips();
    for (std::size_t i = 0; i < played.size(); ++i) {
        const std::string& c = played[i];
        if (!c.empty() && std::isdigit(static_cast<unsigned char>(c[0]))) {
            numbers.push_back(c);
            ASSERT_LT(i + 1, played.size());
            EXPECT_EQ(played[i + 1], category);
        }
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(std::count_if(played.begin(), played.end(), [](const std::string& c) { return c.rfind("Flip", 0) == 0; }), 8);
}

TEST_F(AfterimageSpecialTrainScene, SettingsFreezeThePhaseClockAndTheChoiceSurvivesADirectRestart) {
    GameStatic::GameTrainDifficulty = 3; // no preset: the choice panel alone
    open();
    gm()->OnPlayButtonOnClick();
    h.step();
    EXPECT_TRUE(active("GameCanvas/PanelMain/PanelDifficulty"));
    EXPECT_FALSE(active("GameCanvas/PanelMain/PanelIntro"));
    shell()->BtnChooseDifficulty(2);
    h.step();
    EXPECT_EQ(gm()->PhaseLength(), 3.f);
    EXPECT_EQ(gm()->Grid()->childCount(), 16u);
    untilPlaying();
    h.advance(2.0);
    shell()->BtnSettings();
    h.advance(10);
    EXPECT_TRUE(gm()->Grid()->activeSelf());
    EXPECT_EQ(gm()->Named(), 0);
    shell()->BtnCloseSettings();
    h.advance(1.1);
    EXPECT_FALSE(gm()->Grid()->activeSelf());
    EXPECT_EQ(gm()->Named(), 1);

    // A 16-cell grid: every cell has a picture even from a smaller set.
    for (lt::Sprite* s : pictures()) EXPECT_TRUE(s);

    gm()->LoadScene(false);
    h.step(2);
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
    EXPECT_EQ(gm()->Diff(), 2);
    EXPECT_EQ(gm()->Grid()->childCount(), 16u);
}

} // namespace
} // namespace afterimagespecialtrain_test
