#pragma once
// An animated GIF played from its compressed bytes: frames are composed as they are asked for, so memory
// holds the file, one canvas and the decoder's state, however long the animation is.
#include "engine/assets/Image.h"
#include "engine/media/GifDecoder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lt {

class GifStream {
public:
    /// Checks that every frame of `bytes` decodes (all or nothing, as GifDecoder::decode) and keeps the
    /// bytes and the frame delays. Null with `error` filled when the file is not a whole GIF.
    static std::unique_ptr<GifStream> open(std::vector<std::uint8_t> bytes, std::string* error = nullptr,
                                           GifDecoder::Limits limits = {});
    ~GifStream();
    GifStream(const GifStream&) = delete;
    GifStream& operator=(const GifStream&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t frameCount() const { return delays_.size(); }
    /// The file's delay of frame `i` in milliseconds (0 stays 0).
    int delayMs(std::size_t i) const { return delays_.at(i); }

    /// The composed frame `i`, valid until the next call; null when `i` is out of range (or the bytes
    /// failed after all). The next frame costs one frame's decoding; an earlier one decodes from the start.
    const Image* frame(std::size_t i);
    /// The index of the frame frame() composed last; -1 before the first.
    long current() const { return current_; }

private:
    struct Reader;
    GifStream() = default;
    bool rewind();

    std::vector<std::uint8_t> bytes_;
    std::vector<int> delays_;
    GifDecoder::Limits limits_;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Reader> reader_;
    long current_ = -1;
};

} // namespace lt
