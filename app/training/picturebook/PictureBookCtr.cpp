/*
 * Plays a picture-book story, either as narration with pages switched by time or as a video.
 * LoadChooseAudioCilp takes the story name from the pressed object and gets its clip from
 * AudioDataManager or by download; AudioSuccess then loads the page timing and starts BookSource.
 * From there update() follows the narration clock and opens or closes page objects, while
 * ButtonVideo and ButtonAudio switch between the two forms. The end of either form goes through
 * LoadScene, which acts once.
 */
#include "app/training/picturebook/PictureBookCtr.h"

#include "app/core/GameStatic.h"
#include "app/core/OtherTool.h"
#include "app/core/ScenesUtility.h"
#include "app/loaders/AudioDataManager.h"
#include "app/loaders/LoadVideoUrl.h"
#include "app/net/HttpFromConfig.h"
#include "app/net/HttpsConfig.h"
#include "app/net/WebTask.h"
#include "app/training/picturebook/PictureBookConfig.h"
#include "app/training/raster/RasterManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"

namespace {

void show(const lt::Handle<lt::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

} // namespace

void PictureBookCtr::describe(lt::TypeBuilder<PictureBookCtr>& t) {
    t.field("MainPanel", &PictureBookCtr::MainPanel)
        .field("ChoosePanel", &PictureBookCtr::ChoosePanel)
        .field("AudioPlayer", &PictureBookCtr::AudioPlayer)
        .field("VideoPlayer", &PictureBookCtr::VideoPlayer)
        .field("BookSource", &PictureBookCtr::BookSource)
        .field("AudioChoose", &PictureBookCtr::AudioChoose)
        .field("LoadVideoUrl", &PictureBookCtr::LoadVideoUrl)
        .field("Raster", &PictureBookCtr::Raster);
    t.method("ButtonStart", &PictureBookCtr::ButtonStart)
        .method("LoadChooseAudioCilp", &PictureBookCtr::LoadChooseAudioCilp)
        .method("ButtonAudio", &PictureBookCtr::ButtonAudio)
        .method("ButtonVideo", &PictureBookCtr::ButtonVideo)
        .method("AudioPause", &PictureBookCtr::AudioPause)
        .method("AudioUnPause", &PictureBookCtr::AudioUnPause)
        .method("LoadScene", &PictureBookCtr::LoadScene);
}

std::string PictureBookCtr::NarrationUrl(const std::string& story) {
    return HttpsConfig::ResourceUrl() + "/AudioPlayer/PictureBook/" + story + ".mp3";
}

std::string PictureBookCtr::VideoUrl(const std::string& story) {
    return HttpsConfig::ResourceUrl() + "/VideoPlayer/PictureBook/" + story + ".mp4";
}

void PictureBookCtr::start() {
    _manager = AudioDataManager::GetInstance();
    // With IsGameMain cleared, as LoadScene leaves it, the main panel is skipped and the story
    // choice opens at once.
    if (!GameStatic::IsGameMain) {
        show(MainPanel, false);
        show(ChoosePanel, true);
    }
}

void PictureBookCtr::ButtonStart() {
    show(MainPanel, false);
    show(ChoosePanel, true);
}

void PictureBookCtr::LoadChooseAudioCilp(lt::SceneObject* mp3) {
    // Holding off further choices also keeps _chooseName and _url on the story being downloaded,
    // so AudioSuccess files the clip under the right address.
    if (!mp3 || _loading) return; // one story at a time; a second tap while it downloads changes nothing
    _chooseName = mp3->name();
    _url = NarrationUrl(_chooseName);
    if (!_manager) _manager = AudioDataManager::GetInstance();
    // A clip kept from an earlier choice starts at once, without a request.
    if (lt::AudioClipPtr clip = _manager->GetTexture(_url)) {
        AudioSuccess(clip);
        return;
    }
    _loading = true;
    // The callbacks hold a handle and test it, since the download may finish after this component
    // has gone.
    lt::Handle<PictureBookCtr> self(this);
    auto config = std::make_shared<HttpFromConfig>(
        "绘本故事音频\n", _url,
        [self](HttpFromConfig& c) {
            if (self) self->Success(c);
        },
        [self](HttpFromConfig& c) {
            if (self) self->Fail(c);
        });
    engine().startCoroutine(*this, WebTask::GetAudioClip(config));
}

void PictureBookCtr::Success(HttpFromConfig& config) {
    // Cleared before AudioSuccess, which returns early on a null clip or a missing page set;
    // another story can then still be chosen.
    _loading = false;
    AudioSuccess(config.AudioClip);
}

void PictureBookCtr::Fail(HttpFromConfig&) {
    _loading = false;
    OtherTool::TipWarning(AudioLostTip); // the choice stays open: the button can be pressed again
}

void PictureBookCtr::AudioSuccess(const lt::AudioClipPtr& clip) {
    if (!clip) return;
    if (!_manager->ContainsKey(_url)) _manager->AddAudio(_url, clip);
    lt::SceneObject* pages = AudioChoose ? AudioChoose->find(_chooseName) : nullptr;
    PictureBookConfig* config = pages ? pages->getComponent<PictureBookConfig>() : nullptr;
    if (!config) {
        // A story without its page set cannot be shown: say which, and stay on the choice.
        lt::logger().error("绘本故事缺少页面:" + _chooseName);
        return;
    }
    _timeClipConfigs = config->TimeClipConfigs;
    // Holds the indexes of timing entries that have not fired yet: 3 entries give 0, 1, 2.
    // update() removes an index as its entry fires.
    _pending.clear();
    for (std::size_t i = 0; i < _timeClipConfigs.size(); ++i) _pending.push_back(i);
    _pages = lt::Handle<lt::SceneObject>(pages);
    _bookTime = 0;
    _userPaused = false;
    if (BookSource) {
        BookSource->clip = clip;
        BookSource->loop = false;
    }
    show(AudioPlayer, true);
    show(ChoosePanel, false);
    pages->setActive(true);
    if (BookSource) BookSource->play();
}

void PictureBookCtr::update() {
    // While the narration panel is hidden, as during the video, no page event fires and no end of
    // narration is detected.
    if (_ended || !AudioPlayer || !AudioPlayer->activeInHierarchy() || !BookSource || !BookSource->clip) return;
    lt::AudioSource& source = *BookSource;
    const float length = source.clip->length;
    // Playing or held by a pause: where the narration stands. Neither: it has played to its end.
    const bool held = source.isPaused() || _userPaused;
    // A source that is neither playing nor held counts as finished, so the full length is used;
    // without the held test a pause would be taken for the end.
    _bookTime = source.isPlaying() || held ? source.time() : length;

    // Takes the first pending entry in list order whose timer has passed. With timers 0 and 12
    // both pending and the clock at 12.5, entry 0 fires in this frame and entry 1 in the next.
    // clip refers into _timeClipConfigs, so it outlives the erase, and the break keeps the
    // invalidated iterator from being used.
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        const TimeClip& clip = _timeClipConfigs[*it];
        if (clip.timer < _bookTime) {
            _pending.erase(it);
            for (const auto& o : clip.OpenObject) show(o, true);
            for (const auto& o : clip.CloseObject) show(o, false);
            if (clip.IsPause) AudioPause();
            break; // one event per frame
        }
    }
    if (!held && _bookTime >= length) {
        show(AudioPlayer, false);
        LoadScene();
    }
}

// Serves ButtonVideo and timing entries with IsPause as well as the pause control; the narration
// then stays held until AudioUnPause.
void PictureBookCtr::AudioPause() {
    if (BookSource && BookSource->isPlaying()) {
        BookSource->pause();
        _userPaused = true;
    }
}

void PictureBookCtr::AudioUnPause() {
    if (BookSource && BookSource->isPaused()) {
        BookSource->unPause();
        _userPaused = false;
    }
}

void PictureBookCtr::ButtonVideo() {
    show(VideoPlayer, true);
    show(AudioPlayer, false);
    AudioPause();
    if (Raster) Raster->RasterLocation(true);
    if (!LoadVideoUrl) return;
    LoadVideoUrl->VideoLoading(_chooseName, VideoUrl(_chooseName));
    // ButtonVideo can run several times, so a nonzero _videoEndId keeps a second listener from
    // being added; onDestroy uses the id to remove the first.
    if (lt::VideoPlayer* player = LoadVideoUrl->VideoPlayer.get(); player && !_videoEndId) {
        lt::Handle<PictureBookCtr> self(this);
        _videoEndId = player->loopPointReached.addListener([self] {
            if (self) self->EndVideoListening();
        });
    }
}

void PictureBookCtr::EndVideoListening() {
    // The video may reach its end after the user has gone back to the narration; the narration
    // then decides when the story is over.
    if (VideoPlayer && VideoPlayer->activeInHierarchy()) LoadScene();
}

void PictureBookCtr::ButtonAudio() {
    if (LoadVideoUrl) LoadVideoUrl->ButtonVideoPause();
    show(VideoPlayer, false);
    show(AudioPlayer, true);
    AudioUnPause();
    if (Raster) Raster->RasterLocation(false);
}

void PictureBookCtr::LoadScene() {
    // The first ending wins: later calls return here, and update() stops on the same flag.
    if (_ended) return;
    _ended = true;
    GameStatic::IsGameMain = false;
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

void PictureBookCtr::onDestroy() {
    if (_videoEndId && LoadVideoUrl && LoadVideoUrl->VideoPlayer)
        LoadVideoUrl->VideoPlayer->loopPointReached.removeListener(_videoEndId);
}
