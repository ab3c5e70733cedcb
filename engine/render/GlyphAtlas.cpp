#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace lt {
namespace {
// Transparent gap around each glyph so bilinear sampling and outline effects never reach a neighbour.
constexpr int kPadding = 2;
} // namespace

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(pageSize, 64)) {}

bool GlyphAtlas::place(PageState& p, int w, int h, int& x, int& y) {
    // Best fitting open shelf first; a new shelf only when none takes the glyph.
    Shelf* best = nullptr;
    for (Shelf& s : p.shelves)
        if (s.height >= h && s.x + w <= pageSize_ && (!best || s.height < best->height)) best = &s;
    if (best && best->height <= h + h / 2 + 2) {
        x = best->x;
        y = best->y;
        best->x += w;
        return true;
    }
    if (p.nextY + h <= pageSize_) {
        p.shelves.push_back({p.nextY, h, w});
        x = 0;
        y = p.nextY;
        p.nextY += h;
        return true;
    }
    if (best) {
        x = best->x;
        y = best->y;
        best->x += w;
        return true;
    }
    return false;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::insert(int width, int height, const std::uint8_t* rgba, int pitch) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (width < 0 || height < 0 || w > pageSize_ || h > pageSize_) return std::nullopt;
    int x = 0, y = 0;
    std::uint32_t page = 0;
    bool placed = false;
    // Only the last page can have room worth searching: earlier ones filled up before it was added.
    if (!states_.empty() && place(states_.back(), w, h, x, y)) {
        placed = true;
        page = static_cast<std::uint32_t>(states_.size() - 1);
    }
    if (!placed) {
        states_.emplace_back();
        auto tex = std::make_shared<Texture>(Image(pageSize_, pageSize_), "glyph atlas");
        tex->filter = FilterMode::Bilinear;
        tex->wrap = WrapMode::Clamp;
        pages_.push_back(std::move(tex));
        page = static_cast<std::uint32_t>(states_.size() - 1);
        place(states_.back(), w, h, x, y);
    }
    Slot slot{page, x + kPadding, y + kPadding, width, height};
    if (width > 0 && height > 0) {
        Image& img = pages_[page]->mutableImage(); // bumps the version: the renderer re-uploads once per frame
        for (int row = 0; row < height; ++row)
            std::memcpy(img.at(slot.x, slot.y + row), rgba + static_cast<std::size_t>(row) * pitch,
                        static_cast<std::size_t>(width) * 4);
    }
    return slot;
}

} // namespace lt
