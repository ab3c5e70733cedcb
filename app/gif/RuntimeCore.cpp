#include "app/gif/RuntimeCore.h"

#include "engine/media/GifDecoder.h"

#include <iostream>

std::vector<RuntimeCore::Frame> RuntimeCore::GetFrames(const std::vector<std::uint8_t>& rawData) {
    lt::GifAnimation animation = lt::GifDecoder().decode(rawData.data(), rawData.size());
    std::vector<Frame> frames;
    frames.reserve(animation.frames.size());
    for (lt::GifFrame& f : animation.frames) {
        Frame out;
        out.Width = f.image.width;
        out.Height = f.image.height;
        out.DelayInMs = f.delayMs;
        out.Data = std::move(f.image.pixels); // the animation is ours: its pixels need no second copy
        frames.push_back(std::move(out));
    }
    // A broken file yields no frames at all (the decoder is all-or-nothing); the reason is only a notice.
    if (frames.empty() && animation.error.find_first_not_of(" \t\r\n") != std::string::npos)
        std::cout << "gif is corrupted:" << animation.error << std::endl;
    return frames;
}
