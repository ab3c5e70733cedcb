/*
 * Drives a video player through load, prepare and playback, and keeps the state objects and the
 * raw image in step with it. VideoLoading picks the cached file or the URL, Listen hooks up the
 * player's events, and prepare starts the work. The player then answers through PrepareCompleted,
 * which shows the picture and plays or pauses, or through ErrorReceived, which shows the failure.
 * The flag and path set during the load tell the error handler whether a cache file has to go.
 */
#include "app/loaders/LoadVideoUrl.h"

#include "app/core/HotUpdateCtr.h"
#include "app/loaders/LoaderTips.h"
#include "app/net/HttpWeb.h"
#include "app/core/OtherTool.h"
#include "engine/ui/RawImage.h"

#include <filesystem>

void LoadVideoUrl::describe(lt::TypeBuilder<LoadVideoUrl>& t) {
    t.field("VideoPlayer", &LoadVideoUrl::VideoPlayer)
        .field("VideoFail", &LoadVideoUrl::VideoFail)
        .field("VideoLoad", &LoadVideoUrl::VideoLoad)
        .field("VideoPlay", &LoadVideoUrl::VideoPlay)
        .field("VideoPause", &LoadVideoUrl::VideoPause)
        .field("IsPlay", &LoadVideoUrl::IsPlay);
    t.method("ResterLoading", &LoadVideoUrl::ResterLoading)
        .method("ButtonVideoPlay", &LoadVideoUrl::ButtonVideoPlay)
        .method("ButtonVideoPause", &LoadVideoUrl::ButtonVideoPause)
        .method("VideoRelease", &LoadVideoUrl::VideoRelease);
}

void LoadVideoUrl::VideoLoading(const std::string& name, const std::string& url) {
    _videoUrl = url;
    _videoName = name;
    if (url.empty()) {
        TipEmptyUrl("视频", name);
        return;
    }
    SetShown(VideoFail.get(), false);
    SetShown(VideoLoad.get(), true);
    SetShown(VideoPlay.get(), false);
    SetShown(VideoPause.get(), false);
    // The image stays off until PrepareCompleted has given it the new texture, so the previous
    // video's picture is not seen during the load.
    if (auto* raw = getComponent<lt::RawImage>()) raw->setEnabled(false);
    if (!VideoPlayer) {
        lt::logger().error(object().name() + "视频加载失败！\n没有视频播放器");
        return;
    }

    std::string savePath;
    // _isLocal and localPath_ change together with the player's source. ErrorReceived relies on
    // them, and a stale path would make it delete a file that did not fail.
    if (OtherTool::IsFileExists(url, DownloadFileType::VIDEOFILE, savePath)) {
        VideoPlayer->setUrl(savePath);
        _isLocal = true;
        localPath_ = savePath;
    } else {
        VideoPlayer->setUrl(url);
        _isLocal = false;
        localPath_.clear();
        if (!savePath.empty()) HttpWeb::DownFileDate(std::make_shared<HttpFromConfig>(name, url, savePath));
    }
    // Listening comes before prepare so that neither a quick completion nor an early error is
    // missed.
    Listen();
    // Our player does not prepare a new source by itself.
    VideoPlayer->prepare();
}

void LoadVideoUrl::Listen() {
    if (listened_ == VideoPlayer.get()) return; // once per player, not once per load
    // The ids belong to the old player, so they are removed there before the new registrations
    // overwrite them. A player that no longer exists gives null and needs no removal.
    if (lt::VideoPlayer* old = listened_.get()) {
        old->prepareCompleted.removeListener(preparedId_);
        old->errorReceived.removeListener(errorId_);
    }
    lt::Handle<LoadVideoUrl> self(this);
    preparedId_ = VideoPlayer->prepareCompleted.addListener([self] {
        if (self) self->PrepareCompleted();
    });
    errorId_ = VideoPlayer->errorReceived.addListener([self](std::string message) {
        if (self) self->ErrorReceived(message);
    });
    listened_ = VideoPlayer;
}

void LoadVideoUrl::PrepareCompleted() {
    SetShown(VideoLoad.get(), false);
    if (auto* raw = getComponent<lt::RawImage>()) {
        if (VideoPlayer) raw->texture = VideoPlayer->texture();
        raw->setEnabled(true);
    }
    if (IsPlay) ButtonVideoPlay();
    else ButtonVideoPause();
}

void LoadVideoUrl::ErrorReceived(const std::string& message) {
    SetShown(VideoLoad.get(), false);
    SetShown(VideoFail.get(), true);
    // Releasing before the removal below also matters on platforms that refuse to delete an open
    // file.
    if (VideoPlayer) VideoPlayer->release(); // nothing of the broken source stays open
    if (_isLocal && !localPath_.empty()) {
        // Only the cache file this loader handed to the player is ever deleted.
        std::error_code ec;
        // With an error code this overload reports failure without throwing, and a file that is
        // already gone does not count as an error.
        std::filesystem::remove(localPath_, ec);
        if (ec) lt::logger().error("无法删除视频缓存:" + localPath_ + "\n" + ec.message());
    }
    const std::string text = object().name() + "视频加载失败！\n" + message;
    lt::logger().error(text + "\n" + (_isLocal ? localPath_ : _videoUrl));
    if (HotUpdateCtr* ctr = HotUpdateCtr::Instance()) ctr->StatusBarTip(text);
}

void LoadVideoUrl::ResterLoading() { VideoLoading(_videoName, _videoUrl); }

void LoadVideoUrl::ButtonVideoPlay() {
    if (VideoPlayer) VideoPlayer->play();
    SetShown(VideoPlay.get(), false);
}

void LoadVideoUrl::ButtonVideoPause() {
    if (VideoPlayer) VideoPlayer->pause();
    SetShown(VideoPlay.get(), true);
}

void LoadVideoUrl::VideoRelease() {
    if (VideoPlayer) VideoPlayer->release();
    if (auto* raw = getComponent<lt::RawImage>()) raw->texture.reset();
}

void LoadVideoUrl::onDestroy() {
    // Uses listened_ rather than VideoPlayer, since the public field may have been given another
    // player after Listen ran.
    if (lt::VideoPlayer* player = listened_.get()) {
        player->prepareCompleted.removeListener(preparedId_);
        player->errorReceived.removeListener(errorId_);
    }
}
