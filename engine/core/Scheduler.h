#pragma once
// The one scheduler of the frame loop: routines (coroutines owned by components) and delayed or repeated
// invocations. Tweens and other timed systems are driven by the same frame phases.
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lt {

class Component;

/// A started routine; stop() ends it without resuming it again.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool running() const;
    void stop();

private:
    friend class Scheduler;
    struct State;
    std::weak_ptr<State> state_;
};

class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();

    /// Runs `task` at once until its first wait. It ends when `owner` is destroyed (or stopRoutines).
    RoutineHandle start(Task<> task, const Object* owner, const Component* tag = nullptr);
    /// Stops every routine started with this tag.
    void stopRoutines(const Component* tag);
    /// Resumes every routine whose wait is over. Routines started meanwhile wait for the next pass.
    void runRoutines();
    std::size_t routineCount() const { return routines_.size(); }

    /// Calls fn after `delay` scaled seconds, then every `rate` seconds when rate > 0.
    void invoke(const Object* owner, std::string name, double delay, double rate, std::function<void()> fn,
                bool unscaled = false);
    void cancelInvoke(const Object* owner, const std::string& name);
    bool isInvoking(const Object* owner, const std::string& name) const;
    void runInvokes();

private:
    struct Routine;
    struct Invocation {
        const Object* owner;
        std::weak_ptr<Liveness> life;
        bool hasOwner;
        std::string name;
        Nanos due;
        Nanos rate;
        bool unscaled;
        std::function<void()> fn;
        bool cancelled = false;
    };
    void resume(Routine& r, std::coroutine_handle<> h);
    void finish(Routine& r);

    const Time& time_;
    std::vector<std::unique_ptr<Routine>> routines_;
    std::vector<Invocation> invokes_;
    bool runningInvokes_ = false;
    std::vector<Invocation> pendingInvokes_;
};

} // namespace lt
