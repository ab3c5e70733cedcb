/*
 * Runs coroutines and timed callbacks from a frame loop, measured against one shared Time. start()
 * resumes a task up to its first wait and keeps it in routines_; runRoutines() then checks the
 * stored waits and resumes those that are over. invoke() queues callbacks that runInvokes() calls
 * once they are due. Stopping and cancelling only set flags, and entries are erased at the end of
 * a pass, so code running inside a pass may stop itself or others.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>

namespace lt {

namespace detail {
// Null except while resume() runs a coroutine on this thread; returned by reference so that
// resume() can set and restore it.
RoutineContext*& currentRoutine() {
    thread_local RoutineContext* current = nullptr;
    return current;
}
} // namespace detail

struct RoutineHandle::State {
    bool stopped = false;
    bool done = false;
};

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->stopped && !s->done;
}

void RoutineHandle::stop() {
    if (auto s = state_.lock()) s->stopped = true;
}

struct Scheduler::Routine final : detail::RoutineContext {
    Scheduler* scheduler = nullptr;
    Task<> task;
    std::weak_ptr<Liveness> life;
    bool hasOwner = false;
    const Component* tag = nullptr;
    std::shared_ptr<RoutineHandle::State> state = std::make_shared<RoutineHandle::State>();
    Wait wait;
    // May belong to a nested task rather than to the routine's own frame, so each wait records the
    // handle to continue.
    std::coroutine_handle<> resumeAt;
    // The moment the last timed wait was due, not the later frame that noticed it; waitSeconds()
    // counts from here.
    Nanos logicalScaled = 0;
    Nanos logicalUnscaled = 0;

    void suspendOn(Wait w, std::coroutine_handle<> h) override {
        wait = std::move(w);
        resumeAt = h;
    }
    Nanos logicalScaledNow() const override { return logicalScaled; }
    Nanos logicalUnscaledNow() const override { return logicalUnscaled; }
    std::int64_t frameCount() const override { return scheduler->time_.frameCount; }

    bool ownerGone() const {
        // An expired pointer alone could not tell a dead owner from no owner at all.
        if (!hasOwner) return false;
        auto l = life.lock();
        return !l || !l->alive;
    }
};

Scheduler::Scheduler(const Time& time) : time_(time) {}
// Defined here because destroying routines_ needs the complete Routine type, which the header only
// declares.
Scheduler::~Scheduler() = default;

void Scheduler::resume(Routine& r, std::coroutine_handle<> h) {
    auto*& current = detail::currentRoutine();
    // A routine may start another while it runs, so the outer one must be put back afterwards.
    auto* saved = current;
    current = &r;
    // Cleared before resuming, because the coroutine stores its next wait during h.resume().
    r.wait = {};
    h.resume();
    current = saved;
}

void Scheduler::finish(Routine& r) {
    r.state->done = true;
    // The promise has already caught the exception; rethrowing it here only serves to read its
    // message for the log.
    if (auto e = r.task.exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            logger().exception(std::string("Routine ended with an exception: ") + ex.what());
        } catch (...) {
            logger().exception("Routine ended with an unknown exception");
        }
    }
}

RoutineHandle Scheduler::start(Task<> task, const Object* owner, const Component* tag) {
    RoutineHandle handle;
    if (!task.valid()) return handle;
    auto r = std::make_unique<Routine>();
    r->scheduler = this;
    r->hasOwner = owner != nullptr;
    if (owner) r->life = owner->liveness();
    r->tag = tag;
    r->logicalScaled = time_.scaledNow;
    r->logicalUnscaled = time_.unscaledNow;
    r->task = std::move(task);
    handle.state_ = r->state;
    Routine& ref = *r;
    routines_.push_back(std::move(r));
    resume(ref, ref.task.handle());
    // A task may end without ever waiting. Its wait kind would still be None, so the next pass
    // would resume a finished coroutine if it were not marked done here.
    if (ref.task.done()) finish(ref);
    return handle;
}

void Scheduler::stopRoutines(const Component* tag) {
    for (auto& r : routines_)
        if (r->tag == tag) r->state->stopped = true;
}

void Scheduler::runRoutines() {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Held through unique_ptr, so this reference survives the vector growing when a resumed
        // routine starts another.
        Routine& r = *routines_[i];
        if (r.state->done || r.state->stopped) continue;
        if (r.ownerGone()) {
            r.state->stopped = true;
            continue;
        }
        bool ready = false;
        Nanos ls = time_.scaledNow, lu = time_.unscaledNow;
        switch (r.wait.kind) {
        case Wait::Kind::None: ready = true; break;
        case Wait::Kind::ScaledUntil:
            ready = time_.scaledNow >= r.wait.until;
            // Example: a 0.5 s wait from 1.0 s is due at 1.5 s. If the frame comes at 1.516 s,
            // logical time becomes 1.5 s, and a further 0.5 s wait ends at 2.0 s, not 2.016 s.
            ls = r.wait.until;
            break;
        case Wait::Kind::UnscaledUntil:
            ready = time_.unscaledNow >= r.wait.until;
            lu = r.wait.until;
            break;
        case Wait::Kind::Frame: ready = time_.frameCount >= r.wait.frame; break;
        case Wait::Kind::Condition: ready = !r.wait.condition || r.wait.condition(); break;
        }
        if (!ready) continue;
        r.logicalScaled = ls;
        r.logicalUnscaled = lu;
        resume(r, r.resumeAt);
        if (r.task.done()) finish(r);
    }
    // Routines started during this pass sit after n and are kept; ended ones go (destroying their frames).
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) { return r->state->done || r->state->stopped; });
}

void Scheduler::invoke(const Object* owner, std::string name, double delay, double rate,
                       std::function<void()> fn, bool unscaled) {
    // A negative delay counts as zero. A positive rate is kept at 1 ns or more, since 0 marks a
    // one-time call.
    Invocation inv{owner,
                   owner ? std::weak_ptr<Liveness>(owner->liveness()) : std::weak_ptr<Liveness>(),
                   owner != nullptr,
                   std::move(name),
                   (unscaled ? time_.unscaledNow : time_.scaledNow) + secondsToNanos(std::max(0.0, delay)),
                   rate > 0 ? std::max<Nanos>(1, secondsToNanos(rate)) : 0,
                   unscaled,
                   std::move(fn)};
    (runningInvokes_ ? pendingInvokes_ : invokes_).push_back(std::move(inv));
}

// An empty name matches every invocation of this owner.
void Scheduler::cancelInvoke(const Object* owner, const std::string& name) {
    auto cancel = [&](std::vector<Invocation>& list) {
        for (auto& i : list)
            if (i.owner == owner && (name.empty() || i.name == name)) i.cancelled = true;
    };
    cancel(invokes_);
    cancel(pendingInvokes_);
}

bool Scheduler::isInvoking(const Object* owner, const std::string& name) const {
    auto has = [&](const std::vector<Invocation>& list) {
        return std::any_of(list.begin(), list.end(), [&](const Invocation& i) {
            return !i.cancelled && i.owner == owner && (name.empty() || i.name == name);
        });
    };
    return has(invokes_) || has(pendingInvokes_);
}

void Scheduler::runInvokes() {
    runningInvokes_ = true;
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        Invocation& inv = invokes_[i];
        if (inv.cancelled) continue;
        if (inv.hasOwner) {
            auto l = inv.life.lock();
            if (!l || !l->alive) {
                inv.cancelled = true;
                continue;
            }
        }
        const Nanos now = inv.unscaled ? time_.unscaledNow : time_.scaledNow;
        if (now < inv.due) continue;
        if (inv.rate > 0) {
            // Example in ms with due 1000 and rate 100: at 1016 the next call is due at 1100,
            // which keeps the rhythm; at 1450, after a stall, 1100 has passed and the next is due
            // at 1550.
            inv.due += inv.rate;
            if (inv.due <= now) inv.due = now + inv.rate; // once per frame at most; no burst after a stall
        } else {
            inv.cancelled = true;
        }
        auto fn = inv.fn; // the call may add invocations (to the pending list) or cancel this one
        fn();
    }
    runningInvokes_ = false;
    std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled; });
    // Joined after the loop, so a callback queued during the pass waits for the next one even with
    // zero delay.
    for (auto& p : pendingInvokes_) invokes_.push_back(std::move(p));
    pendingInvokes_.clear();
}

} // namespace lt
