// The merge-fruit scene as shipped, driven through the headless harness with injected input, a fixed
// seed and real stored preferences.
#include "tests/games/FuseCompound/FuseCompoundFixture.h"

#include "app/core/GameStatic.h"
#include "engine/scene/SpriteRenderer.h"

namespace CompoundBigWatermelon::test {
namespace {

using K = FuseComFruitSeriesType;

TEST_F(FuseCompoundFixture, MenuStartsTheGameWithTintedKindsAndADraggedFruitDropsOnRelease) {
    open();
    EXPECT_FALSE(prefs->hasKey("CompoundDropdownSkin"));
    EXPECT_TRUE(active("GameCanvas/PanelMain"));
    EXPECT_FALSE(active("GameCanvas/PanelGame"));
    EXPECT_EQ(label("GameCanvas/PanelMain/Skin/DropdownSkin/Caption"), "水果");
    EXPECT_FALSE(active("GameCanvas/PanelGame/LevelLabel")); // no difficulty in this game
    h.tap(canvasPoint(540, 1590));
    EXPECT_TRUE(active("GameCanvas/PanelGame"));
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
    EXPECT_TRUE(prefs->hasKey("CompoundDropdownSkin")); // the choice is stored on start
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameTime"), "180");

    // Every kind's template is pure red (even) or pure blue (odd).
    for (int k = 0; k < kFruitKinds; ++k) {
        auto* look = find("FuseCom/Templates/" + std::string(kFruitNames[std::size_t(k)]))->getComponent<lt::SpriteRenderer>();
        EXPECT_EQ(look->color, k % 2 ? lt::Color(0, 0, 1, 1) : lt::Color(1, 0, 0, 1)) << k;
    }

    // The first fruit appears 0.5 s after the start, held: static, collider off.
    h.advance(0.45);
    EXPECT_FALSE(fruits()->CurFruit());
    h.advance(0.1);
    FuseComFruit* held = fruits()->CurFruit();
    ASSERT_TRUE(held);
    EXPECT_LT(int(held->FruitType()), 5);
    EXPECT_EQ(held->Body()->bodyType(), lt::RigidbodyType2D::Static);
    EXPECT_FALSE(held->Collider()->enabled());

    // A release on the far side of a border line drops nothing.
    EXPECT_GT(3.0f, fruits()->RightX);
    h.drag(screenOf({0.2f, 0, 0}), screenOf({3.0f, 0, 0}), 0.2);
    EXPECT_EQ(held->Body()->bodyType(), lt::RigidbodyType2D::Static);

    // Dragging moves it along (its own height kept); the release drops it.
    const float y = held->transform().position().y;
    h.drag(screenOf({0.2f, 0, 0}), screenOf({1.0f, 0, 0}), 0.2);
    EXPECT_NEAR(held->transform().position().x, 1.0f, 0.02f);
    EXPECT_EQ(held->Body()->bodyType(), lt::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(held->Collider()->enabled());
    // A second release during the 0.5 s spawn delay starts no second spawn.
    h.tap(screenOf({-1.0f, 0, 0}));
    h.advance(0.5);
    ASSERT_NE(fruits()->CurFruit(), held);
    EXPECT_NEAR(fruits()->CurFruit()->transform().position().y, y, 1e-4f);
    EXPECT_EQ(fruits()->Fruits().size(), 2u);
    h.advance(1.0);
    EXPECT_EQ(fruits()->Fruits().size(), 2u);
    EXPECT_LT(held->transform().position().y, y - 1.0f); // it fell
}

TEST_F(FuseCompoundFixture, EqualKindsMergeOnceIntoTheNextKindAndScore) {
    startGame();
    // A merge and a new fruit each have their sound.
    ASSERT_TRUE(fruits()->BombClip);
    ASSERT_TRUE(fruits()->SpawnClip);
    // Two kiwis touching: one tomato, 40 points.
    place(K::Kiwi, {0, -7.66f});
    place(K::Kiwi, {0, -6.26f});
    h.step(3);
    EXPECT_EQ(count(K::Kiwi), 0);
    EXPECT_EQ(count(K::Tomato), 1);
    EXPECT_EQ(ui()->Score(), 40);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameScore"), "40");
    h.advance(1.0);

    // A kiwi touching two partners in the same step takes part in one merge only.
    place(K::Kiwi, {-1.42f, 1.0f});
    place(K::Kiwi, {0, 1.0f});
    place(K::Kiwi, {1.42f, 1.0f});
    h.step(3);
    EXPECT_EQ(count(K::Tomato), 2);
    EXPECT_EQ(count(K::Kiwi), 1);
    EXPECT_EQ(ui()->Score(), 80);

    // Big watermelons touching stay apart: nothing is above them.
    place(K::BigWatermelon, {-0.79f, 3.0f});
    place(K::BigWatermelon, {0.79f, 3.0f});
    h.step(3);
    EXPECT_EQ(count(K::BigWatermelon), 2);
    EXPECT_EQ(ui()->Score(), 80);
}

TEST_F(FuseCompoundFixture, AFruitOnTheWarningLineForThreeSecondsEndsTheGameAndRecordsTheBest) {
    prefs->setInt("CompoundHistory", 30);
    startGame();
    place(K::Kiwi, {0, -7.66f});
    place(K::Kiwi, {0, -6.26f});
    h.step(3);
    ASSERT_EQ(ui()->Score(), 40);

    fruitOnTheWarningLine();
    h.advance(0.4);
    EXPECT_FALSE(active("FuseCom/Warningline"));
    h.advance(0.2);
    EXPECT_TRUE(game()->GameOverWarning());
    EXPECT_TRUE(active("FuseCom/Warningline"));
    h.advance(2.3);
    EXPECT_FALSE(game()->GameOver());
    h.advance(0.2);
    ASSERT_TRUE(game()->GameOver());
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverScore"), "40");
    EXPECT_EQ(label("GameCanvas/PanelOver/Card/TextOverHistory"), "历史最佳：40");
    EXPECT_EQ(prefs->getInt("CompoundHistory"), 40);
    // Every fruit is frozen and no fruit spawns any more.
    for (FuseComFruit* f : fruits()->Fruits()) {
        EXPECT_EQ(f->Body()->bodyType(), lt::RigidbodyType2D::Static);
        EXPECT_FALSE(f->Collider()->enabled());
    }
    const std::size_t n = fruits()->Fruits().size();
    h.drag(screenOf({0.2f, 0, 0}), screenOf({0.5f, 0, 0}), 0.1);
    h.advance(1.0);
    EXPECT_EQ(fruits()->Fruits().size(), n);
}

TEST_F(FuseCompoundFixture, TimeRunningOutOffersTimeForTwoHundredCoinsOnce) {
    const struct {
        int coins;
        bool offer;
    } cases[] = {{199, false}, {200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        prefs->setInt("CompoundCoin", c.coins);
        startGame(2);
        h.advance(1.6);
        EXPECT_FALSE(ui()->IsGame());
        EXPECT_EQ(active("GameCanvas/BuyPanel"), c.offer);
        EXPECT_EQ(active("GameCanvas/PanelOver"), !c.offer);
        if (c.offer) {
            // Two presses on the offer buy once: never below zero, 300 s once.
            ui()->BuyCoin();
            ui()->BuyCoin();
            EXPECT_EQ(ui()->Coin(), 0);
            EXPECT_EQ(prefs->getInt("CompoundCoin"), 0);
            EXPECT_EQ(ui()->SecondsLeft(), 300);
            EXPECT_TRUE(ui()->IsGame());
            EXPECT_FALSE(active("GameCanvas/BuyPanel"));
            EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameTime"), "300");
        }
        leave(); // the next case starts from what is stored
    }
}

TEST_F(FuseCompoundFixture, TheWarningLineEndBehindTheOfferClosesItForGood) {
    prefs->setInt("CompoundCoin", 400);
    startGame(1);
    h.advance(1.0);
    ASSERT_TRUE(active("GameCanvas/BuyPanel"));
    fruitOnTheWarningLine(); // the pile is judged on behind the offer
    h.advance(3.2);
    ASSERT_TRUE(game()->GameOver());
    EXPECT_FALSE(active("GameCanvas/BuyPanel"));
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    ui()->BuyCoin(); // a press that was on its way changes nothing
    EXPECT_FALSE(ui()->IsGame());
    EXPECT_EQ(ui()->Coin(), 400);
}

TEST_F(FuseCompoundFixture, SettingsStopTheCountdownButNotThePile) {
    startGame(100);
    h.advance(2.05);
    const int left = ui()->SecondsLeft();
    EXPECT_EQ(left, 98);
    FuseComFruit* falling = place(K::Apple, {0, 2});
    h.tap(canvasPoint(952, 410)); // the settings button at the top right, below the in-course overlay
    ASSERT_TRUE(active("GameCanvas/PanelSet"));
    EXPECT_TRUE(shell()->Paused());
    const float y = falling->transform().position().y;
    h.advance(5);
    EXPECT_EQ(ui()->SecondsLeft(), left);
    EXPECT_LT(falling->transform().position().y, y - 1); // physics runs on
    // The settings panel covers the field: a drag there moves no fruit.
    const float x = fruits()->CurFruit()->transform().position().x;
    h.drag(screenOf({0.2f, -5, 0}), screenOf({1.5f, -5, 0}), 0.2);
    EXPECT_FLOAT_EQ(fruits()->CurFruit()->transform().position().x, x);
    shell()->BtnCloseSettings();
    h.advance(2.05);
    EXPECT_EQ(ui()->SecondsLeft(), left - 2);
}

TEST_F(FuseCompoundFixture, RestartPlaysAgainAtOnceAndLeavingPaysCoinsFromTheScore) {
    prefs->setInt("CompoundCoin", 5);
    startGame();
    ui()->AddScore(250);
    shell()->LoadScene(false); // "play again"
    h.step(2);
    EXPECT_FALSE(GameStatic::IsGameMain);
    EXPECT_EQ(prefs->getInt("CompoundCoin"), 7); // 250 / 100 = 2 coins
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
    EXPECT_TRUE(active("GameCanvas/PanelGame"));
    EXPECT_TRUE(ui()->IsGame());
    EXPECT_EQ(ui()->Score(), 0);
    EXPECT_EQ(label("GameCanvas/PanelGame/TopBar/TextGameCoin"), "7");
    ui()->AddScore(99);
    shell()->LoadScene(true); // back to the menu
    h.step(2);
    EXPECT_EQ(prefs->getInt("CompoundCoin"), 7); // 99 earns nothing
    EXPECT_TRUE(active("GameCanvas/PanelMain"));
    EXPECT_FALSE(ui()->IsGame());
}

} // namespace
} // namespace CompoundBigWatermelon::test
