#pragma once
// An audio clip as loaded: its encoded bytes (MPEG audio, WAV or OGG) and, once an audio backend has
// decoded it, its length. Decoding belongs to the audio backend, so loading never needs a device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lt {

struct AudioClip {
    std::string name;
    std::vector<std::uint8_t> encoded;
    float length = 0;              ///< seconds; filled by the decoder
    std::shared_ptr<void> decoded; ///< backend-specific decoded form
    bool unloaded = false;         ///< its bundle was unloaded with its objects: no data any more
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

/// A text or binary asset.
struct TextAsset {
    std::string name;
    std::string text; ///< raw bytes; UTF-8 for text
    bool unloaded = false; ///< its bundle was unloaded with its objects: no data any more
};
using TextAssetPtr = std::shared_ptr<TextAsset>;

} // namespace lt
