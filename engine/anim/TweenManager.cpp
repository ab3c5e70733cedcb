/*
 * Builds tweens over a transform's getters and setters and drives them from the engine's clocks.
 * The transform methods all funnel into to(), which wraps a getter and a setter in a ValueTweener
 * and passes it through add() to track(), where it is stamped with the current times. Once per
 * LateFrame, update() turns the time since each stamp into a step, then drops tweens that are over
 * or have moved into a sequence. Bulk control goes through forTarget(), which works on a snapshot
 * because callbacks can change the list.
 */
#include "engine/anim/TweenManager.h"

#include "engine/core/Engine.h"

#include <cassert>

namespace lt {

namespace {
// Tweens run after animators, so a tween started by code wins over clip data on the same value.
constexpr int kTweenPhasePriority = 100;
} // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

// Both clocks are stamped although a tween runs on one, because setUnscaled() may be chained after
// creation. The first step then covers only the time since this call.
void TweenManager::track(std::shared_ptr<Tweener> t) {
    const Time& time = engine_.time();
    tweens_.push_back({std::move(t), time.scaledNow, time.unscaledNow});
}

Tween TweenManager::add(std::shared_ptr<EasedTweener> t) {
    // The handle takes its share before the pointer is moved into the list, so settings chained on
    // the returned handle reach the tracked tween.
    Tween handle{t};
    track(std::move(t));
    return handle;
}

// The lambdas hold a bare Transform pointer. Passing &o as the target links the tween to the
// object's liveness, which step() and goTo() test on entry, so keep that link when adding similar
// methods.
Tween TweenManager::move(SceneObject& o, Vec3 to, float seconds) {
    Transform* tr = &o.transform();
    return this->to<Vec3>([tr] { return tr->position(); }, [tr](const Vec3& v) { tr->setPosition(v); }, to,
                          seconds, &o);
}

Tween TweenManager::moveLocal(SceneObject& o, Vec3 to, float seconds) {
    Transform* tr = &o.transform();
    return this->to<Vec3>([tr] { return tr->localPosition(); },
                          [tr](const Vec3& v) { tr->setLocalPosition(v); }, to, seconds, &o);
}

Tween TweenManager::moveAxis(SceneObject& o, int axis, float to, float seconds, bool local) {
    // assert disappears when NDEBUG is defined, so callers must keep to this range themselves.
    assert(axis >= 0 && axis < 3 && "lt::TweenManager::moveAxis(): axis must be 0, 1 or 2");
    Transform* tr = &o.transform();
    auto get = [tr, axis, local] { return (local ? tr->localPosition() : tr->position())[axis]; };
    // Rereads the whole position and replaces one component, so an x tween and a y tween of one
    // object can run together without undoing each other.
    auto set = [tr, axis, local](const float& v) {
        Vec3 p = local ? tr->localPosition() : tr->position();
        p[axis] = v;
        local ? tr->setLocalPosition(p) : tr->setPosition(p);
    };
    return this->to<float>(get, set, to, seconds, &o);
}

Tween TweenManager::scale(SceneObject& o, Vec3 to, float seconds) {
    Transform* tr = &o.transform();
    return this->to<Vec3>([tr] { return tr->localScale(); }, [tr](const Vec3& v) { tr->setLocalScale(v); },
                          to, seconds, &o);
}

// Fast goes through a quaternion, where 360 degrees is the same orientation as 0 and 270 is
// reached by turning back 90. Beyond360 interpolates the three angles as plain numbers, so going
// from 0 to 360 passes through 180.
Tween TweenManager::rotate(SceneObject& o, Vec3 degrees, float seconds, RotateMode mode) {
    Transform* tr = &o.transform();
    if (mode == RotateMode::Beyond360)
        return this->to<Vec3>([tr] { return tr->eulerAngles(); },
                              [tr](const Vec3& v) { tr->setEulerAngles(v); }, degrees, seconds, &o);
    return rotateQuat(o, Transform::eulerToQuat(degrees), seconds);
}

Tween TweenManager::rotateLocal(SceneObject& o, Vec3 degrees, float seconds, RotateMode mode) {
    Transform* tr = &o.transform();
    if (mode == RotateMode::Beyond360)
        return this->to<Vec3>([tr] { return tr->localEulerAngles(); },
                              [tr](const Vec3& v) { tr->setLocalEulerAngles(v); }, degrees, seconds, &o);
    return rotateLocalQuat(o, Transform::eulerToQuat(degrees), seconds);
}

Tween TweenManager::rotateQuat(SceneObject& o, Quat to, float seconds) {
    Transform* tr = &o.transform();
    return this->to<Quat>([tr] { return tr->rotation(); }, [tr](const Quat& q) { tr->setRotation(q); }, to,
                          seconds, &o);
}

Tween TweenManager::rotateLocalQuat(SceneObject& o, Quat to, float seconds) {
    Transform* tr = &o.transform();
    return this->to<Quat>([tr] { return tr->localRotation(); },
                          [tr](const Quat& q) { tr->setLocalRotation(q); }, to, seconds, &o);
}

// The getter returns the captured `from`, so the usual capture at start makes it the start value
// and no object has to be read.
Tween TweenManager::value(float from, float to, float seconds, std::function<void(float)> set,
                          TweenTarget target) {
    Tween t = this->to<float>([from] { return from; }, [set = std::move(set)](const float& v) { set(v); }, to,
                              seconds, std::move(target));
    return t;
}

Sequence TweenManager::sequence(TweenTarget target) {
    auto s = std::make_shared<SequenceTweener>();
    s->target = std::move(target);
    Sequence handle{s};
    track(std::move(s));
    return handle;
}

void TweenManager::update() {
    const Time& time = engine_.time();
    // Callbacks may make, kill or complete tweens: walk by index and keep the current tween alive.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Entry& e = tweens_[i];
        if (e.tween->inSequence || !e.tween->active()) continue;
        // The step is the time since this tween's own stamp: stamped at 2.00 s and updated at 2.05
        // s, it gets 0.05 s. One added by a callback in this same loop is reached too, with a step
        // of 0, which shows its start value if it has no delay.
        Nanos dt = e.tween->unscaled ? time.unscaledNow - e.lastUnscaled : time.scaledNow - e.lastScaled;
        // Both stamps advance even for a paused tween, so resuming does not replay the pause, and
        // switching clocks does not cause a jump.
        e.lastScaled = time.scaledNow;
        e.lastUnscaled = time.unscaledNow;
        // `e` must not be used after step(): a callback that makes a tween can grow the vector and
        // move its entries. The copied pointer stays valid.
        std::shared_ptr<Tweener> t = e.tween;
        t->step(dt);
    }
    // Erasing waits until the loop is over so that indices hold during callbacks, and it keeps the
    // rest in creation order. A tween now in a sequence leaves with its callbacks intact, since
    // the sequence still plays it.
    std::erase_if(tweens_, [](const Entry& e) {
        if (e.tween->inSequence) return true;
        if (e.tween->active()) return false;
        e.tween->releaseCallbacks();
        return true;
    });
}

template <class Fn> int TweenManager::forTarget(const void* target, bool all, Fn&& fn) {
    int n = 0;
    // A snapshot: completing a tween runs callbacks that may make new ones.
    std::vector<std::shared_ptr<Tweener>> hit;
    for (auto& e : tweens_)
        if (!e.tween->inSequence && e.tween->active() && (all || e.tween->target.id == target))
            hit.push_back(e.tween);
    for (auto& t : hit) {
        // A callback run for an earlier hit may have ended this one; it is then skipped and not
        // counted.
        if (!t->active()) continue;
        fn(*t);
        ++n;
    }
    return n;
}

int TweenManager::kill(const void* target, bool complete) {
    // Tweens made without a target have a null id, so a null here would otherwise match all of
    // them.
    if (!target) return 0;
    return forTarget(target, false, [complete](Tweener& t) {
        if (complete) t.complete();
        t.kill();
    });
}

int TweenManager::killAll(bool complete) {
    return forTarget(nullptr, true, [complete](Tweener& t) {
        if (complete) t.complete();
        t.kill();
    });
}

// Pausing sets a flag on the tweens that exist now; one made later for the same target still runs.
int TweenManager::pause(const void* target) {
    if (!target) return 0;
    return forTarget(target, false, [](Tweener& t) { t.paused = true; });
}

int TweenManager::play(const void* target) {
    if (!target) return 0;
    return forTarget(target, false, [](Tweener& t) { t.paused = false; });
}

int TweenManager::pauseAll() {
    return forTarget(nullptr, true, [](Tweener& t) { t.paused = true; });
}

// Also resumes tweens that were paused one by one, since there is a single flag per tween.
int TweenManager::playAll() {
    return forTarget(nullptr, true, [](Tweener& t) { t.paused = false; });
}

bool TweenManager::isTweening(const void* target) const {
    for (auto& e : tweens_)
        if (!e.tween->inSequence && e.tween->active() && e.tween->target.alive() &&
            e.tween->target.id == target)
            return true;
    return false;
}

std::size_t TweenManager::activeCount() const {
    std::size_t n = 0;
    for (auto& e : tweens_)
        if (!e.tween->inSequence && e.tween->active() && e.tween->target.alive()) ++n;
    return n;
}

TweenManager& installTweens(Engine& engine) {
    if (auto* existing = engine.service<TweenManager>()) return *existing;
    auto& m = engine.ownService(std::make_shared<TweenManager>(engine));
    // The hook captures the manager by reference, which relies on the engine owning the service.
    // The early return above keeps a second call from registering another hook.
    engine.onPhase(Phase::LateFrame, kTweenPhasePriority, [&m](Engine&) { m.update(); });
    return m;
}

} // namespace lt
