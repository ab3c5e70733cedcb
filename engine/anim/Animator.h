#pragma once
// Plays named animation clips on its object and the objects below it. The clip in play is the state;
// play(name) starts a clip (from its start, or a normalised time), transitions of the clip move on to
// other clips when a bool parameter is set or the clip ends. The playback speed scales the animator's
// time (0.1 plays ten times slower, 3 three times faster). Animators advance in the LateFrame phase,
// each by the time since it last advanced, so a clip started during a frame shows its first pose in that
// frame. A clip that does not loop holds its last pose once and then leaves the values alone.
#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace lt {

class Animator : public Component {
public:
    // Serialised.
    std::vector<AnimationClipPtr> clips;  ///< clips written inline in the scene document
    std::vector<TextAssetPtr> clipAssets; ///< text assets holding a clip document each (read at awake)
    std::vector<SpritePtr> sprites;       ///< frames that sprite tracks name
    std::string defaultClip;              ///< played when the animator is first enabled
    float speed = 1;
    bool unscaledTime = false;
    Event<std::string> onClipEvent; ///< every clip event, with its function name

    static void describe(TypeBuilder<Animator>& t);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    /// Adds (or replaces by name) a clip this animator can play.
    void addClip(AnimationClipPtr clip);
    bool hasClip(const std::string& name) const;
    void addSprite(SpritePtr sprite) { sprites.push_back(std::move(sprite)); }

    /// Starts `name` at `normalizedTime` (0 = its start) even when it is already playing. False, with a
    /// warning, for an unknown clip; the current one then plays on.
    bool play(const std::string& name, float normalizedTime = 0);
    /// Stops in the current pose.
    void stop();
    /// Sets the playback speed (below 0 counts as 0).
    void setSpeed(float s) { speed = s < 0 ? 0 : s; }

    /// A clip is current and has not finished (looping clips never finish).
    bool isPlaying() const { return current_ && !finished_; }
    /// The current clip's name, "" when none.
    const std::string& currentClip() const;
    /// Seconds into the current turn of the clip.
    float time() const;
    /// Time over length; counts turns for looping clips (2.5: half-way through the third turn).
    float normalizedTime() const;

    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const;
    /// A bool that resets when a transition takes it.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);

    /// Advances by the time since the last advance and shows the pose; the LateFrame system calls it.
    void advanceAnimation();

private:
    struct TransformGroup {
        Handle<SceneObject> object;
        ClipProperty property;
        const ClipTrack* tracks[3] = {nullptr, nullptr, nullptr};
        Vec3 restEuler{0, 0, 0}; // unanimated rotation channels keep the angles found at play
    };
    struct TrackBinding {
        const ClipTrack* track;
        Handle<SceneObject> object;
        Handle<Component> receiver;
        const std::string* lastFrame = nullptr;
    };

    void playNamed(std::string name) { play(name); }
    void stopNamed() { stop(); }
    void setTriggerNamed(std::string name) { setTrigger(name); }
    void resetClock();
    void bind();
    bool tick();
    float sampleTime() const;
    void sample(float t);
    void applyFloat(TrackBinding& b, float value);
    void applySprite(TrackBinding& b, const std::string& frame);
    void fireEvents(Nanos from, Nanos to, bool inclusive);
    void dispatch(const ClipEvent& ev);
    bool takeTransition(bool reachedEnd, Nanos leftover);
    void warnOnce(const std::string& key, const std::string& message);
    std::string where() const;

    std::map<std::string, AnimationClipPtr, std::less<>> library_;
    AnimationClipPtr current_;
    Nanos time_ = 0;    // clip time played in this state (not wrapped); whole nanoseconds keep keys exact
    Nanos length_ = 0;  // the current clip's length
    bool fresh_ = true; // the state has not advanced yet: events at its start time are due
    bool finished_ = false;
    bool heldLastPose_ = false;
    bool enabledOnce_ = false;
    std::uint64_t generation_ = 0; // bumped by play(): events and transitions stop at a state change
    Nanos lastScaled_ = 0;
    Nanos lastUnscaled_ = 0;
    std::vector<TransformGroup> groups_;
    std::vector<TrackBinding> bindings_;
    std::map<std::string, bool, std::less<>> bools_;
    std::set<std::string, std::less<>> triggers_;
    std::set<std::string> warned_;
};

} // namespace lt
