/*
 * Opens an SDL_mixer device, turns encoded clips into sample chunks and plays them on numbered
 * channels. start() hands out a MixerVoice pairing a channel with its finish count, and the other
 * voice methods check alive() first, so a stale voice does not touch a newer sound. Clips have to
 * pass decode() before start(). Video sound takes one of two routes: the device pulls it through
 * the music hook, or in headless mode pumpVideoSound() mixes it into a ring buffer that
 * videoSoundTap() reads. Finish counts, channels and the hook are shared by the whole process,
 * also between AudioSystem objects.
 */
#include "engine/media/AudioSystem.h"

#include "engine/assets/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/VideoSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace lt {

namespace {

// SDL_mixer is one mixer per process and its "channel finished" callback carries no user data, so the
// per-channel finish counts are process-wide too. Written on the audio thread, read on the main thread.
constexpr int kMaxVoices = 256;
std::array<std::atomic<std::uint32_t>, kMaxVoices> gFinished{};

void SDLCALL onChannelFinished(int channel) {
    // Halting a channel reports here too, so stop() moves the count on just as a natural end does.
    if (channel >= 0 && channel < kMaxVoices) gFinished[channel].fetch_add(1, std::memory_order_relaxed);
}

// The decoded form of a clip: PCM converted to the device format it was decoded for.
struct DecodedClip {
    Mix_Chunk* chunk = nullptr;
    int frequency = 0;
    int channels = 0;
    std::uint16_t format = 0;
    ~DecodedClip() {
        // Frees the samples; the mixer first halts any channel still playing them.
        if (chunk) Mix_FreeChunk(chunk);
    }
};

constexpr double kTapSeconds = 30;
constexpr auto kPumpWait = std::chrono::milliseconds(250); // for a decoder that is behind

struct HookData {
    VideoSoundMixer* mixer = nullptr;
    int channels = 0;
    const AudioSystem* owner = nullptr;
    // Atomic because the main thread sets it while the audio thread mixes.
    std::atomic<float> listener{1.f};
};

// The mixer's music hook: the video tracks take the place of music (the app plays music as clips).
void SDLCALL mixVideoSound(void* user, Uint8* stream, int len) {
    auto* d = static_cast<HookData*>(user);
    // len counts bytes: 4096 bytes of 16-bit stereo are 1024 frames. The hook is installed only
    // for 16-bit output.
    const int frames = len / int(sizeof(std::int16_t)) / d->channels;
    d->mixer->render(reinterpret_cast<std::int16_t*>(stream), frames, d->channels, d->listener.load());
}

HookData gHook; // one mixer per process, so one hook

int toMixVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

} // namespace

AudioSystem::AudioSystem(const AudioConfig& config) : videoMixer_(std::make_shared<VideoSoundMixer>()) {
    pump_ = config.headless;
    if (config.headless && !std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (openDevice(config)) return;
    // A machine without a usable sound card still runs with correct timing on the silent driver.
    logger().warning("AudioSystem: no audio device (" + std::string(SDL_GetError()) + "); using a silent one");
    // Override priority makes the hint win over SDL_AUDIODRIVER; it is reset after the attempt so
    // that later opens choose their driver as usual.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool ok = openDevice(config);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok) logger().error("AudioSystem: cannot open even a silent audio device: " + std::string(SDL_GetError()));
}

bool AudioSystem::openDevice(const AudioConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(config.frequency, MIX_DEFAULT_FORMAT, config.channels, config.bufferFrames) != 0) {
        // Undoes the init above so that the fallback attempt can start the subsystem again with
        // another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sdlInit_ = true;
    open_ = true;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    // The device may open with another rate or speaker count than asked for, so later calculations
    // use the values read back here.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    // Channels are shared by every audio system of the process: only ever grow them, shrinking would
    // cut off voices of another engine.
    const int want = std::clamp(config.voices, 1, kMaxVoices);
    if (Mix_AllocateChannels(-1) < want) Mix_AllocateChannels(want);
    Mix_ChannelFinished(&onChannelFinished);
    setListenerVolume(listenerVolume_);
    if (!pump_ && format_ == AUDIO_S16SYS) {
        // Detaches any running hook before the fields change, so the audio thread does not mix
        // with half-written settings.
        Mix_HookMusic(nullptr, nullptr);
        gHook.mixer = videoMixer_.get();
        gHook.channels = channels_;
        gHook.owner = this;
        // setListenerVolume() above ran with hooked_ still false and so did not set this.
        gHook.listener = listenerVolume_;
        Mix_HookMusic(&mixVideoSound, &gHook);
        hooked_ = true;
    }
    return true;
}

AudioSystem::~AudioSystem() {
    // gHook points at videoMixer_ without owning it, so the hook goes before the mixer does, and
    // only if a later system has not taken it over.
    if (hooked_ && gHook.owner == this) Mix_HookMusic(nullptr, nullptr);
    if (open_) Mix_CloseAudio();
    if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::decode(AudioClip& clip) {
    if (clip.decoded) {
        auto* d = static_cast<DecodedClip*>(clip.decoded.get());
        // Samples are stored in the device's format, so a clip decoded for another one is decoded
        // again below instead of playing at the wrong speed.
        if (d->frequency == frequency_ && d->format == format_ && d->channels == channels_) return true;
    }
    if (!open_) return false;
    if (clip.unloaded || clip.encoded.empty()) {
        logger().warning("AudioSystem: clip \"" + clip.name + "\" has no data");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(clip.encoded.data(), int(std::min<std::size_t>(clip.encoded.size(), INT32_MAX)));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        logger().warning("AudioSystem: clip \"" + clip.name + "\" is not audio: " + SDL_GetError());
        return false;
    }
    auto d = std::make_shared<DecodedClip>();
    d->chunk = chunk;
    d->frequency = frequency_;
    d->format = format_;
    d->channels = channels_;
    const double bytesPerSecond = double(frequency_) * channels_ * (SDL_AUDIO_BITSIZE(format_) / 8);
    // At 44100 Hz, stereo and 16 bits, a second is 176400 bytes, so a chunk of 352800 bytes lasts
    // 2 s.
    clip.length = bytesPerSecond > 0 ? float(chunk->alen / bytesPerSecond) : 0.f;
    clip.decoded = std::move(d);
    return true;
}

void AudioSystem::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(std::isfinite(volume) ? volume : 1.f, 0.f, 1.f);
    if (!open_) return;
    Mix_MasterVolume(toMixVolume(listenerVolume_));
    Mix_VolumeMusic(toMixVolume(listenerVolume_));
    if (hooked_ && gHook.owner == this) gHook.listener = listenerVolume_;
}

MixerVoice AudioSystem::start(const AudioClip& clip, bool loop, float gain) {
    MixerVoice v;
    if (!open_ || !clip.decoded) return v;
    Mix_Chunk* chunk = static_cast<DecodedClip*>(clip.decoded.get())->chunk;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    while (ch < 0) {
        const int have = Mix_AllocateChannels(-1);
        if (have >= kMaxVoices) {
            logger().warning("AudioSystem: all " + std::to_string(have) + " voices busy; \"" + clip.name + "\" is silent");
            return v;
        }
        // When no channel is free the number doubles, for example 32, 64, 128, 256, and stops at
        // the size of gFinished.
        Mix_AllocateChannels(std::min(have * 2, kMaxVoices));
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    v.channel = ch;
    // Tells this sound from later ones on the channel: started at count 5, it ends at 6, and
    // alive() then fails even if the channel is in use again.
    v.generation = gFinished[ch].load(std::memory_order_relaxed);
    // A channel keeps the volume of its last sound, so each start has to set it.
    Mix_Volume(ch, toMixVolume(gain));
    return v;
}

bool AudioSystem::alive(const MixerVoice& voice) const {
    if (!open_ || voice.channel < 0 || voice.channel >= kMaxVoices) return false;
    return gFinished[voice.channel].load(std::memory_order_relaxed) == voice.generation &&
           Mix_Playing(voice.channel) != 0;
}

void AudioSystem::stop(MixerVoice& voice) {
    if (alive(voice)) Mix_HaltChannel(voice.channel);
    // Resetting to channel -1 turns later calls with this voice into no-ops.
    voice = {};
}

void AudioSystem::pause(const MixerVoice& voice) {
    if (alive(voice)) Mix_Pause(voice.channel);
}

void AudioSystem::resume(const MixerVoice& voice) {
    if (alive(voice)) Mix_Resume(voice.channel);
}

void AudioSystem::setGain(const MixerVoice& voice, float gain) {
    if (alive(voice)) Mix_Volume(voice.channel, toMixVolume(gain));
}

float AudioSystem::mixedGain(const MixerVoice& voice) const {
    if (!alive(voice)) return -1;
    // Passing -1 reads a volume without changing it; 64 of 128 on both gives 0.5 x 0.5 = 0.25.
    return float(Mix_Volume(voice.channel, -1)) / MIX_MAX_VOLUME * float(Mix_MasterVolume(-1)) / MIX_MAX_VOLUME;
}

bool AudioSystem::videoSoundFormat(int& frequency, int& channels) const {
    if (!open_ || format_ != AUDIO_S16SYS || frequency_ <= 0 || channels_ <= 0) return false;
    frequency = frequency_;
    channels = channels_;
    return true;
}

void AudioSystem::addVideoSound(const std::shared_ptr<VideoSound>& sound) { videoMixer_->add(sound); }

void AudioSystem::removeVideoSound(const VideoSound* sound) { videoMixer_->remove(sound); }

void AudioSystem::pumpVideoSound(Nanos now) {
    if (!pump_ || !open_ || channels_ <= 0) return;
    // The first call, or a clock earlier than the origin, only sets a new origin and mixes
    // nothing.
    if (pumpedTo_ < 0 || now < pumpedTo_) {
        pumpedTo_ = now;
        pumpedFrames_ = 0;
        return;
    }
    // Whole frames from the first pump, so that rounding never accumulates.
    const std::int64_t due = std::int64_t(std::llround(nanosToSeconds(now - pumpedTo_) * frequency_));
    // At 44100 Hz, 7 ms after the origin rounds to 309 frames due and 14 ms to 617, so the second
    // call mixes 308.
    std::int64_t frames = due - pumpedFrames_;
    if (frames <= 0) return;
    pumpedFrames_ = due;
    if (tap_.empty()) tap_.assign(std::size_t(kTapSeconds * frequency_) * std::size_t(channels_), 0);
    std::vector<std::int16_t> block;
    while (frames > 0) {
        // A long step is mixed in pieces: 10000 frames become 4096, 4096 and 1808.
        const int n = int(std::min<std::int64_t>(frames, 4096));
        frames -= n;
        videoMixer_->awaitBuffered(n, kPumpWait);
        block.resize(std::size_t(n) * std::size_t(channels_));
        videoMixer_->render(block.data(), n, channels_, listenerVolume_);
        for (std::int16_t s : block) {
            // Until the ring is full the head stays put and the size grows; after that each sample
            // replaces the oldest and the head moves on.
            tap_[(tapHead_ + tapSize_) % tap_.size()] = s;
            if (tapSize_ < tap_.size()) ++tapSize_;
            else tapHead_ = (tapHead_ + 1) % tap_.size();
        }
    }
}

std::vector<std::int16_t> AudioSystem::videoSoundTap(double seconds) const {
    // Capped by what has been mixed. Before the first mix that is 0, so the loop does not run and
    // takes no modulo by an empty ring's size.
    const std::size_t want = std::min(tapSize_, std::size_t(std::max(0.0, seconds) * frequency_) * std::size_t(channels_));
    std::vector<std::int16_t> out(want);
    for (std::size_t i = 0; i < want; ++i) out[i] = tap_[(tapHead_ + tapSize_ - want + i) % tap_.size()];
    return out;
}

AudioSystem& installAudio(Engine& engine, const AudioConfig& config) {
    // An existing service wins, and config is then ignored.
    if (auto* a = engine.service<AudioSystem>()) return *a;
    return engine.ownService(std::make_shared<AudioSystem>(config));
}

} // namespace lt
