#pragma once
// Pages of rasterised glyphs. A page is a fixed-size texture packed in shelves; when it is full a new page
// is added. Pages never resize, so texture coordinates already handed to a layout stay valid for as long
// as the atlas lives.
#include "engine/assets/Texture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lt {

class GlyphAtlas {
public:
    struct Slot {
        std::uint32_t page = 0;
        int x = 0, y = 0, width = 0, height = 0; ///< pixels, top-left origin
    };

    explicit GlyphAtlas(int pageSize = 1024);

    /// Copies a straight-alpha RGBA bitmap (rows top first, `pitch` bytes apart) into the atlas; nothing
    /// when it is larger than a page.
    std::optional<Slot> insert(int width, int height, const std::uint8_t* rgba, int pitch);

    const std::vector<TexturePtr>& pages() const { return pages_; }
    int pageSize() const { return pageSize_; }

private:
    struct Shelf {
        int y, height, x;
    };
    struct PageState {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    bool place(PageState& page, int w, int h, int& x, int& y);

    int pageSize_;
    std::vector<TexturePtr> pages_;
    std::vector<PageState> states_;
};

} // namespace lt
