/*
 * Plays a delay and a run of turns by moving an absolute position. step() spends a time budget and
 * calls goTo(), which handles backward moves, the delay and the first start itself and leaves
 * forward play to playTimeline(), where the span is cut at turn boundaries. Subclasses only see
 * render() with times local to one turn. User callbacks run in the middle of this and may kill the
 * tween, so killed_ is tested again after them.
 */
#include "engine/anim/Tweener.h"

#include <algorithm>

namespace lt {

Nanos Tweener::totalLength() const {
    // A turn of no length cannot loop: it would finish any number of turns in no time.
    if (duration_ == 0) return delay;
    if (loops < 0) return kEndless;
    const Nanos turns = std::max(loops, 1);
    // Compares by division because the product could overflow. With delay 2, duration 3 and 4
    // loops the total is 14; a loop count of 0 plays as one turn.
    if (duration_ > (kEndless - delay) / turns) return kEndless;
    return delay + duration_ * turns;
}

bool Tweener::step(Nanos& dt) {
    if (!active()) return true;
    if (!target.alive()) {
        endQuietly();
        return true;
    }
    if (paused) return false;
    const Nanos total = totalLength();
    const Nanos room = total == kEndless ? kEndless : total - position_;
    const Nanos use = std::min(std::max<Nanos>(dt, 0), room);
    // The unused part goes back to the caller: with 0.2 s of room and a dt of 0.5 s, 0.3 s is
    // left.
    dt -= use;
    goTo(position_ + use);
    return !active();
}

void Tweener::captureOnce() {
    if (captured_) return;
    captured_ = true;
    startup();
}

Nanos Tweener::mapLocal(std::int64_t turn, Nanos local) const {
    // In a 10 long yoyo, local time 3 of turn 1 maps to 7.
    return (loopType == LoopType::Yoyo && turn % 2 == 1) ? duration_ - local : local;
}

void Tweener::goTo(Nanos pos) {
    if (killed_) return;
    if (!target.alive()) {
        endQuietly();
        return;
    }
    const Nanos total = totalLength();
    pos = std::clamp<Nanos>(pos, 0, total);

    if (pos < position_) { // backwards: show the values there, no callbacks
        position_ = pos;
        completed_ = false;
        // Without a capture there is no start value to show yet.
        if (!captured_) return;
        const Nanos p = std::max<Nanos>(pos - delay, 0);
        if (duration_ == 0) {
            render(0, 0, false);
            return;
        }
        std::int64_t turn = p / duration_;
        // With turns of 10, p = 20 would be the start of turn 2; stepping back to turn 1 gives
        // local time 10, its end.
        if (p > 0 && p % duration_ == 0) --turn; // the end of a turn shows that turn's end
        completedLoops_ = int(turn);
        const Nanos local = mapLocal(turn, p - turn * duration_);
        render(local, local, false);
        return;
    }

    if (!started_ && pos < delay) {
        if (capturesEarly() && !captured_) {
            captureOnce();
            if (killed_) return;
            render(0, 0, false);
        }
        position_ = pos;
        return;
    }
    const bool initial = !started_;
    if (initial) {
        // Values are captured before onStart runs, so changes made by that callback do not alter
        // the start value.
        captureOnce();
        started_ = true;
        if (onStart) onStart();
        if (killed_) return;
    } else if (pos == position_ || completed_) {
        return;
    }
    // The delay is cut off here: moving from 0.1 to 0.6 with a delay of 0.5 plays 0 to 0.1.
    const Nanos from = std::max<Nanos>(position_ - delay, 0);
    const Nanos to = pos - delay;
    // Set before playing so that callbacks asking for the position see the new one.
    position_ = pos;
    playTimeline(from, to, initial);
    if (killed_) return;
    if (onUpdate) onUpdate();
    if (killed_) return;
    if (!completed_ && total != kEndless && position_ >= total) {
        completed_ = true;
        if (onComplete) onComplete();
    }
}

void Tweener::playTimeline(Nanos from, Nanos to, bool initial) {
    const Nanos d = duration_;
    if (d == 0) {
        render(0, 0, true);
        completedLoops_ = 1;
        if (onStepComplete) onStepComplete();
        return;
    }
    if (from == to) {
        if (initial) {
            enteredTurn_ = 0;
            render(0, 0, true);
        }
        return;
    }
    // With turns of 10, playing 8 to 23 renders 8..10, 0..10 and 0..3 under Restart, and
    // onStepComplete runs twice.
    while (from < to && !killed_) {
        const std::int64_t turn = from / d;
        const Nanos turnStart = turn * d;
        const bool entry = turn != enteredTurn_;
        if (entry && turn > 0 && loopType == LoopType::Restart) restartTurn();
        enteredTurn_ = turn;
        const Nanos segEnd = std::min(to, turnStart + d);
        render(mapLocal(turn, from - turnStart), mapLocal(turn, segEnd - turnStart), entry);
        from = segEnd;
        if (segEnd == turnStart + d) {
            ++completedLoops_;
            if (onStepComplete) onStepComplete();
        }
    }
}

void Tweener::rewind() {
    if (killed_) return;
    position_ = 0;
    completed_ = false;
    completedLoops_ = 0;
    enteredTurn_ = -1;
    if (captured_) render(0, 0, false);
}

void Tweener::complete() {
    if (!active()) return;
    Nanos end = totalLength();
    if (end == kEndless) {
        const Nanos p = std::max<Nanos>(position_ - delay, 0);
        // Turns of 1 s with 2.5 s played end at 3 s. The division is fine because a zero duration
        // never yields kEndless.
        end = delay + (p / duration_ + 1) * duration_;
    }
    goTo(end);
    if (active() && !killed_) {
        completed_ = true;
        if (onComplete) onComplete();
    }
}

void Tweener::releaseCallbacks() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

void Tweener::kill() {
    // Only killed_ is tested, so killing a tween that has just completed still runs onKill.
    if (killed_) return;
    killed_ = true;
    if (onKill) onKill();
}

} // namespace lt
