#pragma once
// Audio clips by URL for the whole run. The picture books fill it; the audio loader only reads it.
// Clearing forgets the clips without unloading them (a source still playing one keeps it).
#include "app/utility/Singleton.h"
#include "engine/assets/AudioClip.h"

#include <map>
#include <string>

class AudioDataManager : public Singleton<AudioDataManager> {
public:
    bool ContainsKey(const std::string& url) const { return _audios.count(url) != 0; }
    /// The cached clip, or null. (Named as the picture cache's getter, which callers use alike.)
    lt::AudioClipPtr GetTexture(const std::string& url) const;
    /// Adds the pair; a URL already present keeps its first clip (a debug notice is logged).
    void AddAudio(const std::string& url, lt::AudioClipPtr clip);
    void ClearAudio() { _audios.clear(); }

    std::size_t Count() const { return _audios.size(); }

private:
    std::map<std::string, lt::AudioClipPtr> _audios;
};
