/*
 * Plays one keyframed clip at a time on an object and the objects below it, chosen by name from a
 * library filled in awake. Starting a clip resolves its tracks to target objects; each tick then
 * advances the clock, applies the pose, fires the events passed and looks for a transition, in
 * that order. Event handlers may start or stop clips, so play and stop bump a generation counter
 * that the running tick compares after each callback. Bindings point into the current clip's
 * tracks and must be rebuilt or cleared whenever the clip changes.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace lt {

namespace {

// A state change inside a state change (a transition into a clip whose first events play another clip)
// settles within a few rounds; more means a cycle of zero-length clips.
constexpr int kMaxStateChangesPerFrame = 8;
// A looping clip much shorter than a frame fires the events of at most this many turns per frame.
constexpr std::int64_t kMaxEventTurnsPerFrame = 64;
// Caps speeds and normalised start times so clip times stay far inside 64-bit nanoseconds.
constexpr double kMaxRate = 1e6;

// Bools and numbers convert into each other, with Int rounding halves away from zero (2.5 becomes
// 3). Strings fit only String, None accepts anything and drops it, and a missing argument fits
// nothing but None.
bool convertArgument(const ArgValue& in, ArgKind kind, ArgValue& out) {
    auto number = [&](double& v) {
        if (auto* b = std::get_if<bool>(&in))
            v = *b ? 1 : 0;
        else if (auto* i = std::get_if<int>(&in))
            v = *i;
        else if (auto* f = std::get_if<float>(&in))
            v = *f;
        else
            return false;
        return true;
    };
    double v = 0;
    switch (kind) {
    case ArgKind::None:
        out = std::monostate{};
        return true;
    case ArgKind::Bool:
        if (!number(v)) return false;
        out = v != 0;
        return true;
    case ArgKind::Int:
        if (!number(v)) return false;
        out = int(std::lround(v));
        return true;
    case ArgKind::Float:
        if (!number(v)) return false;
        out = float(v);
        return true;
    case ArgKind::String:
        if (!std::holds_alternative<std::string>(in)) return false;
        out = in;
        return true;
    case ArgKind::Object:
        return false;
    }
    return false;
}

} // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("clips", &Animator::clips)
        .field("clipAssets", &Animator::clipAssets)
        .field("sprites", &Animator::sprites)
        .field("defaultClip", &Animator::defaultClip)
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime)
        .field("onClipEvent", &Animator::onClipEvent);
    // dispatch finds methods by their registered names, so a clip event can reach the animator's
    // own methods and change the state in the middle of a tick.
    t.method("Play", &Animator::playNamed)
        .method("Stop", &Animator::stopNamed)
        .method("SetSpeed", &Animator::setSpeed)
        .method("SetTrigger", &Animator::setTriggerNamed);
}

std::string Animator::where() const {
    return "Animator on " + object().path();
}

// The key alone decides whether a message was already given, so a problem met again every frame is
// logged once per animator.
void Animator::warnOnce(const std::string& key, const std::string& message) {
    if (warned_.insert(key).second) logger().warning(where() + ": " + message);
}

// Asset clips are added after inline ones and replace those of the same name. A document that
// fails to parse is logged and skipped, and the others still load.
void Animator::awake() {
    for (const auto& c : clips)
        if (c) addClip(c);
    for (const auto& asset : clipAssets) {
        if (!asset) continue;
        std::string error;
        auto parsed = AnimationClip::parse(asset->text, asset->name, error);
        if (!error.empty()) {
            logger().error(where() + ": " + error);
            continue;
        }
        for (auto& c : parsed)
            addClip(std::move(c));
    }
}

// Resetting the clock keeps the time spent disabled out of the next step, so a clip resumes where
// it stood. The default clip starts only on the first enable, and not if a clip is already playing
// by then.
void Animator::onEnable() {
    AnimatorSystem::of(engine()).add(*this);
    resetClock();
    if (!enabledOnce_) {
        enabledOnce_ = true;
        if (!current_ && !defaultClip.empty()) play(defaultClip);
    }
}

void Animator::onDisable() {
    if (auto* s = engine().service<AnimatorSystem>()) s->remove(*this);
}

// The name is copied before the pointer is moved from. Replacing a clip that is playing does not
// disturb it, because current_ holds its own reference.
void Animator::addClip(AnimationClipPtr clip) {
    if (!clip) return;
    std::string name = clip->name;
    library_[name] = std::move(clip);
}

bool Animator::hasClip(const std::string& name) const {
    return library_.find(name) != library_.end();
}

// The result refers to the clip's own name, so a caller that needs it beyond the next play or stop
// must copy it.
const std::string& Animator::currentClip() const {
    static const std::string kNone;
    return current_ ? current_->name : kNone;
}

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// A trigger is a bool parameter that is also listed in triggers_. Transitions test both kinds
// through getBool, and the listing marks the ones to clear after use.
void Animator::setTrigger(const std::string& name) {
    bools_[name] = true;
    triggers_.insert(name);
}

// A plain bool is not in triggers_, so it keeps its value when a transition uses it.
void Animator::resetTrigger(const std::string& name) {
    if (triggers_.erase(name)) bools_[name] = false;
}

void Animator::resetClock() {
    const Time& t = engine().time();
    lastScaled_ = t.scaledNow;
    lastUnscaled_ = t.unscaledNow;
}

// Restarts the clip even if it is already playing; an unknown name leaves the current one running.
// A start of 0.25 in a 2 s clip begins at 0.5 s, and a loop may start beyond 1.
bool Animator::play(const std::string& name, float normalizedTime) {
    auto it = library_.find(name);
    if (it == library_.end()) {
        logger().warning(where() + ": no clip \"" + name + "\"");
        return false;
    }
    current_ = it->second;
    length_ = secondsToNanos(current_->length);
    // NaN would pass through clamp unchanged and has no usable rounding result, so it is replaced
    // by zero first.
    const double n = std::isfinite(normalizedTime) ? std::clamp(double(normalizedTime), 0.0, kMaxRate) : 0.0;
    time_ = Nanos(std::llround(n * double(length_)));
    if (!current_->loop) time_ = std::min(time_, length_);
    // Lets the first tick also fire events lying exactly at the start time, which the normal
    // window leaves out.
    fresh_ = true;
    finished_ = false;
    heldLastPose_ = false;
    ++generation_;
    resetClock();
    bind();
    return true;
}

// Objects keep the pose last applied, and parameters keep their values.
void Animator::stop() {
    current_.reset();
    groups_.clear();
    bindings_.clear();
    ++generation_;
}

float Animator::time() const {
    return sampleTime();
}

// For a loop this counts turns and passes 1: it is 2.5 halfway through the third turn.
float Animator::normalizedTime() const {
    if (!current_) return 0;
    if (length_ <= 0) return 1;
    return float(double(time_) / double(length_));
}

// A loop's time_ keeps growing and is folded only here: 5 s into a 2 s loop samples at 1 s. At
// exactly 2 s the loop shows its first pose, not its last.
float Animator::sampleTime() const {
    if (!current_ || length_ <= 0) return 0;
    const Nanos t = current_->loop ? time_ % length_ : std::min(time_, length_);
    return float(nanosToSeconds(t));
}

// Paths are resolved only when a clip starts, so an object that appears later is not driven until
// the next play. A track without a target is skipped and the rest still run.
void Animator::bind() {
    groups_.clear();
    bindings_.clear();
    if (!current_) return;
    for (const auto& track : current_->tracks) {
        SceneObject* target = track.path.empty() ? &object() : object().find(track.path);
        if (!target) {
            warnOnce("path:" + current_->name + ":" + track.path,
                     "clip \"" + current_->name + "\": no object at \"" + track.path + "\"");
            continue;
        }
        if (track.property == ClipProperty::Position || track.property == ClipProperty::Scale ||
            track.property == ClipProperty::Rotation) {
            // Channels of one property on one object share a group, so "rotation.x" and
            // "rotation.z" end in a single write of the whole vector.
            auto g = std::find_if(groups_.begin(), groups_.end(), [&](const TransformGroup& x) {
                return x.object.get() == target && x.property == track.property;
            });
            if (g == groups_.end()) {
                groups_.push_back({Handle<SceneObject>(target),
                                   track.property,
                                   {},
                                   target->transform().localEulerAngles()});
                g = groups_.end() - 1;
            }
            g->tracks[track.channel] = &track;
        } else {
            bindings_.push_back({&track, Handle<SceneObject>(target), {}, nullptr});
        }
    }
}

// Tries the component that accepted the value last time and scans the others in order only when it
// is gone or refuses.
void Animator::applyFloat(TrackBinding& b, float value) {
    SceneObject* o = b.object.get();
    if (!o) return;
    if (auto* p = dynamic_cast<AnimatedProperty*>(b.receiver.get())) {
        if (p->setAnimatedFloat(b.track->name, value)) return;
    }
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->componentAt(i);
        if (auto* p = dynamic_cast<AnimatedProperty*>(c); p && p->setAnimatedFloat(b.track->name, value)) {
            b.receiver = Handle<Component>(c);
            return;
        }
    }
    warnOnce("prop:" + o->path() + ":" + b.track->name,
             "no component of \"" + o->path() + "\" takes \"" + b.track->name + "\"");
}

void Animator::applySprite(TrackBinding& b, const std::string& frame) {
    // Compares the address of the name, not its text. Changing the sprites list therefore has no
    // effect on a frame already shown until the track moves to another one.
    if (b.lastFrame == &frame) return; // frames only change at their keys
    SceneObject* o = b.object.get();
    if (!o) return;
    auto sp = std::find_if(sprites.begin(), sprites.end(),
                           [&](const SpritePtr& s) { return s && s->name == frame; });
    if (sp == sprites.end()) {
        warnOnce("frame:" + frame, "no sprite \"" + frame + "\" among its sprites");
        return;
    }
    b.lastFrame = &frame;
    if (auto* p = dynamic_cast<AnimatedProperty*>(b.receiver.get());
        p && p->setAnimatedSprite(b.track->name, *sp))
        return;
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->componentAt(i);
        if (auto* p = dynamic_cast<AnimatedProperty*>(c); p && p->setAnimatedSprite(b.track->name, *sp)) {
            b.receiver = Handle<Component>(c);
            return;
        }
    }
    // Nobody took the picture, so forget the frame and let the next sample try again.
    b.lastFrame = nullptr;
    warnOnce("prop:" + o->path() + ":sprite", "no component of \"" + o->path() + "\" takes \"sprite\"");
}

void Animator::sample(float t) {
    for (auto& g : groups_) {
        SceneObject* o = g.object.get();
        if (!o) continue;
        Transform& tr = o->transform();
        // Channels without a track keep the live position or scale, so other code may drive them.
        // Rotation starts from the angles captured at binding instead: with (10, 0, 0) captured
        // and only z animated to 90, the result is (10, 0, 90) whatever was written in between.
        Vec3 v = g.property == ClipProperty::Position ? tr.localPosition()
                 : g.property == ClipProperty::Scale  ? tr.localScale()
                                                      : g.restEuler;
        for (int c = 0; c < 3; ++c)
            if (g.tracks[c]) v[c] = g.tracks[c]->curve.evaluate(t);
        if (g.property == ClipProperty::Position)
            tr.setLocalPosition(v);
        else if (g.property == ClipProperty::Scale)
            tr.setLocalScale(v);
        else
            tr.setLocalEulerAngles(v);
    }
    for (auto& b : bindings_) {
        SceneObject* o = b.object.get();
        if (!o) continue;
        switch (b.track->property) {
        case ClipProperty::Active: {
            const bool on = b.track->curve.evaluate(t) >= 0.5f;
            if (o->activeSelf() != on) o->setActive(on);
            break;
        }
        case ClipProperty::Sprite:
            applySprite(b, b.track->frameAt(t));
            break;
        default:
            applyFloat(b, b.track->curve.evaluate(t));
            break;
        }
    }
}

// Every component with a matching method is called, not just the first, and onClipEvent follows
// with the function name.
void Animator::dispatch(const ClipEvent& ev) {
    bool received = false;
    SceneObject& o = object();
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.componentAt(i);
        const ComponentType* type = engine().types().typeOf(*c);
        const MethodInfo* m = type ? type->findMethod(ev.function) : nullptr;
        if (!m) continue;
        ArgValue arg;
        if (!convertArgument(ev.argument, m->arg, arg)) {
            warnOnce("arg:" + ev.function, "event \"" + ev.function + "\": its argument does not fit " +
                                               type->name + "." + ev.function);
            continue;
        }
        // The call may destroy this component or the animator, so both are checked before the walk
        // over the components goes on.
        Handle<Component> keep(c);
        m->call(*c, arg);
        received = true;
        if (!alive() || !keep) return;
    }
    if (!received && onClipEvent.listenerCount() == 0 && onClipEvent.bindings().empty())
        warnOnce("event:" + ev.function, "event \"" + ev.function + "\" has no receiver");
    onClipEvent.invoke(ev.function);
}

void Animator::fireEvents(Nanos from, Nanos to, bool inclusive) {
    const auto clip = current_; // events may change the state; keep the clip being walked alive
    if (clip->events.empty()) return;
    const std::uint64_t gen = generation_;
    // The window excludes its start and includes its end, so an event on a frame boundary fires
    // once: at 0.5 s it fires in the step 0.4 to 0.5 and not in 0.5 to 0.6.
    auto due = [&](Nanos at) { return (at > from || (inclusive && at == from)) && at <= to; };
    const Nanos len = length_;
    // An event placed beyond the clip's length fires at the end instead of being lost.
    auto eventTime = [len](const ClipEvent& ev) { return std::min(secondsToNanos(ev.time), len); };
    if (!clip->loop || len <= 0) {
        for (const auto& ev : clip->events) {
            if (!due(eventTime(ev))) continue;
            dispatch(ev);
            // A handler that played or stopped a clip makes the remaining events stale, so they
            // are dropped.
            if (gen != generation_ || !alive()) return;
        }
        return;
    }
    // Turns are numbered from zero. Going from 3.9 s to 4.1 s in a 2 s loop visits turns 1 and 2,
    // so both an event at the end of turn 1 and one at 0.05 s of turn 2 are found. After a huge
    // jump the oldest turns are skipped: reaching turn 1000 from 0 starts at 936.
    const std::int64_t last = to / len;
    const std::int64_t first = std::max(from / len, last - kMaxEventTurnsPerFrame);
    for (std::int64_t k = first; k <= last; ++k) {
        for (const auto& ev : clip->events) {
            if (!due(k * len + eventTime(ev))) continue;
            dispatch(ev);
            if (gen != generation_ || !alive()) return;
        }
    }
}

// List order is priority: the first transition whose conditions hold and whose target exists wins.
// With both atEnd and a parameter, both must be met.
bool Animator::takeTransition(bool reachedEnd, Nanos leftover) {
    for (const auto& tr : current_->transitions) {
        if (tr.atEnd && !reachedEnd) continue;
        if (!tr.when.empty() && !getBool(tr.when)) continue;
        // A conditional move into the clip already playing would restart it every frame.
        if (!tr.atEnd && tr.to == current_->name) continue;
        if (!hasClip(tr.to)) {
            warnOnce("to:" + tr.to,
                     "clip \"" + current_->name + "\": transition to unknown clip \"" + tr.to + "\"");
            continue;
        }
        // The trigger is used up only once the move is certain; one whose target clip is unknown
        // stays set.
        if (!tr.when.empty()) resetTrigger(tr.when);
        const std::string to = tr.to;
        play(to);
        // The part of the frame after the end belongs to the next clip.
        if (tr.atEnd && leftover > 0) time_ = current_->loop ? leftover : std::min(leftover, length_);
        return true;
    }
    return false;
}

// Returns true when the clip state changed, which asks advanceAnimation for another tick in the
// same frame.
bool Animator::tick() {
    if (!current_) return false;
    const Time& t = engine().time();
    // resetClock stores both clocks every time, so switching unscaledTime while playing causes no
    // jump.
    const Nanos dtNanos = unscaledTime ? t.unscaledNow - lastUnscaled_ : t.scaledNow - lastScaled_;
    resetClock();
    const std::uint64_t gen = generation_;
    if (finished_) {
        if (!heldLastPose_) {
            sample(sampleTime());
            heldLastPose_ = true;
        }
        // A finished clip still counts as having reached its end, so an atEnd transition waiting
        // for a parameter can be taken many frames later.
        return takeTransition(true, 0);
    }
    const Nanos len = length_;
    const Nanos prev = time_;
    // Speeds come from documents: NaN or negative stands still, absurd ones are capped.
    const double rate = speed > 0 ? std::min(double(speed), kMaxRate) : 0.0;
    time_ += Nanos(std::llround(double(dtNanos) * rate));
    bool reachedEnd = false;
    Nanos leftover = 0;
    // A clip without length shows its pose at time 0 and ends on its first tick; its events are
    // clamped to 0 and fire through the inclusive start.
    if (len <= 0) {
        time_ = 0;
        reachedEnd = true;
        finished_ = true;
    } else if (current_->loop) {
        // True only in the tick that completes a turn: 3.9 s to 4.1 s in a 2 s loop goes from turn
        // 1 to 2.
        reachedEnd = time_ / len > prev / len;
    } else if (time_ >= len) {
        // A 1 s clip moving from 0.95 s by 0.1 s leaves 0.05 s, which an atEnd transition hands to
        // the next clip.
        leftover = time_ - len;
        time_ = len;
        reachedEnd = true;
        finished_ = true;
    }
    // The pose is applied before events fire, so handlers see the objects as they are at the new
    // time.
    sample(sampleTime());
    if (finished_) heldLastPose_ = true;
    const bool inclusive = fresh_;
    // Must be cleared before the events fire: a handler that calls play sets it again for the new
    // clip, and clearing it afterwards would lose that clip's starting events.
    fresh_ = false;
    fireEvents(prev, time_, inclusive);
    if (gen != generation_ || !alive() || !current_) return gen != generation_;
    return takeTransition(reachedEnd, leftover);
}

// play resets the clock, so a repeated tick in the same frame adds no time and only applies the
// new clip's pose, events and transitions.
void Animator::advanceAnimation() {
    // Each state change starts the next clip at this frame's time; show its first pose now as well.
    for (int i = 0; i < kMaxStateChangesPerFrame && alive(); ++i)
        if (!tick()) return;
}

} // namespace lt
