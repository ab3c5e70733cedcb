#pragma once
// Textures and sprites: the pictures that renderers draw. The CPU copy stays so that a null renderer,
// screenshots and tests can read pixels; a GPU renderer uploads it lazily and re-uploads when `version` moves.
#include "engine/core/Math.h"
#include "engine/assets/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lt {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
public:
    Texture() = default;
    explicit Texture(Image image, std::string name = {}) : name(std::move(name)), image_(std::move(image)) {}

    std::string name;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    /// Replaces the pixels (e.g. a video frame); renderers re-upload on the next draw.
    void setImage(Image image) { image_ = std::move(image); ++version_; }
    Image& mutableImage() { ++version_; return image_; }
    std::uint64_t version() const { return version_; }
    /// Moves whenever what the texture shows may have changed: new pixels (version) or, for the picture of
    /// a render target, drawing into it (markDrawn). What keeps drawn frames for reuse compares this.
    std::uint64_t generation() const { return version_ + drawn_; }
    /// Something was drawn into the GPU copy (a render target's picture); the CPU pixels stay as they are.
    void markDrawn() { ++drawn_; }
    /// Drops the pixels for good (its bundle was unloaded with its objects): the texture reads as empty
    /// from now on and renderers release their copy when they see the new version.
    void unload() { image_ = Image{}; unloaded_ = true; ++version_; }
    bool isUnloaded() const { return unloaded_; }

    /// Renderer-owned slot: the GPU object for this texture and the version it holds.
    struct GpuSlot {
        std::uint32_t id = 0;
        std::uint64_t version = ~0ull;
        void* owner = nullptr;
    };
    GpuSlot& gpu() const { return gpu_; }

private:
    Image image_;
    std::uint64_t version_ = 0;
    std::uint64_t drawn_ = 0;
    bool unloaded_ = false;
    mutable GpuSlot gpu_;
};

using TexturePtr = std::shared_ptr<Texture>;

/// A rectangle of a texture with a pivot, a pixels-per-unit scale and nine-slice borders.
struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect rect;                       ///< in texture pixels, origin at the top-left of the picture
    Vec2 pivot{0.5f, 0.5f};          ///< 0..1 within rect, (0,0) = bottom-left
    float pixelsPerUnit = 100.f;
    Vec4 border{0, 0, 0, 0};         ///< nine-slice insets in pixels: left, bottom, right, top

    /// A sprite covering a whole texture.
    static std::shared_ptr<Sprite> fromTexture(TexturePtr tex, float ppu = 100.f, Vec2 pivot = {0.5f, 0.5f}) {
        auto s = std::make_shared<Sprite>();
        s->name = tex ? tex->name : std::string{};
        s->rect = {0, 0, tex ? float(tex->width()) : 0.f, tex ? float(tex->height()) : 0.f};
        s->texture = std::move(tex);
        s->pixelsPerUnit = ppu;
        s->pivot = pivot;
        return s;
    }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace lt
