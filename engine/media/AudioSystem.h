#pragma once
// The engine's audio device on SDL_mixer: decodes clips from their encoded bytes, owns the global
// listener volume and starts, pauses and stops mixer voices for audio sources. Playback positions are
// not kept here: sources time themselves on the engine's clock, the device only mixes.
#include "engine/core/Time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lt {

class Engine;
struct AudioClip;
class VideoSound;
class VideoSoundMixer;

struct AudioConfig {
    /// Use SDL's silent "dummy" driver unless SDL_AUDIODRIVER already names one (tests, servers, CI).
    /// Video sound tracks are then mixed on the engine's clock (pumpVideoSound) into a tap instead of
    /// the device, so that headless runs show the same pictures at the same times.
    bool headless = false;
    int frequency = 44100;
    int channels = 2;      ///< output speakers
    int voices = 32;       ///< mixer channels allocated up front; more are added on demand
    int bufferFrames = 1024;
};

/// One sound started on the mixer. The channel number alone is not enough: when a sound ends the mixer
/// hands its channel to the next one, so a voice also remembers how many sounds had finished there.
struct MixerVoice {
    int channel = -1;
    std::uint32_t generation = 0;
};

class AudioSystem {
public:
    /// Opens the device; when the configured driver cannot be opened, falls back to the silent driver
    /// so that timing and decoding still work (hasDevice() stays true, the warning is logged).
    explicit AudioSystem(const AudioConfig& config = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// True when a mixer is open; without one nothing decodes and every voice is silent.
    bool hasDevice() const { return open_; }
    /// The SDL driver in use ("dummy", "alsa", ...), empty without a device.
    const std::string& driver() const { return driver_; }

    /// Decodes `clip`'s encoded bytes (MPEG audio, WAV or OGG) for this device and fills its length.
    /// A clip already decoded for this device format is left as it is. False (and a warning) when the
    /// bytes are not audio, the clip was unloaded or there is no device.
    bool decode(AudioClip& clip);

    /// The listener volume 0..1 applied on top of every source (and the mixer's music channel).
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);

    // Voices, for audio sources. `gain` is 0..1 before the listener volume.
    /// Starts `clip` (decoded for this device) once or looping; a voice with channel -1 when it cannot.
    MixerVoice start(const AudioClip& clip, bool loop, float gain);
    /// The voice is still on its channel (playing or paused) and that channel has not been reused.
    bool alive(const MixerVoice& voice) const;
    void stop(MixerVoice& voice);
    void pause(const MixerVoice& voice);
    void resume(const MixerVoice& voice);
    void setGain(const MixerVoice& voice, float gain);
    /// What the mixer applies to the voice's samples (channel volume x listener volume), or -1 when the
    /// voice is not alive.
    float mixedGain(const MixerVoice& voice) const;

    // Video sound tracks (VideoPlayer).
    /// Device rate and speakers a video track must be converted to; false when the device does not take
    /// 16-bit samples (video then plays silently).
    bool videoSoundFormat(int& frequency, int& channels) const;
    void addVideoSound(const std::shared_ptr<VideoSound>& sound);
    void removeVideoSound(const VideoSound* sound);
    /// True when video tracks are mixed on the engine's clock rather than by the device.
    bool pumpsVideoSound() const { return pump_; }
    /// On the engine's clock: mixes the video tracks up to `now` (unscaled engine time) into the tap.
    /// Calling it again for the same time does nothing. Waits (bounded) for decoders that are behind.
    void pumpVideoSound(Nanos now);
    /// The last `seconds` of what pumpVideoSound mixed (interleaved 16-bit at the device format),
    /// oldest first; for checking what a headless run would have sounded like.
    std::vector<std::int16_t> videoSoundTap(double seconds) const;

private:
    bool openDevice(const AudioConfig& config);

    bool open_ = false;
    bool sdlInit_ = false;
    std::string driver_;
    float listenerVolume_ = 1;
    int frequency_ = 0;
    int channels_ = 0;
    std::uint16_t format_ = 0;
    bool pump_ = false;
    bool hooked_ = false;
    std::shared_ptr<VideoSoundMixer> videoMixer_;
    Nanos pumpedTo_ = -1;
    std::int64_t pumpedFrames_ = 0;
    std::vector<std::int16_t> tap_; // a ring of kTapSeconds
    std::size_t tapHead_ = 0;
    std::size_t tapSize_ = 0;
};

/// Creates the engine's audio system (once; later calls return it) and makes it the AudioSystem service.
AudioSystem& installAudio(Engine& engine, const AudioConfig& config = {});

} // namespace lt
