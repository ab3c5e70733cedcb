/*
 * Builds tween sequences from moves, pauses and callbacks and checks where the object stands after
 * frames of chosen length. A child starts from the value left by the one before it, and time left
 * over in a frame passes on to the next item. Looping, killing by target and the loss of a child's
 * target are covered as well.
 */
#include "engine/anim/TweenManager.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace lt;

namespace {

struct SequenceTest : ::testing::Test {
    Harness h;
    Engine& e = h.engine();
    TweenManager& tw = installTweens(e);
    SceneObject* o = nullptr;
    void SetUp() override {
        h.step(1);
        o = e.createObject("O");
    }
    // Runs one frame of exactly this length. Lengths here stay below 1/3 s, the cap on scaled time
    // per frame.
    void frame(double seconds) { e.runFrame(secondsToNanos(seconds)); }
    float x() const { return o->transform().localPosition().x; }
    // Linear, so expected positions are plain fractions of the way.
    Tween moveX(float to, float seconds) {
        return tw.moveAxis(*o, 0, to, seconds, true).setEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, ItemsRunInTurnAndHandTheLeftoverOn) {
    std::vector<std::string> calls;
    Sequence s = tw.sequence(o)
                     .append(moveX(1, 0.5f))
                     .appendInterval(0.25f)
                     .appendCallback([&] { calls.push_back("mark"); })
                     .append(moveX(3, 0.5f)) // starts from wherever the first move left the object
                     .join(tw.scale(*o, 2.f, 0.5f).setEase(Ease::Linear))
                     .onComplete([&] { calls.push_back("done"); });
    // 0.5 + 0.25 + 0.5: the callback takes no time, and the joined scale runs beside the second
    // move.
    EXPECT_EQ(s.duration(), 1.25f);
    EXPECT_EQ(tw.activeCount(), 1u); // its children are the sequence's now
    frame(0.3);
    EXPECT_NEAR(x(), 0.6f, 1e-4);
    frame(0.3); // 0.6: the first move is over, the interval runs
    EXPECT_EQ(x(), 1);
    EXPECT_TRUE(calls.empty());
    frame(0.3); // 0.9: past the callback at 0.75, 0.15 s into the second move
    EXPECT_EQ(calls, (std::vector<std::string>{"mark"}));
    // 0.15 s of 0.5 s is 0.3 of the way: 1 + 0.3 * 2 for the move, 1 + 0.3 * 1 for the scale.
    EXPECT_NEAR(x(), 1.6f, 1e-4);
    EXPECT_NEAR(o->transform().localScale().x, 1.3f, 1e-4);
    frame(0.3);
    frame(0.3);
    EXPECT_EQ(x(), 3);
    EXPECT_EQ(o->transform().localScale(), Vec3(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"mark", "done"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, LoopsRestartOrPlayBackwards) {
    struct Case {
        LoopType type;
        std::vector<float> expected; // x after each 0.25 s frame
        int marks;                   // callbacks fire playing forwards only
    } cases[] = {
        // two moves 0 -> 1 -> 3 of 0.5 s each, two turns
        {LoopType::Restart, {0.5f, 1, 2, 3, 0.5f, 1, 2, 3}, 2},
        {LoopType::Yoyo, {0.5f, 1, 2, 3, 2, 1, 0.5f, 0}, 1},
    };
    for (const auto& c : cases) {
        // The first move reads its start from the object, so the previous case's end position has
        // to be cleared.
        o->transform().setLocalPosition({0, 0, 0});
        int marks = 0;
        tw.sequence()
            .append(moveX(1, 0.5f))
            .appendCallback([&] { ++marks; })
            .append(moveX(3, 0.5f))
            .setLoops(2, c.type);
        // Frame 4 lands on the end of the first turn and still shows 3. Restart then replays from
        // 0, while Yoyo runs from 3 back through 1 to 0.
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            frame(0.25);
            EXPECT_NEAR(x(), c.expected[i], 1e-4) << int(c.type) << " frame " << i;
        }
        EXPECT_EQ(marks, c.marks) << int(c.type);
        EXPECT_EQ(tw.activeCount(), 0u);
    }
}

TEST_F(SequenceTest, KilledByItsTargetAndSurvivesAChildTargetDestroyed) {
    SceneObject* other = e.createObject("Other");
    bool done = false;
    tw.sequence().append(tw.moveLocal(*other, {1, 0, 0}, 1.f)).append(moveX(2, 0.5f)).onComplete([&] {
        done = true;
    });
    int calls = 0;
    int id = 0;
    // Any address can serve as the target, here that of a local int, and killing by it also drops
    // the callback still to come.
    tw.sequence(&id).appendInterval(0.5f).appendCallback([&] { ++calls; });
    frame(0.25);
    // The first child loses its object in mid-move, yet its 1 s slot is kept, so the second move
    // still starts at 1 s.
    e.destroy(other);
    EXPECT_EQ(tw.kill(&id), 1);
    for (int i = 0; i < 5; ++i)
        frame(0.3); // to 1.75 s: the second move ran from 1 to 1.5 s
    EXPECT_TRUE(done);
    EXPECT_EQ(x(), 2);
    EXPECT_EQ(calls, 0);
}

} // namespace
