// The compare-size scene played through the pointer in the headless harness, with a fixed seed.
#include "tests/games/CompareSizes/CompareSizesFixture.h"

namespace CompareSizes::test {
namespace {

using Fixture = CompareSizesFixture;

TEST_F(Fixture, BoardsAreSolvedByDraggingScoreGrowAndTheTimeOutEndsWithTheBest) {
    startGame();
    ASSERT_EQ(game()->Items.size(), 2u);
    ASSERT_EQ(game()->Slots.size(), 2u);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameTime"), "30");
    EXPECT_GT(game()->TargetOrder[0], game()->TargetOrder[1]);
    EXPECT_EQ(find("GameCanvas/PanelGame/Board/PosGroup")->child(0)->getComponent<lt::RectTransform>()->sizeDelta,
              lt::Vec2(276, 286));

    // The smaller number first does not solve the board.
    dragTo(tile(game()->TargetOrder[1]), at(*slot(0)));
    dragTo(tile(game()->TargetOrder[0]), at(*slot(1)));
    EXPECT_TRUE(game()->isPlay);
    EXPECT_EQ(game()->Score, 0);
    // Swapping the two slotted tiles does.
    dragTo(tile(game()->TargetOrder[0]), at(*slot(0)));
    h.advance(3.0);
    EXPECT_EQ(game()->Score, 2);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameScore"), "2");
    EXPECT_TRUE(game()->isPlay);

    for (int board = 2; board <= 4; ++board) solveBoard();
    EXPECT_EQ(game()->Score, 8);
    EXPECT_EQ(game()->Items.size(), 3u); // the level-up after the 4th board
    EXPECT_EQ(game()->WaitTime, 28);
    std::vector<int> nums;
    for (auto& t : game()->Items) nums.push_back(t.get()->Num);
    EXPECT_EQ(std::set<int>(nums.begin(), nums.end()).size(), 3u);

    // The hurry-up at 8 s left, once; then the time runs out.
    h.advance(game()->CurrTime - 8.2);
    EXPECT_FALSE(game()->isTip);
    h.advance(0.4);
    EXPECT_TRUE(game()->isTip);
    h.advance(9.0);
    ASSERT_TRUE(game()->Over());
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverScore"), "8");
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳：8");
    EXPECT_EQ(prefs->getInt("CompareSizesScore", 0), 8);
    // Nothing drags after the end.
    const lt::Vec2 before = at(*tile(nums[0]));
    drag(before, at(*slot(0)));
    EXPECT_EQ(tile(nums[0])->object().parent(), find("GameCanvas/PanelGame/Board/ChoiceGroup"));
}

TEST_F(Fixture, DropsOutsideGoBackAndSlottedAndFreeTilesTradePlaces) {
    startGame();
    CompareSizeItem* a = tile(game()->TargetOrder[0]);
    CompareSizeItem* b = tile(game()->TargetOrder[1]);
    lt::SceneObject* free = find("GameCanvas/PanelGame/Board/ChoiceGroup");

    // Over the empty top of the screen the tile goes back to where it came from.
    dragTo(a, canvasPoint(540, 700));
    EXPECT_EQ(a->object().parent(), free);
    EXPECT_FALSE(a->Dragging());
    // Into a slot, then out over nothing: back into that slot, which still holds it.
    dragTo(a, at(*slot(1)));
    EXPECT_EQ(a->object().parent(), &slot(1)->object());
    EXPECT_EQ(slotNumbers(), (std::vector<int>{0, a->Num}));
    dragTo(a, canvasPoint(540, 700));
    EXPECT_EQ(a->object().parent(), &slot(1)->object());
    EXPECT_EQ(slotNumbers(), (std::vector<int>{0, a->Num}));
    // The slotted tile dropped on the free one: the free one takes the slot, the dragged one is free.
    dragTo(a, at(*b));
    EXPECT_EQ(b->object().parent(), &slot(1)->object());
    EXPECT_EQ(slot(1)->GetItem(), b);
    EXPECT_EQ(a->object().parent(), free);
    EXPECT_FALSE(a->currSlot.get());
    // A free tile dropped on a full slot takes it and frees the one there.
    dragTo(a, at(*slot(1)));
    EXPECT_EQ(slot(1)->GetItem(), a);
    EXPECT_EQ(b->object().parent(), free);
    EXPECT_EQ(slotNumbers(), (std::vector<int>{0, a->Num}));
    EXPECT_TRUE(game()->isPlay);
}

TEST_F(Fixture, SettingsStopTheClockAndClosingThemAfterTheEndDoesNotEndAgain) {
    startGame();
    h.advance(2.0);
    const float left = game()->CurrTime;
    shell()->BtnSettings();
    h.advance(5.0);
    EXPECT_FLOAT_EQ(game()->CurrTime, left);
    // A tile held when the settings open goes back when let go: the board keeps all its tiles.
    CompareSizeItem* a = tile(game()->TargetOrder[0]);
    shell()->BtnCloseSettings();
    h.pointerDown(at(*a));
    h.pointerMove(at(*a) + lt::Vec2(40, 40));
    h.pointerMove(at(*a) + lt::Vec2(80, 200));
    h.step();
    ASSERT_TRUE(a->Dragging());
    shell()->BtnSettings();
    h.pointerUp(at(*slot(0)));
    h.step();
    EXPECT_EQ(a->object().parent(), find("GameCanvas/PanelGame/Board/ChoiceGroup"));
    shell()->BtnCloseSettings();

    h.advance(30.0);
    ASSERT_TRUE(game()->Over());
    prefs->setInt("CompareSizesScore", 5);
    game()->SetBtnOnClick(true);
    game()->SetBtnOnClick(false);
    h.advance(2.0);
    EXPECT_FALSE(game()->isPlay);
    EXPECT_EQ(prefs->getInt("CompareSizesScore", 0), 5); // the end did not run a second time
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳：0");
}

TEST_F(Fixture, RestartPlaysAgainAtOnceAndTheMenuButtonGoesBackToTheMenu) {
    startGame();
    h.advance(31.0);
    ASSERT_TRUE(game()->Over());
    h.tap(canvasPoint(540, 1170 + 170)); // 再来一局
    h.step(2);
    EXPECT_FALSE(GameStatic::IsGameMain);
    EXPECT_TRUE(game()->isPlay);
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
    EXPECT_EQ(game()->Items.size(), 2u);
    game()->HomeBtnOnClick(true);
    h.step(2);
    EXPECT_TRUE(active("GameCanvas/PanelMain"));
    EXPECT_FALSE(game()->isPlay);
}

} // namespace
} // namespace CompareSizes::test
