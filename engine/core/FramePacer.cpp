#include "engine/core/FramePacer.h"

namespace lt {

Nanos FramePacer::frameStarted(Nanos now, int targetFrameRate) {
    period_ = periodFor(targetFrameRate);
    if (!started_) {
        started_ = true;
        last_ = now;
        next_ = now + period_;
        lastDropped_ = false;
        return 0;
    }
    const Nanos delta = now - last_;
    last_ = now;
    lastDropped_ = delta * 2 > period_ * 3;
    // On the beat: the next frame is one period after this one was due, so sleep overshoots and a frame
    // that ran a little long do not add up (the next ones start sooner and catch up). After a stall of
    // several periods the beat restarts here instead of running a burst of frames back to back.
    next_ = now - next_ >= kMaxCatchUp * period_ ? now + period_ : next_ + period_;
    return delta;
}

} // namespace lt
