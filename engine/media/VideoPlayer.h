#pragma once
// Plays a video file or http(s) address into a texture. prepare() opens it and decodes the first
// picture on a worker thread; the outcome arrives on the main thread as prepareCompleted or
// errorReceived. While playing, each frame shows the picture due at the player's position, which
// follows the engine's unscaled clock (videos ignore the time scale, like audio), so headless runs
// show the same pictures at the same times. The worker decodes a few pictures ahead; when the one due
// is not decoded yet the main thread waits for it up to maxFrameWait, then goes on without it.
// The sound track plays through the engine's AudioSystem when there is one: then the position is the
// sound's (the samples the mixer has taken), so the picture keeps in step with what is heard; pause,
// stop, the end and loops act on both. Headless, the audio system mixes the track on the engine's clock,
// so runs stay repeatable.
#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/VideoFrame.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lt {

class AudioSystem;
class VideoSound;
class VideoStream;

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    bool looping = false;
    /// Starts playing (preparing first) when the player becomes enabled.
    bool playOnAwake = false;
    /// Real seconds the main thread may wait for a picture that is due but not decoded yet.
    float maxFrameWait = 0.25f;
    /// 0..1, the sound track's volume before the listener volume.
    float volume = 1;

    Event<> prepareCompleted;
    Event<std::string> errorReceived;
    /// The clip reached its end (also each time a looping clip wraps).
    Event<> loopPointReached;

    const std::string& url() const { return url_; }
    /// A path, file:// or http(s):// address. A different address releases what was prepared.
    void setUrl(const std::string& url);

    /// Opens the address and decodes its first picture in the background; prepareCompleted or
    /// errorReceived follows on the main thread. A prepared player reports prepareCompleted again.
    void prepare();
    /// Plays from the current position; prepares first when needed. After the end it starts over.
    void play();
    void pause();
    /// Stops and goes back to the first picture; the player stays prepared.
    void stop();
    /// Stops, closes the address and drops the texture.
    void release();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    bool isPreparing() const { return stream_ && !prepared_; }
    /// Players of this process opening a source right now (headless runs keep real time while any is,
    /// as they do for transfers, so a script's waits see a video open as a device would).
    static int preparingCount();
    double frameRate() const { return info_.frameRate; }
    /// Seconds; 0 until prepared (and for streams that do not say until their end was reached).
    double length() const { return info_.length; }
    /// True while the clip's sound track plays through the audio system (from prepareCompleted).
    bool hasSound() const { return sound_ != nullptr; }
    int width() const { return info_.width; }
    int height() const { return info_.height; }
    /// Seconds into the clip.
    double time() const;
    /// Index of the picture shown since the clip (re)started; -1 before the first one.
    std::int64_t frame() const { return frame_; }
    /// The picture shown; exists from the first prepareCompleted until release().
    const TexturePtr& texture() const { return texture_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    static void describe(TypeBuilder<VideoPlayer>& t);

private:
    void opened(std::uint64_t id, const std::string& error, const VideoInfo& info);
    /// Shows the pictures due at `t`; handles the end of the clip.
    void present(double t);
    void fail(const std::string& message);
    void restart();
    Nanos now() const;
    /// The clip position while playing: the sound's when there is one, else the engine clock's.
    double clock() const;
    void dropSound();
    /// Brings this player's share of preparingCount() in line with isPreparing().
    void countPreparing();

    std::string url_;
    std::unique_ptr<VideoStream> stream_;
    std::shared_ptr<VideoSound> sound_;   // registered with audio_ while prepared
    AudioSystem* audio_ = nullptr;
    std::uint64_t streamId_ = 0; // tells a current stream's reports from a released one's
    VideoInfo info_;
    TexturePtr texture_;
    bool prepared_ = false;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    bool ended_ = false;
    bool showPending_ = false;   // the picture at the current position has not been shown yet
    Nanos startedAt_ = 0;        // unscaled clock at position 0 while playing
    double position_ = 0;        // while not playing
    std::int64_t frame_ = -1;
    bool counted_ = false; // counted in preparingCount()
};

} // namespace lt
