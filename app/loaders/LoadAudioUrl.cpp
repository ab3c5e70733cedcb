#include "app/loaders/LoadAudioUrl.h"

#include "app/loaders/LoaderTips.h"
#include "app/net/HttpWeb.h"
#include "app/net/WebTask.h"
#include "app/core/OtherTool.h"

void LoadAudioUrl::describe(lt::TypeBuilder<LoadAudioUrl>& t) {
    t.field("AudioSource", &LoadAudioUrl::AudioSource).field("_isScene", &LoadAudioUrl::_isScene);
    t.method("StopClip", &LoadAudioUrl::StopClip);
}

void LoadAudioUrl::LoadAudio(const std::string& name, const std::string& url, bool /*isScene*/) {
    _audioUrl = url;
    if (url.empty()) {
        TipEmptyUrl("音频", name);
        return;
    }
    _manager = AudioDataManager::GetInstance();
    if (!_isScene) engine().dontDestroyOnLoad(object());

    if (lt::AudioClipPtr clip = _manager->GetTexture(url)) {
        PlayClip(clip);
        return;
    }
    lt::Handle<LoadAudioUrl> self(this);
    auto onClip = [self](HttpFromConfig& c) {
        if (self) self->Success(c);
    };
    std::string savePath;
    std::string fetchUrl = url;
    if (OtherTool::IsFileExists(url, DownloadFileType::AUDIOFILE, savePath)) {
        fetchUrl = OtherTool::GetPlatSavePath(savePath);
    } else if (!savePath.empty()) {
        // Fills the disk cache while the clip is fetched for playing now.
        HttpWeb::DownFileDate(std::make_shared<HttpFromConfig>(name, url, savePath));
    }
    // A clip that cannot be fetched leaves the request layer's log lines; Fail then removes a one-shot
    // loader, which would otherwise wait in the persistent scene for a clip that never comes.
    auto onFail = [self](HttpFromConfig& c) {
        if (self) self->Fail(c);
    };
    auto config = std::make_shared<HttpFromConfig>("音频" + name + "\n", fetchUrl, onClip, onFail);
    engine().startCoroutine(*this, WebTask::GetAudioClip(config));
}

void LoadAudioUrl::PlayClip(const lt::AudioClipPtr& clip) {
    if (AudioSource) {
        AudioSource->clip = clip;
        AudioSource->play(); // decodes the clip, which fills its length
    }
    if (!_isScene) engine().startCoroutine(*this, RemoveAfter(clip ? clip->length : 0.0));
}

lt::Task<> LoadAudioUrl::RemoveAfter(double seconds) {
    // Sound ignores the time scale, so the clip's end is counted in real seconds.
    if (seconds > 0) co_await lt::waitRealSeconds(seconds);
    engine().destroy(&object());
}

void LoadAudioUrl::StopClip() {
    if (AudioSource) AudioSource->stop();
}

void LoadAudioUrl::Success(HttpFromConfig& config) { PlayClip(config.AudioClip); }

void LoadAudioUrl::Fail(HttpFromConfig&) {
    if (!_isScene) engine().destroy(&object());
}
