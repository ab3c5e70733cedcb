/*
 * Finds the sprite for one frame, composing it from the compressed stream when it has none of its
 * own and keeping recent results in a small least-recently-used list.
 */
#include "app/gif/Gif.h"

#include "engine/media/GifStream.h"

#include <algorithm>

lt::SpritePtr Gif::SpriteAt(std::size_t i) {
    if (i >= Frames.size()) return nullptr;
    if (Frames[i].Sprite || !Stream) return Frames[i].Sprite;
    auto it = std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return k.first == i; });
    if (it != kept_.end()) {
        // Moves the hit to the back, away from eviction at the front: asking for 4 with 4, 5, 6
        // kept leaves 5, 6, 4.
        std::rotate(it, it + 1, kept_.end());
        return kept_.back().second;
    }
    const lt::Image* composed = Stream->frame(i);
    if (!composed) return nullptr;
    // Our textures keep the top row first, as the decoder delivers it: no row flip is needed.
    const std::string spriteName = name + "_" + std::to_string(i);
    auto texture = std::make_shared<lt::Texture>(*composed, spriteName);
    lt::SpritePtr sprite = lt::Sprite::fromTexture(std::move(texture), 100.f, {0.f, 0.f});
    sprite->name = spriteName;
    if (kept_.size() >= kKeptFrames) kept_.erase(kept_.begin());
    kept_.emplace_back(i, sprite);
    return sprite;
}
