/*
 * Fetches GIF bytes in a coroutine and hands them to a player component on SuccessObj. LoadGif
 * picks the source, a cached file or the URL, and the reply comes back to GifSuccess or GifFail
 * through a handle that is checked before use. Loading and success both reach the player through
 * TakePlayer, and onDisable destroys it.
 */
#include "app/loaders/LoadGifUrl.h"

#include "app/gif/GifRuntime.h"
#include "app/loaders/LoaderTips.h"
#include "app/net/HttpWeb.h"
#include "app/net/WebTask.h"
#include "app/core/OtherTool.h"
#include "engine/ui/UiImage.h"

void LoadGifUrl::describe(lt::TypeBuilder<LoadGifUrl>& t) {
    t.field("SuccessObj", &LoadGifUrl::SuccessObj)
        .field("FailObj", &LoadGifUrl::FailObj)
        .field("LoadObj", &LoadGifUrl::LoadObj);
    t.method("ResetLoadGif", &LoadGifUrl::ResetLoadGif);
}

GifPlayer* LoadGifUrl::TakePlayer() {
    // A component already on the object is reused before one is added, so repeated loads do not
    // stack players. The stored speed is applied here because a newly taken player has not seen
    // the one given to LoadGif.
    if (!_player && SuccessObj) {
        GifPlayer* player = SuccessObj->getComponent<GifPlayer>();
        _player = lt::Handle<GifPlayer>(player ? player : SuccessObj->addComponent<GifPlayer>());
        if (_player) _player->SpeedMultiplier = speed_;
    }
    return _player.get();
}

void LoadGifUrl::LoadGif(const std::string& name, const std::string& url, float speed) {
    _gifName = name;
    _gifUrl = url;
    // Label and URL are stored before this check, so a reset after an empty URL shows the tip
    // again.
    if (url.empty()) {
        TipEmptyUrl("Gif", name);
        return;
    }
    speed_ = speed;
    if (GifPlayer* player = TakePlayer()) player->SpeedMultiplier = speed;
    SetShown(LoadObj.get(), true);

    lt::Handle<LoadGifUrl> self(this);
    auto onBytes = [self](HttpFromConfig& c) {
        if (self) self->GifSuccess(c);
    };
    auto onFail = [self](HttpFromConfig& c) {
        if (self) self->GifFail(c);
    };
    std::string savePath;
    std::string fetchUrl = url;
    // savePath is filled on a miss too: a non-empty path starts the background download beside
    // this request, an empty one means there is nowhere to store the file.
    if (OtherTool::IsFileExists(url, DownloadFileType::TEXTUREFILE, savePath)) {
        fetchUrl = OtherTool::GetPlatSavePath(savePath);
    } else if (!savePath.empty()) {
        HttpWeb::DownFileDate(std::make_shared<HttpFromConfig>(name, url, savePath));
    }
    auto config = std::make_shared<HttpFromConfig>(_gifName + "\n", fetchUrl, onBytes, onFail);
    engine().startCoroutine(*this, WebTask::GetTextureGif(config));
}

void LoadGifUrl::ResetLoadGif() {
    SetShown(FailObj.get(), false);
    LoadGif(_gifName, _gifUrl, 1);
}

void LoadGifUrl::GifSuccess(HttpFromConfig& config) {
    SetShown(LoadObj.get(), false);
    SetShown(SuccessObj.get(), true);
    if (!SuccessObj) return;
    if (auto* image = SuccessObj->getComponent<lt::UiImage>()) image->preserveAspect = true;
    if (GifPlayer* player = TakePlayer()) player->Gif = GifRuntime::GetGif(config.Byte, _gifName);
}

void LoadGifUrl::GifFail(HttpFromConfig&) {
    SetShown(LoadObj.get(), false);
    SetShown(FailObj.get(), true);
}

void LoadGifUrl::onDisable() {
    if (GifPlayer* player = _player.get()) engine().destroy(player);
    _player.reset();
}
