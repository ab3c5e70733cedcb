/*
 * Drives coroutines, timed calls and the frame clock by stepping the harness, whose virtual clock
 * makes the expected times exact. A routine belongs to a component, runs at once up to its first
 * wait and then resumes within later frames. The tests follow it through counters and flags
 * captured by reference, so those variables, and the lambdas holding the captures, must outlive
 * the routine.
 */
#include "TestComponents.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace lt;

namespace {

class Sequencer : public Component {
public:
    std::vector<std::int64_t> marks; // virtual ms at each step
    Task<> sequence() {
        marks.push_back(engine().time().milliseconds());
        co_await waitSeconds(0.5);
        marks.push_back(engine().time().milliseconds());
        co_await waitSeconds(0.5);
        marks.push_back(engine().time().milliseconds());
        // Two frames at 60 fps take 33.3 ms, so the mark after 1000 reads 1033.
        co_await waitFrames(2);
        marks.push_back(engine().time().milliseconds());
        // Awaiting another task suspends this one until the child returns. What goes into marks
        // here is the child's result, 42, and not a time.
        const int v = co_await child();
        marks.push_back(v);
    }
    Task<int> child() {
        co_await delayMs(100);
        co_return 42;
    }
};

TEST(Scheduler, SequenceOfWaitsResumesOnTime) {
    Harness h;
    auto* s = h.engine().createObject("s")->addComponent<Sequencer>();
    h.engine().startCoroutine(*s, s->sequence());
    ASSERT_EQ(s->marks.size(), 1u); // ran at once until its first wait
    h.advance(3);
    // 0.5 s at 60 fps: frame 30 is exactly 500 ms; the second wait loses nothing at the boundary.
    EXPECT_EQ(s->marks, (std::vector<std::int64_t>{0, 500, 1000, 1033, 42}));
}

TEST(Scheduler, ScaledWaitsFollowTimeScaleRealWaitsDoNot) {
    Harness h;
    Engine& e = h.engine();
    auto* c = e.createObject("c")->addComponent<lt::test::Passive>();
    bool scaledDone = false, realDone = false;
    auto scaled = [&]() -> Task<> { co_await waitSeconds(1); scaledDone = true; };
    auto real = [&]() -> Task<> { co_await waitRealSeconds(1); realDone = true; };
    // At half speed a scaled second takes two unscaled ones. After 1.01 s only about 0.5 s of
    // scaled time has passed; after 2.01 s it is just over 1 s.
    e.setTimeScale(0.5f);
    e.startCoroutine(*c, scaled());
    e.startCoroutine(*c, real());
    h.advance(1.01);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    h.advance(1.0);
    EXPECT_TRUE(scaledDone);
}

TEST(Scheduler, RoutinesEndWithTheirOwnerOrItsDeactivation) {
    Harness h;
    Engine& e = h.engine();
    int ticks = 0;
    // Has no exit of its own, so only the engine can end it; a counter that stands still shows
    // that it did.
    auto loop = [&]() -> Task<> {
        for (;;) {
            co_await waitFrames(1);
            ++ticks;
        }
    };
    SceneObject* a = e.createObject("a");
    auto* ca = a->addComponent<lt::test::Passive>();
    e.startCoroutine(*ca, loop());
    h.step(3);
    EXPECT_EQ(ticks, 3);
    a->setActive(false);
    h.step(3);
    EXPECT_EQ(ticks, 3);

    SceneObject* b = e.createObject("b");
    auto* cb = b->addComponent<lt::test::Passive>();
    e.startCoroutine(*cb, loop());
    h.step(2);
    e.destroy(b);
    h.step(2);
    // Three ticks from the first routine and two from the second, before b was destroyed.
    EXPECT_EQ(ticks, 5);
    // A count of zero tells that both routines were removed and not merely held back.
    EXPECT_EQ(e.scheduler().routineCount(), 0u);
}

TEST(Scheduler, AwaitingAResultAndACondition) {
    Harness h;
    Engine& e = h.engine();
    auto* c = e.createObject("c")->addComponent<lt::test::Passive>();
    auto result = std::make_shared<AsyncResult<std::string>>();
    std::string got;
    bool flag = false, afterFlag = false;
    // Named lambdas: a coroutine lambda's captures live in the lambda object, which must outlive it.
    auto awaitReply = [&]() -> Task<> { got = co_await awaitResult(result); };
    auto awaitFlag = [&]() -> Task<> {
        co_await waitUntil([&] { return flag; });
        afterFlag = true;
    };
    e.startCoroutine(*c, awaitReply());
    e.startCoroutine(*c, awaitFlag());
    h.step(5);
    EXPECT_TRUE(got.empty());
    // The single step below must be enough both for this call to deliver the result and for the
    // routine awaiting it to resume.
    e.mainThread().post([&] { result->set("reply"); }); // as another thread would
    flag = true;
    h.step();
    EXPECT_EQ(got, "reply");
    EXPECT_TRUE(afterFlag);
}

TEST(Scheduler, InvokeRepeatAndCancelByName) {
    Harness h;
    auto* c = h.engine().createObject("c")->addComponent<lt::test::Passive>();
    int once = 0, repeated = 0;
    c->invoke("once", 0.25f, [&] { ++once; });
    // The first number is the delay to the first call, the second the interval after it.
    c->invokeRepeating("tick", 0.1f, 0.2f, [&] { ++repeated; });
    EXPECT_TRUE(c->isInvoking("tick"));
    h.advance(1.0); // ticks at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);
    c->cancelInvoke("tick");
    EXPECT_FALSE(c->isInvoking("tick"));
    h.advance(1.0);
    EXPECT_EQ(repeated, 5);
}

TEST(Scheduler, ExceptionInRoutineIsLoggedNotFatal) {
    Harness h;
    auto* c = h.engine().createObject("c")->addComponent<lt::test::Passive>();
    // This lambda captures nothing, so its temporary may die at the end of the statement while the
    // coroutine lives on.
    h.engine().startCoroutine(*c, []() -> Task<> {
        co_await waitFrames(1);
        throw std::runtime_error("boom");
    }());
    // The routine throws in the first of these frames; the second shows that the engine keeps
    // running afterwards.
    h.step(2);
    const LogEntry* e = h.findLog("boom");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, LogType::Exception);
}

TEST(FrameLoop, VirtualClockFixedStepsAndTimeScale) {
    Harness h;
    Engine& e = h.engine();
    // Frame n is at (n - 1) / 60 s, so frame 211 is at 210 / 60 = 3.5 s.
    h.step(211); // the first frame is at 0 ms
    EXPECT_EQ(e.time().milliseconds(), 3500);
    EXPECT_EQ(e.time().frameCount, 211);
    EXPECT_DOUBLE_EQ(e.time().time(), 3.5);
    EXPECT_NEAR(e.time().unscaledDeltaTime, 1.f / 60, 1e-6);
    e.setTimeScale(0);
    h.step(10);
    EXPECT_DOUBLE_EQ(e.time().time(), 3.5);      // scaled time stands still
    // Ten more frames add 10 / 60 s, which brings unscaled time to about 3.67 s.
    EXPECT_GT(e.time().unscaledTime(), 3.6);     // real time goes on
    EXPECT_EQ(e.time().deltaTime, 0.f);
}

} // namespace
