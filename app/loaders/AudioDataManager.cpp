/*
 * Finds and adds clips in a map keyed by the exact URL text.
 */
#include "app/loaders/AudioDataManager.h"

#include "engine/core/Log.h"

lt::AudioClipPtr AudioDataManager::GetTexture(const std::string& url) const {
    auto it = _audios.find(url);
    return it == _audios.end() ? nullptr : it->second;
}

void AudioDataManager::AddAudio(const std::string& url, lt::AudioClipPtr clip) {
    if (_audios.count(url)) {
        lt::logger().log("已存在相同音频地址:\n" + url);
        return;
    }
    // A null clip is not stored, so ContainsKey() is true only for URLs that have a clip.
    if (!clip) return;
    _audios.emplace(url, std::move(clip));
}
