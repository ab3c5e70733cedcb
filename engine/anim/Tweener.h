#pragma once
// The timeline shared by tweens and sequences: an optional delay, then `loops` turns of one duration,
// played as Restart (every turn forwards) or Yoyo (every other turn backwards). The timeline is driven by
// absolute positions, so a frame that crosses the end of the delay or a turn boundary hands its leftover
// on to what follows instead of losing it.
#include "engine/anim/TweenTarget.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace lt {

enum class LoopType { Restart, Yoyo };

class Tweener {
public:
    static constexpr Nanos kEndless = std::numeric_limits<Nanos>::max();

    explicit Tweener(Nanos duration) : duration_(duration < 0 ? 0 : duration) {}
    virtual ~Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Settings, made before the tween starts.
    Nanos delay = 0;
    int loops = 1; ///< -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool paused = false;
    TweenTarget target;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    Nanos duration() const { return duration_; }
    /// Delay plus every turn; kEndless for endless loops.
    Nanos totalLength() const;
    /// Position on the timeline, delay included.
    Nanos position() const { return position_; }
    int completedLoops() const { return completedLoops_; }
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool killed() const { return killed_; }
    bool active() const { return !killed_ && !completed_; }
    /// Owned by a sequence, which drives it; the manager no longer does.
    bool inSequence = false;

    /// Moves forward by `dt`; true when the tween is over. `dt` is left with the time it did not use.
    bool step(Nanos& dt);
    /// Moves to `pos` (clamped to 0..totalLength). Forward moves fire callbacks; backward moves (sequences
    /// playing backwards) only show the values at `pos`.
    void goTo(Nanos pos);
    /// Back to the start of the timeline, showing the start values (a sequence starting a new turn).
    void rewind();
    /// Jumps to the end (for endless loops the end of the current turn) and completes.
    void complete();
    /// Ends now without completing; onKill runs.
    void kill();
    /// Drops the callbacks of a tween that is over, so that a callback holding a handle to its own tween
    /// does not keep both alive.
    virtual void releaseCallbacks();

protected:
    /// Captures start and end values; runs once, when the delay is over (or at once, see capturesEarly).
    virtual void startup() {}
    /// From tweens show their start value during the delay already.
    virtual bool capturesEarly() const { return false; }
    /// Shows the state at local time `to` of one turn; the turn was played from `from` (from > to:
    /// backwards). `entry` is true for the first segment of a turn.
    virtual void render(Nanos from, Nanos to, bool entry) = 0;
    /// A Restart loop is about to play its next turn from the start.
    virtual void restartTurn() {}
    void setDuration(Nanos d) { duration_ = d < 0 ? 0 : d; }

private:
    void playTimeline(Nanos from, Nanos to, bool initial);
    Nanos mapLocal(std::int64_t turn, Nanos local) const;
    void captureOnce();
    void endQuietly() { killed_ = true; }

    Nanos duration_;
    Nanos position_ = 0;
    std::int64_t enteredTurn_ = -1;
    int completedLoops_ = 0;
    bool captured_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
};

} // namespace lt
