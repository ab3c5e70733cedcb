#pragma once
// Plays a sound from the content server on AudioSource: the audio cache first, then the disk cache, then
// the network (with a background download into the disk cache beside it). A loader with _isScene false is
// a one-shot: its object survives scene changes and removes itself once the clip has played.
#include "app/loaders/AudioDataManager.h"
#include "app/net/HttpFromConfig.h"
#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"

#include <string>

class LoadAudioUrl : public lt::Component {
public:
    lt::Handle<lt::AudioSource> AudioSource;
    bool _isScene = true;

    /// Loads and plays `url`. `isScene` is ignored: the component's _isScene decides.
    void LoadAudio(const std::string& name, const std::string& url, bool isScene);
    /// Plays `clip` on AudioSource; a non-scene loader then removes its object after the clip's length.
    void PlayClip(const lt::AudioClipPtr& clip);
    void StopClip();
    void Success(HttpFromConfig& config);
    /// Removes a non-scene loader's object.
    void Fail(HttpFromConfig& config);

    const std::string& AudioUrl() const { return _audioUrl; }

    static void describe(lt::TypeBuilder<LoadAudioUrl>& t);

private:
    lt::Task<> RemoveAfter(double seconds);

    std::string _audioUrl;
    AudioDataManager* _manager = nullptr;
};
