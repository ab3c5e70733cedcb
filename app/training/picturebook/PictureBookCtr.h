#pragma once
// A picture-book course: the main panel, the story choice, the narration that turns the story's pages by
// its timed events (some pause it until the child resumes), the video of the story with the grating in
// front, and the end back to the story choice (the scene reloaded with IsGameMain false).
//
// Events are tracked by their position in the story's list, so two events at the same time both fire (one
// per frame, in list order). The book ends when the narration has played to its end, never because it is
// paused: a pause after the last event waits for the child like any other.
#include "app/training/picturebook/TimeClip.h"
#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lt {
class AudioSource;
class SceneObject;
} // namespace lt
class AudioDataManager;
class HttpFromConfig;
class LoadVideoUrl;
class RasterManager;
using LoadVideoUrlHandle = lt::Handle<LoadVideoUrl>;

class PictureBookCtr final : public lt::Component {
public:
    static inline const std::string AudioLostTip = "非常抱歉，绘本故事音频走丢了\n请点击按钮重试！";

    lt::Handle<lt::SceneObject> MainPanel;
    lt::Handle<lt::SceneObject> ChoosePanel;
    lt::Handle<lt::SceneObject> AudioPlayer;
    lt::Handle<lt::SceneObject> VideoPlayer;
    lt::Handle<lt::AudioSource> BookSource;
    lt::Handle<lt::SceneObject> AudioChoose;
    LoadVideoUrlHandle LoadVideoUrl;
    lt::Handle<RasterManager> Raster; ///< the scene's grating player (optional)

    static void describe(lt::TypeBuilder<PictureBookCtr>& t);
    void start() override;
    void update() override;
    void onDestroy() override;

    /// The main panel's start button: on to the story choice.
    void ButtonStart();
    void LoadChooseAudioCilp(lt::SceneObject* mp3);
    void ButtonAudio();
    void ButtonVideo();
    void AudioPause();
    void AudioUnPause();
    void LoadScene();
    void Success(HttpFromConfig& config);
    void Fail(HttpFromConfig& config);

    /// Starts listening to the chosen story with `clip`.
    void AudioSuccess(const lt::AudioClipPtr& clip);

    /// Narration address of a story: content root + "/AudioPlayer/PictureBook/<story>.mp3".
    static std::string NarrationUrl(const std::string& story);
    static std::string VideoUrl(const std::string& story);

    const std::string& ChooseName() const { return _chooseName; }
    /// Events of the story not fired yet, by their position in its list.
    const std::vector<std::size_t>& Pending() const { return _pending; }
    float BookTime() const { return _bookTime; }

private:
    void EndVideoListening();

    std::string _url;
    std::string _chooseName;
    std::vector<std::size_t> _pending;
    std::vector<TimeClip> _timeClipConfigs;
    AudioDataManager* _manager = nullptr;
    float _bookTime = 0;
    bool _loading = false;    // a narration download is under way
    bool _ended = false;      // the book has ended: the scene is reloading
    bool _userPaused = false; // paused by an event or the pause button (not finished)
    lt::Handle<lt::SceneObject> _pages; // the story's page set
    std::uint64_t _videoEndId = 0;
};
