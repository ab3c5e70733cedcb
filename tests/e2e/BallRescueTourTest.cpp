// The ball game through the real program against the reference server, from its course: a signed-in child
// with coins already stored opens the stereo-vision module and the ball course, buys a skin in the carousel
// and starts with it, plays (the stack dragged back and forth) until a spike ends the game, sees the score
// and the best on the over panel, and plays again at once from there.
#include "AppRun.h"
#include "engine/storage/Preferences.h"

using lt::test::AppRun;
using lt::test::signInByCode;

namespace {

const std::string kMenu = "GameCanvas/PanelMain/";
const std::string kSkins = "GameCanvas/SkinPanel/Card/";
const std::string kOver = "GameCanvas/PanelOver/Card/";

/// Swings the stack left and right from low on the screen (below the panels' buttons) for `rounds` rounds.
std::string swings(int rounds) {
    std::string s;
    for (int i = 0; i < rounds; ++i)
        s += "drag 300 2050 " + std::to_string(i % 3 == 2 ? 100 : 520) + " 2050 0.5\n"
             "wait 0.5\n";
    return s;
}

} // namespace

TEST(BallRescueTour, FromTheCourseBuyASkinPlayToALossAndPlayAgainAtOnce) {
    AppRun run("ballrescue");
    {
        // A child who has played before: coins won and level reached, stored as the game stores them. The
        // tenth level's band puts spike clusters on every tier, so a few swings meet one.
        auto prefs = lt::Preferences::open(run.dir / "data" / "prefs.db");
        prefs->setInt("BallRescue_COINS", 250);
        prefs->setInt("BallRescue_CURRENT_LEVEL", 9);
    }
    const int rc = run.play("child", signInByCode("13700137021", true) +
        "press HomeTypeChoice.ButChoice\n"
        "wait 2\n"
        "press HomePageView.BtnTrainModule\n"
        "wait 3\n"
        "click TrainModule/Modules/Module3\n"
        "wait 3\n"
        "expect-scene CourseModule\n"
        "click CourseModuleCtr/TrainingPanel/CourseList/BallRescue/UnlockState/Start\n"
        "wait 6\n"
        "expect-scene BallRescue\n"
        "expect HotUpdateCtr/Canvas/Gaming/Training active\n"
        "expect GameCanvas/PanelMain active\n"
        "expect-text " + kMenu + "Best 历史最佳: 0\n"
        "expect-text " + kMenu + "Coins/Text 250\n"
        "shot " + run.shot("menu") + "\n"
        // The carousel: the next skin is locked and 250 coins buy it.
        "press BallRescueSkinView.BtnOpen\n"
        "wait 0.3\n"
        "expect GameCanvas/SkinPanel active\n"
        "drag 700 1300 400 1300 0.3\n"
        "wait 0.6\n"
        "expect " + kSkins + "Items/Item1/Image active\n"
        "expect " + kSkins + "BtnBuy active\n"
        "expect " + kSkins + "BtnStart inactive\n"
        "press BallRescueSkinView.BtnBuy\n"
        "wait 0.3\n"
        "expect " + kSkins + "Items/Item1/Image inactive\n"
        "expect " + kSkins + "BtnBuy inactive\n"
        "expect-text " + kSkins + "Coins/Text 50\n"
        "expect-text GameCanvas/PanelGame/Coins/Text 50\n"
        "shot " + run.shot("skins") + "\n"
        "press BallRescueSkinView.BtnStart\n"
        "wait 0.5\n"
        "expect GameCanvas/SkinPanel inactive\n"
        "expect GameCanvas/PanelGame active\n"
        "expect-text GameCanvas/PanelGame/Info/Current/Text 10\n"
        "wait 1\n"
        "shot " + run.shot("play") + "\n" +
        swings(3) +
        "expect GameCanvas/PanelOver active\n"
        "expect-text " + kOver + "TextOverScore 1\n"
        "expect-text " + kOver + "TextOverHistory 历史最佳: 1\n"
        "shot " + run.shot("over") + "\n"
        // Again: the same level at once, without the menu, from score 0.
        "press BallRescueGameView.OnbtnRestartClick false\n"
        "wait 0.4\n"
        "expect-scene BallRescue\n"
        "expect GameCanvas/PanelOver inactive\n"
        "expect GameCanvas/PanelMain inactive\n"
        "expect GameCanvas/PanelGame active\n"
        "expect-text GameCanvas/PanelGame/Score 0\n"
        "expect-text GameCanvas/PanelGame/Info/Current/Text 10\n"
        "expect-text GameCanvas/PanelGame/Coins/Text 50\n"
        "expect-text " + kMenu + "Best 历史最佳: 1\n"
        "shot " + run.shot("again") + "\n",
        {"--seed", "3"});
    ASSERT_EQ(rc, 0) << run.log();
    // What the game stored: the skin bought and chosen, its price paid, the best, the level kept by a loss.
    auto prefs = lt::Preferences::open(run.dir / "data" / "prefs.db");
    EXPECT_EQ(prefs->getString("BallRescue_LOCKED1"), "false");
    EXPECT_EQ(prefs->getInt("BallRescue_CURRENT_CAR"), 1);
    EXPECT_EQ(prefs->getInt("BallRescue_COINS"), 50);
    EXPECT_EQ(prefs->getInt("BallRescue_SCORE"), 1);
    EXPECT_EQ(prefs->getInt("BallRescue_CURRENT_LEVEL"), 9);
}
