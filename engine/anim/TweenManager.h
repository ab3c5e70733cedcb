#pragma once
// The tween service: makes tweens of scene objects and of any value, and advances them once per frame in
// the LateFrame phase, each by the scaled (or, per tween, unscaled) time that passed since it was last
// advanced. A tween made during a frame starts at that frame's time and shows its start value before
// the frame is drawn. Tweens advance in the order they were made, so of two that complete in one frame
// the older runs its onComplete first.
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/ValueTweener.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace lt {

class Engine;
class SceneObject;

enum class RotateMode {
    Fast,      ///< the shortest way to the target orientation
    Beyond360, ///< Euler angles interpolated as numbers: 360 turns once fully
};

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Tweens of a scene object's transform; the object is the target (kill(&obj) stops them) and its
    // destruction ends them quietly.
    Tween move(SceneObject& o, Vec3 to, float seconds);
    Tween moveLocal(SceneObject& o, Vec3 to, float seconds);
    /// One axis (0 x, 1 y, 2 z) of the world or local position.
    Tween moveAxis(SceneObject& o, int axis, float to, float seconds, bool local = false);
    Tween moveX(SceneObject& o, float to, float seconds) { return moveAxis(o, 0, to, seconds); }
    Tween moveY(SceneObject& o, float to, float seconds) { return moveAxis(o, 1, to, seconds); }
    Tween moveZ(SceneObject& o, float to, float seconds) { return moveAxis(o, 2, to, seconds); }
    Tween scale(SceneObject& o, Vec3 to, float seconds);
    Tween scale(SceneObject& o, float uniform, float seconds) { return scale(o, Vec3(uniform), seconds); }
    /// World rotation to Euler angles in degrees.
    Tween rotate(SceneObject& o, Vec3 degrees, float seconds, RotateMode mode = RotateMode::Fast);
    Tween rotateLocal(SceneObject& o, Vec3 degrees, float seconds, RotateMode mode = RotateMode::Fast);
    Tween rotateQuat(SceneObject& o, Quat to, float seconds);
    Tween rotateLocalQuat(SceneObject& o, Quat to, float seconds);

    /// A tween of any value of type float, Vec2, Vec3, Vec4, Color or Quat through a getter and a setter.
    /// Pass the owning object (scene object or component) as `target` so that the tween ends quietly when
    /// it is destroyed; any other pointer only serves as the id for kill and pause.
    template <class T>
    Tween to(std::function<T()> get, std::function<void(const T&)> set, T value, float seconds,
             TweenTarget target = {}) {
        auto t =
            std::make_shared<ValueTweener<T>>(std::move(get), std::move(set), value, secondsToNanos(seconds));
        t->target = std::move(target);
        return add(std::move(t));
    }
    /// A number from `from` to `to` handed to `set` (a timer, a counter shown in a label).
    Tween value(float from, float to, float seconds, std::function<void(float)> set, TweenTarget target = {});

    /// An empty sequence; add tweens, intervals and callbacks to it in the same frame.
    Sequence sequence(TweenTarget target = {});

    /// Kills the tweens and sequences with this target id; with `complete` they jump to their end first.
    /// Returns how many.
    int kill(const void* target, bool complete = false);
    int killAll(bool complete = false);
    int pause(const void* target);
    int play(const void* target);
    int pauseAll();
    int playAll();
    /// Some active tween has this target id.
    bool isTweening(const void* target) const;
    /// Active tweens and sequences driven by the manager (children of sequences not counted).
    std::size_t activeCount() const;

    /// Advances every tween; the LateFrame hook calls it once per frame.
    void update();

private:
    struct Entry {
        std::shared_ptr<Tweener> tween;
        Nanos lastScaled;
        Nanos lastUnscaled;
    };
    Tween add(std::shared_ptr<EasedTweener> t);
    void track(std::shared_ptr<Tweener> t);
    template <class Fn> int forTarget(const void* target, bool all, Fn&& fn);

    Engine& engine_;
    std::vector<Entry> tweens_;
};

/// Installs the tween service on `engine` (once; later calls return the same manager).
TweenManager& installTweens(Engine& engine);

} // namespace lt
