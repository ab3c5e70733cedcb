#pragma once
// Real-time frame pacing. A buffer swap may or may not wait for the display (no vsync on the offscreen
// driver, software GL or many virtual machines), so the loop keeps its own beat: each frame has a start
// time one period after the last was due, and the loop sleeps until it, so the rate holds on average even
// when single frames run late. After a stall of several periods the beat starts again from the late frame
// rather than bursting to catch up. A frame longer than one and a half periods counts as dropped (a
// stimulus visibly jumped).
#include "engine/core/Time.h"

namespace lt {

class FramePacer {
public:
    /// The rate used when the engine asks for none (Time::targetFrameRate <= 0).
    static constexpr int kDefaultFrameRate = 60;
    /// Lateness, in periods, up to which the following frames catch up instead of the beat restarting.
    static constexpr int kMaxCatchUp = 4;

    /// Marks the start of a frame at `now` (any monotonic nanosecond clock) for the wanted rate; returns the
    /// real time the frame covers (0 for the first).
    Nanos frameStarted(Nanos now, int targetFrameRate);
    /// When the next frame should start.
    Nanos nextFrameAt() const { return next_; }
    /// Whether the frame just started came later than one and a half periods after the one before.
    bool lastDropped() const { return lastDropped_; }
    Nanos period() const { return period_; }

    static Nanos periodFor(int targetFrameRate) {
        return kNanosPerSecond / (targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate);
    }

private:
    bool started_ = false;
    bool lastDropped_ = false;
    Nanos last_ = 0;
    Nanos next_ = 0;
    Nanos period_ = 0;
};

} // namespace lt
