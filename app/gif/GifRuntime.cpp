/*
 * Wraps decoded GIF frames as engine sprites and collects them, with their delays, in one shared
 * Gif. RuntimeCore does the decoding, and each frame then passes through an image and a texture to
 * its sprite. Pixel buffers are moved along this path rather than copied, so a decoded frame is
 * used up once its image is filled.
 */
#include "app/gif/GifRuntime.h"

#include "app/gif/RuntimeCore.h"
#include "engine/core/Log.h"

#include <exception>

GifPtr GifRuntime::GetGif(const std::vector<std::uint8_t>& data, const std::string& name) {
    try {
        auto gif = std::make_shared<Gif>();
        gif->name = name;
        std::vector<RuntimeCore::Frame> frames = RuntimeCore::GetFrames(data);
        gif->Frames.reserve(frames.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            RuntimeCore::Frame& f = frames[i];
            lt::Image image;
            image.width = f.Width;
            image.height = f.Height;
            // Our textures keep the top row first, as the decoder delivers it: no row flip is needed.
            image.pixels = std::move(f.Data);
            // The index starts at 0, so a Gif named "cat" gets "cat_0", "cat_1" and so on, shared
            // by texture and sprite.
            const std::string spriteName = name + "_" + std::to_string(i);
            auto texture = std::make_shared<lt::Texture>(std::move(image), spriteName);
            lt::SpritePtr sprite = lt::Sprite::fromTexture(std::move(texture), 100.f, {0.f, 0.f});
            sprite->name = spriteName;
            gif->Frames.push_back({f.DelayInMs, std::move(sprite)});
        }
        return gif;
    } catch (const std::exception& e) {
        // The partly filled Gif was released when the exception left the try block, so the caller
        // gets null and never half an animation.
        lt::logger().error("Can't load gif:" + name);
        lt::logger().exception(e.what(), "GifRuntime::GetGif");
        return nullptr;
    }
}
