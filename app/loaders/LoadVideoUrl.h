#pragma once
// Plays a video from the content server on VideoPlayer, shown by the raw image on the loader's own object:
// the cached file when there is one, else the URL streamed while a background download fills the cache.
// A cached file that the player cannot play is deleted, so the retry streams and downloads it again.
#include "app/net/HttpFromConfig.h"
#include "engine/core/Engine.h"
#include "engine/media/VideoPlayer.h"

#include <string>

class LoadVideoUrl : public lt::Component {
public:
    lt::Handle<lt::VideoPlayer> VideoPlayer;
    lt::Handle<lt::SceneObject> VideoFail;
    lt::Handle<lt::SceneObject> VideoLoad;
    lt::Handle<lt::SceneObject> VideoPlay;  ///< play button
    lt::Handle<lt::SceneObject> VideoPause; ///< pause button
    /// Once prepared: play at once, or stay paused with the play button shown.
    bool IsPlay = true;

    void VideoLoading(const std::string& name, const std::string& url);
    /// Retry: loads the last label and URL again.
    void ResterLoading();
    void ButtonVideoPlay();
    void ButtonVideoPause();
    /// Stops the player and lets go of its source and picture.
    void VideoRelease();

    const std::string& VideoUrl() const { return _videoUrl; }
    bool IsLocal() const { return _isLocal; }

    void onDestroy() override;
    static void describe(lt::TypeBuilder<LoadVideoUrl>& t);

private:
    void Listen();
    void PrepareCompleted();
    void ErrorReceived(const std::string& message);

    std::string _videoUrl;
    std::string _videoName;
    bool _isLocal = false;
    std::string localPath_; // the cache file given to the player, when _isLocal
    lt::Handle<lt::VideoPlayer> listened_;
    lt::Event<>::ListenerId preparedId_ = 0;
    lt::Event<std::string>::ListenerId errorId_ = 0;
};
