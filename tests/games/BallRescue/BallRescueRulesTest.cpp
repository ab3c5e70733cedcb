// The ball game's pure rules and stored data: bands, the cluster formula, the seeded generator, the tier
// plan, the drag step, and the skins, coins and pools on real stored preferences.
#include "app/core/App.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "engine/core/SceneObject.h"
#include "games/BallRescue/BallRescueData.h"
#include "games/BallRescue/BallRescueRules.h"
#include "games/common/GameRandom.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace BallRescueRules;

// Builds a band with just the two fields these tests use. The level is the exclusive upper bound
// of the band, and x and y are the ends of the range that ClusterCount interpolates between.
BallRescueLevelMessage band(int level, float x, float y) {
    BallRescueLevelMessage b;
    b.level = level;
    b.jianciduiRange = {x, y};
    return b;
}

// The bound is strict: with bounds 3, 8 and 20, level 2 still falls in the first band, while level
// 3 already moves on to the one bounded by 8. Levels from 20 up have no band above them and stay
// in the last.
TEST(BallRescueRules, BandIsTheFirstAboveTheLevelElseTheLastAndNoneForAnEmptyList) {
    const std::vector<BallRescueLevelMessage> bands{band(3, 1, 1), band(8, 1, 2), band(20, 2, 3)};
    struct Case { int level; int bandLevel; } cases[] = {{0, 3}, {2, 3}, {3, 8}, {7, 8}, {8, 20}, {19, 20}, {20, 20}, {500, 20}};
    for (const Case& c : cases) {
        const BallRescueLevelMessage* b = Band(bands, c.level);
        ASSERT_TRUE(b) << c.level;
        EXPECT_EQ(b->level, c.bandLevel) << c.level;
    }
    // An empty list has no last band to fall back on, so the result is null and a caller has to
    // check it.
    EXPECT_EQ(Band({}, 0), nullptr);
}

// The count is x + (y - x) * t with t = (level mod 5) / 4, then rounded. For level 8 and the range
// 0 to 4, 8 mod 5 is 3, t is 0.75 and the count is 3. The 2.5 case tells the rounding rules apart:
// rounding halves away from zero would give 3 instead of 2.
TEST(BallRescueRules, ClusterCountInterpolatesByLevelModFiveAndRoundsHalvesToEven) {
    struct Case { float x, y; int level; int n; } cases[] = {
        {1, 3, 7, 2},  // t = 0.5
        {1, 3, 5, 1},  // t = 0
        {1, 3, 9, 3},  // t = 1
        {1, 2, 7, 2},  // 1.5 -> 2 (even)
        {2, 3, 7, 2},  // 2.5 -> 2 (even)
        {3, 4, 7, 4},  // 3.5 -> 4 (even)
        {1, 3, 6, 2},  // 1.5 -> 2
        {0, 4, 8, 3},  // t = 0.75
    };
    for (const Case& c : cases) EXPECT_EQ(ClusterCount(band(100, c.x, c.y), c.level), c.n) << c.x << "," << c.y << " level " << c.level;
}

// Multiples of five from 0 to 355 make 72 possible turns, so 2000 draws reach both ends with near
// certainty if the draw is even, and the fixed seed makes the outcome repeatable. The exact
// comparisons hold because whole numbers this small have no rounding error in a float.
TEST(BallRescueRules, TierTurnsAreMultiplesOfFiveAndTopTurnsOneOfThree) {
    GameRandom::Seed(11);
    bool seen0 = false, seen355 = false;
    for (int i = 0; i < 2000; ++i) {
        const float y = TierYaw();
        EXPECT_EQ(std::fmod(y, 5.f), 0.f);
        EXPECT_GE(y, 0.f);
        EXPECT_LE(y, 355.f);
        seen0 |= y == 0.f;
        seen355 |= y == 355.f;
        const float t = TopTierYaw();
        EXPECT_TRUE(t == -60.f || t == 30.f || t == 120.f) << t;
    }
    EXPECT_TRUE(seen0 && seen355);
}

/// Twelve anchors around a ring (forward outwards), the ball on the -z side.
struct Ring {
    std::vector<lt::Vec3> fwd, pos, walls;
    Ring() {
        for (int k = 0; k < 12; ++k) {
            const float a = (15.f + 30.f * float(k)) * 3.14159265f / 180.f;
            fwd.emplace_back(std::cos(a), 0, std::sin(a));
            pos.push_back(fwd.back() * 0.5f);
        }
        for (float d : {45.f, 135.f, 225.f, 315.f}) {
            const float a = d * 3.14159265f / 180.f;
            walls.emplace_back(std::cos(a), 0, std::sin(a));
        }
    }
};

TEST(BallRescueRules, TierPlansNeverPutSpikesOrCoinsBesideTheBallAndRepeatForASeed) {
    const Ring r;
    const lt::Vec3 dir(0, 0, -1); // points 8 (255 deg) and 9 (285 deg) are within 30 degrees
    SpawnSettings s;
    s.clusters = 3;
    s.maxSpikes = 4;
    s.walls = s.rotatingSpikes = s.rotatingWalls = s.locks = true;
    for (int seed = 1; seed <= 200; ++seed) {
        // The planner draws from the shared generator, so the seed is set again before the second
        // call; otherwise that call would continue the sequence and give another plan.
        GameRandom::Seed(std::uint64_t(seed));
        const BallRescueTierPlan a = PlanTier(s, r.fwd, r.pos, r.walls, r.pos[2], true, dir);
        GameRandom::Seed(std::uint64_t(seed));
        const BallRescueTierPlan b = PlanTier(s, r.fwd, r.pos, r.walls, r.pos[2], true, dir);
        EXPECT_EQ(a.spikes, b.spikes);
        EXPECT_EQ(a.coins, b.coins);
        EXPECT_EQ(a.extra, b.extra);
        for (int i : a.spikes) EXPECT_TRUE(i != 8 && i != 9) << seed;
        // A coin shares its point with neither a spike nor the lock's button, and it keeps off the
        // two points near the ball.
        for (int i : a.coins) {
            EXPECT_TRUE(i != 8 && i != 9) << seed;
            EXPECT_EQ(std::count(a.spikes.begin(), a.spikes.end(), i), 0) << seed;
            EXPECT_NE(i, a.buttonPoint) << seed;
        }
        EXPECT_LE(a.coins.size(), 2u);
        // The wall index is read only for a plan that has a wall, since it is used directly as a
        // subscript.
        if (a.extra == BallRescueTierPlan::Extra::Wall) {
            EXPECT_GT(FlatAngle(r.walls[std::size_t(a.wallPoint)], dir), 30.f);
        }
        // A locked tier must come with a button, where -1 means none, and no spike may stand on
        // the button's point.
        if (a.locked) {
            EXPECT_NE(a.buttonPoint, -1) << seed;
            EXPECT_EQ(std::count(a.spikes.begin(), a.spikes.end(), a.buttonPoint), 0) << seed;
        }
    }
}

// Walls and locks are both switched on here, so it is the false argument of PlanTier alone that
// keeps them out. Many seeds are tried because the plan is random.
TEST(BallRescueRules, ATierThatCannotLockNeverGetsAPlainWallOrALock) {
    const Ring r;
    SpawnSettings s;
    s.clusters = 1;
    s.walls = s.locks = true;
    for (int seed = 1; seed <= 300; ++seed) {
        GameRandom::Seed(std::uint64_t(seed));
        const BallRescueTierPlan p = PlanTier(s, r.fwd, r.pos, r.walls, r.pos[0], false, {0, 0, -1});
        EXPECT_NE(p.extra, BallRescueTierPlan::Extra::Wall);
        EXPECT_FALSE(p.locked);
    }
}

// Twelve anchors less the two near the ball leave ten, fewer than these settings ask for, so the
// planner has to stop when the points run out.
TEST(BallRescueRules, AClusterLargerThanTheFarPointsTakesWhatIsLeft) {
    const Ring r;
    SpawnSettings s;
    s.clusters = 5;
    s.maxSpikes = 12;
    GameRandom::Seed(3);
    const BallRescueTierPlan p = PlanTier(s, r.fwd, r.pos, r.walls, r.pos[0], false, {0, 0, -1});
    EXPECT_LE(p.spikes.size(), 9u); // ten far points, the first of each cluster empty
    EXPECT_TRUE(p.coins.empty());   // nothing free is left for coins
}

// The turn is the capped drag times the sensitivity with the sign reversed: 50 pixels become 20,
// and 20 * 0.7 gives -14 degrees. The ray length is not proportional to the drag: 1, 5 and 20
// pixels give 0.4, 1 and 2, and a leftward drag keeps the 0.4 of a resting finger.
TEST(BallRescueRules, DragIsCappedAtTwentyPixelsAndTheRaysFollowIt) {
    struct Case { float px, dx, ray, turn; } cases[] = {
        {50, 20, 2, -14}, {-50, -20, 0.4f, 14}, {5, 5, 1, -3.5f}, {1, 1, 0.4f, -0.7f}, {0, 0, 0.4f, 0},
    };
    for (const Case& c : cases) {
        const DragStep d = Drag(c.px, 0.7f);
        EXPECT_FLOAT_EQ(d.dx, c.dx) << c.px;
        EXPECT_FLOAT_EQ(d.rayLength, c.ray) << c.px;
        EXPECT_NEAR(d.turn, c.turn, 1e-5f) << c.px;
    }
}

// Gives each test its own preferences database and newly created singletons. The singletons are
// static and would otherwise carry coins, skins and pools from one test into the next.
class BallRescueData : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = lt::Preferences::open(dir.path() / "prefs.db");
        App() = AppServices{};
        App().prefs = prefs.get();
        reset();
    }
    // The singletons are dropped while the preferences are still open, and the services are
    // cleared before the fixture destroys the database they point to.
    void TearDown() override {
        reset();
        App() = AppServices{};
    }
    static void reset() {
        BallRescuePlayer::Reset();
        BallRescueCarManager::Reset();
        BallRescuePoolManager::Reset();
    }
    // Declared before the preferences so that it is destroyed after them: the database closes
    // before its folder object goes.
    lt::test::TempDir dir;
    std::unique_ptr<lt::Preferences> prefs;
};

TEST_F(BallRescueData, AFreshInstallHasSkinZeroSelectedAndSkinNineteenToWin) {
    BallRescueCarManager& cars = BallRescueCarManager::Instance();
    ASSERT_EQ(cars.cars.size(), 20u);
    EXPECT_FALSE(cars.cars[0].Locked());
    EXPECT_EQ(prefs->getString("BallRescue_LOCKED0"), "false"); // stored when found locked
    for (int i = 1; i < 20; ++i) {
        EXPECT_TRUE(cars.cars[std::size_t(i)].Locked());
        EXPECT_EQ(cars.cars[std::size_t(i)].LockedNum(), 3);
    }
    EXPECT_EQ(cars.currentCar->id, 0);
    ASSERT_TRUE(cars.nextCar);
    // The next skin to win is the locked one with the highest id, hence 19 on a fresh install.
    EXPECT_EQ(cars.nextCar->id, 19);
    BallRescuePlayer& p = BallRescuePlayer::Instance();
    EXPECT_EQ(p.Coins(), 0);
    EXPECT_EQ(p.HighScore(), 0);
    EXPECT_EQ(p.CurrentLevel(), 0);
}

// The values are stored before the first Instance call because the manager reads them when it is
// created.
TEST_F(BallRescueData, StoredStateIsReadBackAndOnlyTheTextTrueIsLocked) {
    prefs->setString("BallRescue_LOCKED19", "false");
    prefs->setString("BallRescue_LOCKED18", "TRUE"); // not "true": unlocked
    prefs->setInt("BallRescue_LOCKED_NUM17", 1);
    prefs->setInt("BallRescue_CURRENT_CAR", 19);
    prefs->setInt("BallRescue_COINS", 250);
    BallRescueCarManager& cars = BallRescueCarManager::Instance();
    EXPECT_FALSE(cars.cars[19].Locked());
    EXPECT_FALSE(cars.cars[18].Locked());
    EXPECT_EQ(cars.cars[17].LockedNum(), 1);
    EXPECT_EQ(cars.currentCar->id, 19);
    // Skins 19 and 18 are unlocked, which leaves 17 as the highest locked one. It has no stored
    // lock text and so counts as locked.
    EXPECT_EQ(cars.nextCar->id, 17);
    EXPECT_EQ(BallRescuePlayer::Instance().Coins(), 250);
}

TEST_F(BallRescueData, BuyingCostsTwoHundredOnceAndNeverLeavesCoinsNegative) {
    BallRescuePlayer& p = BallRescuePlayer::Instance();
    BallRescueCarManager& cars = BallRescueCarManager::Instance();
    p.SetCoins(199);
    EXPECT_FALSE(cars.CanBuy(5));
    EXPECT_FALSE(cars.Buy(5));
    EXPECT_EQ(p.Coins(), 199);
    // This brings the balance to exactly 200, the lowest that can buy, and the purchase takes it
    // to 0.
    p.AddCoins(1);
    EXPECT_TRUE(cars.Buy(5));
    EXPECT_EQ(p.Coins(), 0);
    EXPECT_EQ(prefs->getInt("BallRescue_COINS"), 0);
    EXPECT_EQ(prefs->getString("BallRescue_LOCKED5"), "false");
    // Enough for two skins, so the refusal that follows comes from the skin being unlocked and not
    // from the price.
    p.SetCoins(400);
    EXPECT_FALSE(cars.Buy(5)); // already unlocked: nothing spent
    EXPECT_EQ(p.Coins(), 400);
    EXPECT_TRUE(cars.Buy(19));
    EXPECT_EQ(cars.nextCar->id, 18); // the cage moves on to the next locked skin
    // 200 coins are left after the second purchase, and taking 1000 stops at 0 instead of reaching
    // -800.
    p.AddCoins(-1000);
    EXPECT_EQ(p.Coins(), 0);
}

TEST_F(BallRescueData, WithEverySkinWonThereIsNoNextSkin) {
    for (int i = 1; i < 20; ++i) prefs->setString("BallRescue_LOCKED" + std::to_string(i), "false");
    EXPECT_EQ(BallRescueCarManager::Instance().nextCar, nullptr);
}

// An equal score is not a new best: the second offer of 5 returns false, and the stored value
// stays 5.
TEST_F(BallRescueData, HighScoreIsReplacedOnlyByAHigherScore) {
    BallRescuePlayer& p = BallRescuePlayer::Instance();
    EXPECT_TRUE(p.OfferScore(5));
    EXPECT_FALSE(p.OfferScore(5));
    EXPECT_FALSE(p.OfferScore(3));
    EXPECT_EQ(prefs->getInt("BallRescue_SCORE"), 5);
}

// A copy counts as in use while it is active. The pool hands copies out hidden, so the caller must
// activate each one before asking for the next, or it would get the same copy again.
TEST_F(BallRescueData, APoolReusesHiddenCopiesAndDestroysItsOldestWhenFull) {
    lt::Harness h;
    h.engine().registerScene("Pools", [](lt::Scene&) {});
    ASSERT_TRUE(h.engine().loadSceneNow("Pools"));
    lt::SceneObject* tpl = h.engine().createObject("Spark");
    tpl->setActive(false);
    BallRescueObjectPool cfg;
    cfg.Name = "Spark";
    cfg.PoolTemplate = lt::Handle<lt::SceneObject>(tpl);
    cfg.MaxCount = 3;
    BallRescuePoolManager& pools = BallRescuePoolManager::Instance();
    pools.InitAllPool({cfg});
    lt::SceneObject* a = pools.GetObject("Spark");
    ASSERT_TRUE(a);
    a->setActive(true);
    // The handle is taken while the copy is alive, because the raw pointer dangles once the pool
    // destroys it; the handle then gives null, which is checked below.
    lt::Handle<lt::SceneObject> first(a);
    pools.HideObject(a);
    EXPECT_EQ(pools.GetObject("Spark"), a); // the hidden copy comes back
    a->setActive(true);
    for (int i = 0; i < 2; ++i) pools.GetObject("Spark")->setActive(true);
    EXPECT_EQ(pools.Pool("Spark")->InstanceList.size(), 3u);
    lt::SceneObject* d = pools.GetObject("Spark"); // all three in use: the oldest makes room
    ASSERT_TRUE(d);
    EXPECT_FALSE(first.get());
    EXPECT_EQ(pools.Pool("Spark")->InstanceList.size(), 3u);
    EXPECT_EQ(pools.GetObject("Nothing"), nullptr);
    EXPECT_TRUE(h.logContains("没有这个 Nothing 池子！"));
    h.engine().shutdown();
}

} // namespace
