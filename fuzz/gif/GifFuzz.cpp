// Feeds arbitrary bytes to the GIF decoder and checks what it promises about its result.
#include <cstdint>
#include <cstdlib>

#include "engine/media/GifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Tighter limits than the defaults keep each run within the fuzzer's memory bound.
    lt::GifDecoder::Limits limits;
    limits.maxPixels = std::size_t{1} << 22;
    limits.maxOutputBytes = std::size_t{64} << 20;
    const lt::GifAnimation gif = lt::GifDecoder(limits).decode(data, size);
    if (gif.ok() == gif.frames.empty()) std::abort(); // success has frames, failure has none
    for (const lt::GifFrame& f : gif.frames) {
        if (f.image.width != gif.width || f.image.height != gif.height) std::abort();
        if (f.image.pixels.size() != static_cast<std::size_t>(f.image.width) * f.image.height * 4) std::abort();
        if (f.delayMs < 0) std::abort();
    }
    return 0;
}
