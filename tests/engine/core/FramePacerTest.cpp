#include "engine/core/FramePacer.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace lt;

namespace {
constexpr Nanos kMs = 1'000'000;
constexpr Nanos kPeriod = kNanosPerSecond / 60;
} // namespace

// A swap that returns at once: the loop starts each frame when the pacer says, plus whatever the frame cost.
// The beat holds at the period whatever the work or the oversleep, and only long frames count as dropped.
TEST(FramePacer, KeepsTheBeatAndCountsOnlyLongFramesAsDropped) {
    struct Case {
        const char* what;
        std::vector<Nanos> lateBy; // how long after nextFrameAt() each frame actually starts
        int dropped;
    };
    const std::vector<Case> cases = {
        {"on time", std::vector<Nanos>(120, 0), 0},
        {"oversleeping a little every frame", std::vector<Nanos>(120, kMs), 0},
        {"one frame a third of a period late", {0, 0, kPeriod / 3, 0, 0}, 0},
        {"one frame 0.6 periods late", {0, 0, kPeriod * 6 / 10, 0, 0}, 1},
        {"two frames a period and a half late", {0, kPeriod * 3 / 2, 0, kPeriod * 3 / 2, 0}, 2},
        {"a 300 ms stall", {0, 0, 300 * kMs, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer;
        Nanos now = 5 * kNanosPerSecond;
        EXPECT_EQ(pacer.frameStarted(now, -1), 0);
        const Nanos first = now;
        int dropped = 0;
        Nanos lateSum = 0;
        for (Nanos late : c.lateBy) {
            // A frame cannot start before the one before it began (plus a little work).
            const Nanos due = pacer.nextFrameAt();
            now = std::max(now + kMs / 10, due) + late;
            lateSum += late;
            const Nanos dt = pacer.frameStarted(now, -1);
            EXPECT_GT(dt, 0);
            if (pacer.lastDropped()) ++dropped;
            // A little late: the beat holds and the next frames come sooner to catch up. After a long stall
            // the beat restarts a whole period on, without a burst of frames.
            if (now - due >= FramePacer::kMaxCatchUp * kPeriod) EXPECT_EQ(pacer.nextFrameAt(), now + kPeriod);
            else EXPECT_EQ(pacer.nextFrameAt(), due + kPeriod);
        }
        EXPECT_EQ(dropped, c.dropped);
        if (c.dropped == 0) {
            // Small lateness does not accumulate: n frames take n periods, not n periods plus the sum.
            const Nanos n = Nanos(c.lateBy.size());
            EXPECT_LE(now - first, n * kPeriod + kMs + 1) << "late in total by " << lateSum;
        }
    }
}

TEST(FramePacer, UsesTheTargetRateOrSixtyHertz) {
    FramePacer pacer;
    pacer.frameStarted(0, 30);
    EXPECT_EQ(pacer.nextFrameAt(), kNanosPerSecond / 30);
    pacer.frameStarted(pacer.nextFrameAt(), 0);
    EXPECT_EQ(pacer.period(), kPeriod);
}

TEST(FramePacer, DroppedFramesAreLoggedPerSceneWhenItIsLeft) {
    Harness h;
    logger().setHistoryLimit(100);
    logger().clearHistory();
    Engine& e = h.engine();
    e.registerScene("Calm", [](Scene&) {});
    e.registerScene("Busy", [](Scene&) {});
    ASSERT_TRUE(e.loadSceneNow("Calm"));
    for (int i = 0; i < 10; ++i) e.countPacedFrame(i == 4 || i == 7);
    EXPECT_EQ(e.droppedFrames(), 2);
    ASSERT_TRUE(e.loadSceneNow("Busy"));
    EXPECT_TRUE(logger().contains("Scene \"Calm\" left: 2 dropped frames of 10"));
    EXPECT_EQ(e.droppedFrames(), 0);
    // Headless runs pace nothing and log nothing.
    logger().clearHistory();
    ASSERT_TRUE(e.loadSceneNow("Calm"));
    EXPECT_FALSE(logger().contains("left:"));
    logger().setHistoryLimit(0);
}
