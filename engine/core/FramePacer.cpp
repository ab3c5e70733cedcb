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
    // On the beat: the next frame is one period after this one was due, so small sleep overshoots do not
    // add up. Late by more than a period: the beat restarts here instead of running frames back to back.
    next_ = now - next_ >= period_ ? now + period_ : next_ + period_;
    if (next_ < now) next_ = now;
    return delta;
}

} // namespace lt
