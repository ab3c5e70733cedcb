#pragma once
// A sound player on a scene object: one main clip (play, pause, resume, stop, loop) and any number of
// one-shot clips mixed over it. Position and "is playing" follow the engine's unscaled clock, so they are
// exact and repeatable in headless runs; the mixer only renders the sound. Audio ignores the time scale.
// Sources need the engine's AudioSystem (installAudio) to make sound and to learn clip lengths; without
// it they play silently for the length a clip already carries.
#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioSystem.h"

#include <optional>
#include <vector>

namespace lt {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    /// Plays `clip` whenever the source becomes enabled (first of all when its scene loads).
    bool playOnAwake = true;
    /// Destroys the object once nothing plays any more (the temporary objects of playClipAtPoint).
    bool destroyWhenDone = false;

    float volume() const { return volume_; }
    /// 0..1, applied at once to what is playing.
    void setVolume(float v);

    /// Plays `clip` from its start (restarting it when it already plays or is paused).
    void play();
    /// Holds the main clip and the one-shots at their positions.
    void pause();
    /// Continues what pause() held; nothing happens when nothing is paused.
    void unPause();
    void resume() { unPause(); }
    /// Stops the main clip and every one-shot.
    void stop();
    /// Mixes `c` once over whatever plays, at volume() x `volumeScale`; it never loops.
    void playOneShot(AudioClipPtr c, float volumeScale = 1);

    /// The main clip is playing (not paused, not finished).
    bool isPlaying() const;
    bool isPaused() const { return main_ && paused_; }
    /// Seconds into the main clip (0 when it is not playing or paused).
    float time() const;
    /// One-shots still sounding.
    std::size_t oneShotCount() const;
    /// The mixer's gain on the main clip's voice (volume x listener volume), -1 without a live voice.
    float mixedGain() const;

    /// Plays `c` once from a new object at `position` that destroys itself when the clip has ended.
    /// Returns that source (valid for this frame), or nullptr when there is no clip.
    static AudioSource* playClipAtPoint(Engine& engine, AudioClipPtr c, Vec3 position, float volume = 1);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    static void describe(TypeBuilder<AudioSource>& t);

private:
    struct Playback {
        AudioClipPtr clip;
        Nanos length = 0;
        Nanos startedAt = 0;   ///< unscaled clock when the position was 0 (moved on by pause and loops)
        Nanos heldAt = 0;      ///< position while paused
        float scale = 1;       ///< one-shot volume scale
        bool deviceLoops = false;
        MixerVoice voice;
    };

    AudioSystem* audio() const;
    Nanos now() const;
    Nanos elapsed(const Playback& p) const;
    bool sounding(const Playback& p, bool looping) const;
    /// Makes a clip ready and returns its length; 0 when it cannot play.
    Nanos prepare(const AudioClipPtr& c);
    void startVoice(Playback& p, bool looping);
    void endPlayback(Playback& p);

    std::optional<Playback> main_;
    std::vector<Playback> oneShots_;
    float volume_ = 1;
    bool paused_ = false;
    bool warnedNoAudio_ = false;
};

} // namespace lt
