// The find-the-twin scene as shipped, in the headless harness with injected taps, a fixed seed and real
// stored preferences.
#include "tests/games/DurizUved/DurizUvedFixture.h"

#include "engine/anim/TweenManager.h"
#include "engine/ui/Dropdown.h"

namespace durizuved_test {
namespace {

// Checks dealing, scoring, the clock, fading, movement and replay through the running scene. A
// test starts the board with the fixture's play(), or through the menu's dropdown for the replay,
// then mixes taps and advanced time with reads of the manager, the labels and the stored
// preferences. Preferences written before the scene opens stand for earlier play. The button to
// tap is looked up anew for each tap, because a deal can move the twin to another place.
const lt::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

// Either copy may be the red one, so both orders pass; two copies of one colour fail.
bool redGreen(lt::Color a, lt::Color b) { return (a == kRed && b == kGreen) || (a == kGreen && b == kRed); }

TEST_F(DurizUvedScene, ARightTapScoresTenAndDealsAnewWithTheTwinAmongTheFirstEight) {
    play(0);
    ASSERT_TRUE(gm()->IsGame());
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameScore"), "100");
    EXPECT_EQ(prefs->getInt("DurizUvedLevel", -1), 0);
    EXPECT_EQ(gm()->Buttons().size(), 8u);
    EXPECT_TRUE(redGreen(find("GameCanvas/PanelGame/SampleCard/Bule")->getComponent<lt::UiImage>()->color,
                         find("GameCanvas/PanelGame/SampleCard/Red")->getComponent<lt::UiImage>()->color));
    for (int deal = 0; deal < 5; ++deal) {
        // Exactly one button shows the sample, among the first eight; every picture once; red and green copies.
        int twins = 0;
        // Sprites are compared by pointer: insert reports false when a picture was already dealt
        // on this board.
        std::set<lt::Sprite*> seen;
        const auto buttons = gm()->Buttons();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            HFPre* p = buttons[i];
            EXPECT_EQ(p->b.get()->sprite, p->r.get()->sprite);
            EXPECT_TRUE(seen.insert(p->b.get()->sprite.get()).second);
            EXPECT_TRUE(redGreen(p->b.get()->color, p->r.get()->color));
            EXPECT_EQ(p->IsImage, p->b.get()->sprite == gm()->Sample());
            if (p->IsImage) {
                ++twins;
                EXPECT_LT(i, 8u);
            }
        }
        EXPECT_EQ(twins, 1);
        // The pictures are copied out before the tap, as the deal changes the sprites on the
        // buttons. Scores run from 110 after the first tap to 150 after the fifth.
        const auto before = dealt();
        tapButton(button(true));
        EXPECT_EQ(gm()->Score(), 110 + 10 * deal);
        EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameScore"), std::to_string(110 + 10 * deal));
        EXPECT_NE(dealt(), before);
    }
}

// Each miss costs 10 from a start of 100, so nine leave 10 and the tenth reaches 0, which ends the
// game.
TEST_F(DurizUvedScene, TenWrongTapsEndTheGameAndTheLastLeavesTheBoard) {
    play(1);
    for (int i = 1; i <= 9; ++i) {
        tapButton(button(false));
        EXPECT_EQ(gm()->Score(), 100 - 10 * i);
    }
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameScore"), "10");
    // The ending tap neither deals again nor updates the top bar, which keeps 10 while the over
    // panel shows 0.
    const auto board = dealt();
    tapButton(button(false));
    EXPECT_FALSE(gm()->IsGame());
    EXPECT_EQ(dealt(), board);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameScore"), "10");
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverScore"), "0");
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳：：0");
    // Nothing scores after the end, whatever is still tapped.
    gm()->Reshing(true);
    EXPECT_EQ(gm()->Score(), 0);
}

TEST_F(DurizUvedScene, TheClockShowsWhatIsLeftStopsUnderSettingsAndEndsTheGameWithTheBest) {
    // The stored best lies between the starting 100 and the 110 reached below, so only the scored
    // tap makes a new record.
    prefs->setInt("DurizUvedBEstScore", 105);
    play(0);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameTime"), "60");
    tapButton(button(true)); // 110
    shell()->BtnSettings();
    h.advance(20);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameTime"), "60");
    shell()->BtnCloseSettings();
    // The 20 seconds under settings do not count. About 59.2 s of play leave less than one second,
    // still shown as 1; one more second passes the 60 s limit.
    h.advance(59.2);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameTime"), "1");
    EXPECT_TRUE(gm()->IsGame());
    h.advance(1.0);
    EXPECT_FALSE(gm()->IsGame());
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳：：110");
    EXPECT_EQ(prefs->getInt("DurizUvedBEstScore"), 110);
}

TEST_F(DurizUvedScene, TheFadingLevelFadesAgainAndAgainAndStaysTappable) {
    play(3);
    ASSERT_TRUE(gm()->IsGame());
    EXPECT_EQ(prefs->getInt("DurizUvedDifficulty"), 3);
    HFPre* p = button(true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->timer, 1.f);
    lt::UiImage* img = p->b.get();
    // Samples at about 1.2, 1.7 and 2.9 s must be faint, strong and faint again, which a single
    // fade could not give.
    h.advance(1.2);
    EXPECT_LT(img->color.a, 0.4f);
    h.advance(0.5); // the fade starts again from full colour
    EXPECT_GT(img->color.a, 0.6f);
    h.advance(1.2);
    EXPECT_LT(img->color.a, 0.4f);
    EXPECT_EQ(img->color.r + img->color.g + img->color.b, 1.f); // still pure red or green underneath
    // The tap comes while the picture is faint, so a low alpha must not stop it from scoring.
    tapButton(button(true));
    EXPECT_EQ(gm()->Score(), 110);
}

TEST_F(DurizUvedScene, ButtonsTrailTheirAnchorsAndLeavingKillsOnlyTheBoardsTweens) {
    play(2);
    HFPre* p = gm()->Buttons().front();
    EXPECT_EQ(p->timer, 0.5f);
    auto& rt = lt::rectTransformOf(p->object());
    const lt::Vec2 start = rt.anchoredPosition;
    h.advance(2);
    EXPECT_NE(rt.anchoredPosition, start);
    // The button follows the object in Tr, which moves too, so the distance is measured to where
    // that anchor is now.
    const lt::Vec2 anchor = lt::rectTransformOf(*p->Tr.get()).anchoredPosition;
    EXPECT_LT(glm::length(rt.anchoredPosition - anchor), 60.f); // within one step's travel

    // A tween of an object that outlives the scene (as the persistent controller's are) runs on.
    lt::SceneObject& keeper = *h.engine().createObject("Keeper");
    h.engine().dontDestroyOnLoad(keeper);
    lt::TweenManager& tweens = lt::installTweens(h.engine());
    tweens.moveX(keeper, 100, 10);
    leave();
    h.step(3);
    EXPECT_TRUE(tweens.isTweening(&keeper));
    EXPECT_GT(keeper.transform().position().x, 0.f);
}

TEST_F(DurizUvedScene, PlayAgainStartsAfterAQuarterSecondWithTheStoredLevel) {
    GameStatic::GameTrainDifficulty = 0;
    open();
    // Setting the value without notifying fires no change event, so the level has to be read when
    // play is pressed.
    find("GameCanvas/PanelMain/Level/D_Level")->getComponent<lt::Dropdown>()->setValueWithoutNotify(2);
    h.tap(canvasPoint(540, 1590));
    h.step();
    EXPECT_EQ(gm()->Buttons().size(), 12u);
    EXPECT_EQ(prefs->getInt("DurizUvedLevel"), 2);
    // The reload builds the scene again from its document, so the dropdown's 2 must come from the
    // preferences. Objects are looked up again afterwards, since the old ones are gone.
    gm()->LoadScene(false);
    h.step(2);
    EXPECT_FALSE(gm()->IsGame());
    EXPECT_EQ(find("GameCanvas/PanelMain/Level/D_Level")->getComponent<lt::Dropdown>()->value(), 2);
    // Two steps after the reload the game is still waiting; 0.3 s more passes the quarter second.
    h.advance(0.3);
    EXPECT_TRUE(gm()->IsGame());
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
    EXPECT_EQ(gm()->Buttons().size(), 12u);
}

} // namespace
} // namespace durizuved_test
