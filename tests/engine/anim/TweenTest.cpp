/*
 * Exercises single tweens from creation to end: easing, delays, loops, relative and from modes,
 * value types, control by target, destroyed targets and time scaling. Each test creates tweens
 * through the installed manager, advances virtual time, and compares values and callback records
 * with hand-worked results. Time moves either in 1/60 s steps or in single long frames, the latter
 * where a frame has to cross a turn boundary.
 */
#include "engine/anim/TweenManager.h"
#include "engine/testing/Harness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace lt;

namespace {

struct TweenTest : ::testing::Test {
    Harness h;
    Engine& e = h.engine();
    // Initialised after h and e, which it needs; the manager is installed before the first frame
    // runs.
    TweenManager& tw = installTweens(e);
    void SetUp() override { h.step(1); } // the first frame has no length
    /// One frame of `seconds` (scaled time is capped at 1/3 s per frame).
    void frame(double seconds) { e.runFrame(secondsToNanos(seconds)); }
    /// Runs 1/60 s frames up to `seconds` of virtual time since start.
    void at(double seconds) {
        // The loop compares unscaled time, so it also ends when a test has set the time scale to
        // 0.
        while (e.time().unscaledNow < secondsToNanos(seconds))
            h.step(1);
    }
    // Reads the local position, the value that moveLocal writes.
    float x(SceneObject* o) const { return o->transform().localPosition().x; }
};

TEST_F(TweenTest, ValuesFollowTheEaseOverVirtualTime) {
    const Ease eases[] = {Ease::Linear,  Ease::InQuad,  Ease::OutQuad,    Ease::InOutSine,
                          Ease::InCubic, Ease::OutBack, Ease::OutElastic, Ease::InOutBack};
    std::vector<SceneObject*> objects;
    for (Ease ease : eases) {
        SceneObject* o = e.createObject("O");
        tw.moveLocal(*o, {10, 0, 0}, 1.f).setEase(ease);
        objects.push_back(o);
    }
    // No ease is set here, so the manager's default shows: at t = 0.5 it gives 10 * 0.5 * 1.5 =
    // 7.5.
    SceneObject* def = e.createObject("Default");
    tw.moveLocal(*def, {10, 0, 0}, 1.f);
    for (int f = 1; f <= 4; ++f) {
        const float t = f * 0.25f;
        at(t);
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_NEAR(x(objects[i]), 10 * evaluateEase(eases[i], t), 1e-4)
                << "ease " << int(eases[i]) << " t=" << t;
        EXPECT_NEAR(x(def), 10 * t * (2 - t), 1e-4) << "the default ease is OutQuad";
    }
    // Tweens that reach their end leave the manager in that same frame.
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenTest, DelayThenPlayWithCallbacksAtTheRightFrames) {
    SceneObject* o = e.createObject("O");
    std::vector<std::string> events;
    int updates = 0;
    Tween t = tw.moveLocal(*o, {4, 0, 0}, 1.f)
                  .setEase(Ease::Linear)
                  .setDelay(0.5f)
                  .onStart([&] { events.push_back("start@" + std::to_string(h.nowMs())); })
                  .onUpdate([&] { ++updates; })
                  .onComplete([&] { events.push_back("complete@" + std::to_string(h.nowMs())); });
    h.advance(0.25);
    EXPECT_EQ(x(o), 0);
    EXPECT_TRUE(events.empty());
    h.advance(0.25);
    // onStart waits for the delay to run out and does not fire at creation.
    EXPECT_EQ(events, (std::vector<std::string>{"start@500"}));
    h.advance(0.5);
    // One second after creation, half a second of the move has played: half of 4.
    EXPECT_NEAR(x(o), 2, 1e-4);
    EXPECT_TRUE(t.isPlaying());
    h.advance(0.5);
    EXPECT_EQ(x(o), 4); // exactly the end value
    EXPECT_EQ(events, (std::vector<std::string>{"start@500", "complete@1500"}));
    EXPECT_EQ(updates, 61); // the start frame and the 60 frames of its second
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(t.isComplete());
    // The handle outlives the tween harmlessly.
    h.step(1);
    t.setDelay(3).kill();
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, LoopsCarryTheLeftoverAcrossTurnBoundaries) {
    // 0.25 s turns driven by 0.3 s frames: every frame crosses a boundary part-way.
    struct Case {
        LoopType type;
        std::vector<float> expected; // after each frame
    } cases[] = {
        {LoopType::Restart, {0.2f, 0.4f, 1.0f}},
        {LoopType::Yoyo, {0.8f, 0.4f, 1.0f}},
    };
    // The frames end at 0.3, 0.6 and 0.9 s. The first is 0.05 s into turn two, so 0.2 for Restart
    // and 1 - 0.2 = 0.8 for Yoyo; the second is 0.1 s into turn three, which runs forwards in both
    // cases and gives 0.4. Three turns end at 0.75 s with x = 1.
    for (const auto& c : cases) {
        SceneObject* o = e.createObject("O");
        int steps = 0, completes = 0;
        tw.moveLocal(*o, {1, 0, 0}, 0.25f)
            .setEase(Ease::Linear)
            .setLoops(3, c.type)
            .onStepComplete([&] { ++steps; })
            .onComplete([&] { ++completes; });
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            frame(0.3);
            EXPECT_NEAR(x(o), c.expected[i], 1e-4) << int(c.type) << " frame " << i;
        }
        // The last turn counts as a step too, so three steps come with a single completion.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsKeepTheirPhase) {
    SceneObject* o = e.createObject("O");
    // A loop count of -1 repeats without end.
    Tween t = tw.moveLocal(*o, {1, 0, 0}, 1.f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    at(10.25); // ten turns (an even number: forwards again) and a quarter
    EXPECT_NEAR(x(o), 0.25f, 1e-4);
    EXPECT_EQ(t.completedLoops(), 10);
    EXPECT_TRUE(t.isActive());
    // Completing an endless tween finishes the current turn.
    bool done = false;
    // complete() calls the callback before it returns, as no frame runs in between. The eleventh
    // turn runs forwards, so finishing it leaves x at 1.
    t.onComplete([&] { done = true; }).complete();
    EXPECT_TRUE(done);
    EXPECT_EQ(x(o), 1);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, RelativeAndFromModes) {
    SceneObject* rel = e.createObject("Rel");
    rel->transform().setLocalPosition({2, 0, 0});
    // The target counts as an offset: 2 + 1 ends at 3.
    tw.moveLocal(*rel, {1, 0, 0}, 0.5f).setRelative();
    SceneObject* from = e.createObject("From");
    from->transform().setLocalPosition({1, 1, 1});
    // With setFrom the given value is the start and the object's current value the end, so the
    // move runs from 5 back to 1.
    tw.moveLocal(*from, {5, 1, 1}, 0.5f).setFrom().setDelay(0.5f).setEase(Ease::Linear);
    h.step(1);
    EXPECT_EQ(from->transform().localPosition(), Vec3(5, 1, 1)); // shown at once, during the delay
    at(0.75);
    // The delay ends at 0.5 s, so 0.75 s is the midpoint between 5 and 1.
    EXPECT_NEAR(x(from), 3, 1e-4);
    at(1);
    EXPECT_EQ(x(rel), 3);
    EXPECT_EQ(from->transform().localPosition(), Vec3(1, 1, 1));
}

// Runs one tween of each kind side by side and checks them all at half time, where the linear ones
// are midway and InQuad has covered a quarter.
TEST_F(TweenTest, GenericValuesRotationsAndScale) {
    Color c = Color::white();
    Vec2 anchored{0, 0};
    int owner = 0;
    // The owner is only an address that labels the tween, so that isTweening can find it later.
    tw.to<Color>([&] { return c; }, [&](const Color& v) { c = v; }, Color::clear(), 1.f, &owner)
        .setEase(Ease::Linear);
    tw.to<Vec2>([&] { return anchored; }, [&](const Vec2& v) { anchored = v; }, Vec2(100, -50), 1.f)
        .setEase(Ease::InQuad);
    float counted = -1;
    tw.value(10, 20, 1.f, [&](float v) { counted = v; }).setEase(Ease::Linear);
    SceneObject* fast = e.createObject("Fast");
    tw.rotateLocal(*fast, {0, 0, 90}, 1.f).setEase(Ease::Linear);
    SceneObject* spin = e.createObject("Spin");
    // A full turn ends in the orientation it starts from, so the shorter way round would not move
    // at all; Beyond360 makes it go through the whole angle.
    tw.rotateLocal(*spin, {0, 0, 360}, 1.f, RotateMode::Beyond360).setEase(Ease::Linear);
    SceneObject* big = e.createObject("Big");
    tw.scale(*big, 3.f, 1.f).setEase(Ease::Linear);
    at(0.5);
    EXPECT_NEAR(c.r, 0.5f, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-4);
    EXPECT_NEAR(anchored.x, 25, 1e-3);
    EXPECT_NEAR(anchored.y, -12.5f, 1e-3);
    EXPECT_NEAR(counted, 15, 1e-4);
    // Compares a rotated x axis, not quaternion components, because q and -q describe the same
    // rotation.
    auto dirOf = [](SceneObject* o) { return o->transform().localRotation() * Vec3(1, 0, 0); };
    EXPECT_NEAR(dirOf(fast).x, std::cos(glm::radians(45.f)), 1e-4);
    EXPECT_NEAR(dirOf(fast).y, std::sin(glm::radians(45.f)), 1e-4);
    EXPECT_NEAR(dirOf(spin).x, -1, 1e-4); // half of a full turn
    EXPECT_NEAR(dirOf(spin).y, 0, 1e-4);
    EXPECT_NEAR(big->transform().localScale().y, 2, 1e-4);
    EXPECT_TRUE(tw.isTweening(&owner));
}

TEST_F(TweenTest, KillPauseAndPlayByTarget) {
    SceneObject* a = e.createObject("A");
    SceneObject* b = e.createObject("B");
    int id = 0;
    float v = 0;
    bool aDone = false, bDone = false, bKilled = false;
    tw.moveLocal(*a, {1, 0, 0}, 1.f).setEase(Ease::Linear).onComplete([&] { aDone = true; });
    tw.scale(*a, 2.f, 1.f);
    tw.moveLocal(*b, {2, 0, 0}, 2.f).setEase(Ease::Linear).onComplete([&] { bDone = true; }).onKill([&] {
        bKilled = true;
    });
    tw.to<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.f, 1.f, &id).setEase(Ease::Linear);
    at(0.5);

    // Finishes both tweens on this target: end values are applied and onComplete runs, all before
    // the call returns.
    EXPECT_EQ(tw.kill(a, /*complete*/ true), 2);
    EXPECT_TRUE(aDone);
    EXPECT_EQ(x(a), 1);
    EXPECT_EQ(a->transform().localScale(), Vec3(2));

    // Pausing stops the tweens of this target while the one on b goes on: at 0.75 s it has covered
    // 0.75 of its 2 units.
    EXPECT_EQ(tw.pause(&id), 1);
    at(0.75);
    EXPECT_NEAR(v, 0.5f, 1e-4);
    EXPECT_NEAR(x(b), 0.75f, 1e-4);
    EXPECT_EQ(tw.play(&id), 1);
    at(1);
    EXPECT_NEAR(v, 0.75f, 1e-4); // paused time is not made up

    // Without the complete flag a kill leaves the value where it is and calls onKill, not
    // onComplete.
    EXPECT_EQ(tw.kill(b), 1);
    EXPECT_TRUE(bKilled);
    EXPECT_FALSE(bDone);
    // One tween is left by now: both on a were completed and the one on b was killed.
    EXPECT_EQ(tw.killAll(), 1);
    EXPECT_EQ(tw.activeCount(), 0u);
    const float frozen = x(b);
    h.advance(0.5);
    EXPECT_EQ(x(b), frozen);
    EXPECT_NEAR(v, 0.75f, 1e-4);
    EXPECT_EQ(tw.kill(nullptr), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    SceneObject* o = e.createObject("O");
    bool completed = false;
    Tween t = tw.moveLocal(*o, {1, 0, 0}, 1.f).onComplete([&] { completed = true; });
    // A value of a component, linked to it: the setter would touch freed memory if it ran afterwards.
    struct Fader : Component {
        float alpha = 1;
    };
    Fader* f = o->addComponent<Fader>();
    int sets = 0;
    // The component itself is the target, which ties the tween's life to it although getter and
    // setter are plain lambdas.
    tw.to<float>([f] { return f->alpha; }, [f, &sets](const float& a) { f->alpha = a, ++sets; }, 0.f, 1.f, f);
    h.step(10);
    e.destroy(o);
    h.step(1);
    // Counted after the frame that follows destroy(), so setter calls up to that point are not
    // held against the tween.
    const int setsAtDestroy = sets;
    // Runs well past the 1 s length, so a tween that was still alive would show up in the count or
    // complete.
    h.advance(2);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(sets, setsAtDestroy);
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenTest, CompletionOrderAndChainsStartedFromCallbacks) {
    std::vector<std::string> order;
    SceneObject* o = e.createObject("O");
    float a = 0, b = 0;
    // Both value tweens end in the same frame, and their callbacks run in the order the tweens
    // were created.
    tw.to<float>([&] { return a; }, [&](const float& v) { a = v; }, 1.f, 0.5f).onComplete([&] {
        order.push_back("a");
        // The follow-up starts at this frame's time and runs its full length.
        tw.moveLocal(*o, {2, 0, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] {
            order.push_back("chain@" + std::to_string(h.nowMs()));
        });
    });
    tw.to<float>([&] { return b; }, [&](const float& v) { b = v; }, 1.f, 0.5f).onComplete([&] {
        order.push_back("b");
    });
    at(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    at(0.75);
    // The chained move began at 0.5 s and is halfway to 2 here; it ends at 1000 ms, a full 0.5 s
    // after its start.
    EXPECT_NEAR(x(o), 1, 1e-4);
    at(1);
    EXPECT_EQ(order.back(), "chain@1000");
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeIsStopped) {
    SceneObject* scaled = e.createObject("Scaled");
    SceneObject* real = e.createObject("Real");
    tw.moveLocal(*scaled, {1, 0, 0}, 1.f).setEase(Ease::Linear);
    tw.moveLocal(*real, {1, 0, 0}, 1.f).setEase(Ease::Linear).setUnscaled();
    // Stops scaled time only; the unscaled tween and the clock that at() watches keep running.
    e.setTimeScale(0);
    at(0.5);
    EXPECT_EQ(x(scaled), 0);
    EXPECT_NEAR(x(real), 0.5f, 1e-4);
    e.setTimeScale(2);
    at(0.75);
    // A quarter second at scale 2 counts as 0.5 s for the scaled tween, while the unscaled one
    // adds 0.25 to its 0.5.
    EXPECT_NEAR(x(scaled), 0.5f, 1e-4);
    EXPECT_NEAR(x(real), 0.75f, 1e-4);
}

TEST_F(TweenTest, ZeroDurationAppliesAtOnceEvenWithLoops) {
    SceneObject* o = e.createObject("O");
    int completes = 0;
    // Endless turns of no length could never use up a frame's time, so such a tween has to apply
    // its end value and complete once.
    tw.moveLocal(*o, {3, 0, 0}, 0.f).setLoops(-1).onComplete([&] { ++completes; });
    h.step(1);
    EXPECT_EQ(x(o), 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenTest, InstallingTwiceGivesTheSameManager) {
    // Code that needs tweens can therefore call installTweens again and get the manager already in
    // use.
    EXPECT_EQ(&installTweens(e), &tw);
}

} // namespace
