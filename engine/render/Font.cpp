/*
 * Turns UTF-8 text into positioned glyphs, and glyphs into pictures in an atlas. load opens the
 * file once through FreeType and once through HarfBuzz; shape splits text into runs served by one
 * face and lets HarfBuzz place each run. A shaped glyph carries its face and index, which that
 * same face's glyph method turns into an atlas entry. Both methods change the caches and the
 * shaping buffer held in Impl and take no lock, so calls on one font must not overlap.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace lt {

// Every handle starts null, so the destructor also cleans up after a load that stopped halfway.
struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_face_t* hbFace = nullptr;
    std::unordered_map<int, hb_font_t*> hbFonts; // per pixel size
    // Entries are not evicted. glyph returns references into this map, which stay valid because
    // unordered_map does not move its elements when it grows.
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::string family;
    bool colorBitmap = false;
    float strikePpem = 0; // colour bitmap faces: the size their bitmaps are drawn at
    hb_buffer_t* buffer = nullptr;

    ~Impl() {
        // Order matters: FT_Done_FreeType destroys the faces its library still holds, so the face
        // must be closed before it.
        for (auto& [size, f] : hbFonts) hb_font_destroy(f);
        if (buffer) hb_buffer_destroy(buffer);
        if (hbFace) hb_face_destroy(hbFace);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    hb_font_t* hbFont(int px) {
        auto it = hbFonts.find(px);
        if (it != hbFonts.end()) return it->second;
        hb_font_t* f = hb_font_create(hbFace);
        hb_ot_font_set_funcs(f);
        // At 16 px the scale is 1024, so an advance of 640 means 640 / 64 = 10 pixels.
        hb_font_set_scale(f, px * 64, px * 64); // positions come back in 26.6 pixels
        hbFonts.emplace(px, f);
        return f;
    }
};

namespace {

// Reads one UTF-8 character at text[i]; malformed bytes read as U+FFFD one byte at a time.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE4 >> 4 is 14, hence 3 bytes. A stray continuation byte
    // such as 0x80 matches no case and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // Each continuation byte adds six bits: E4 BD A0 goes 0x4, 0x13D, 0x4F60.
    for (int k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) {
            // Only the lead byte is consumed, so the byte that broke the sequence is read again as
            // a possible start.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

// Zero width joiner, variation selectors, skin tones and tag characters modify what precedes them.
// shape keeps them in the same run, since HarfBuzz can only combine characters it sees together.
bool joinsPrevious(char32_t c) {
    return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// Scales a premultiplied BGRA bitmap down by area averaging and returns straight-alpha RGBA.
std::vector<std::uint8_t> scaleColorBitmap(const FT_Bitmap& bm, int dw, int dh) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(dw) * dh * 4);
    const float sx = float(bm.width) / dw, sy = float(bm.rows) / dh;
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // Source span of one output pixel. With sx = 4.25, x = 1 covers 4.25 to 8.5: columns 4
            // to 8 with weights 0.75, 1, 1, 1 and 0.5.
            const float x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            float acc[4] = {0, 0, 0, 0}, area = 0;
            for (int yy = int(y0); yy < std::min(int(std::ceil(y1)), int(bm.rows)); ++yy) {
                const float wy = std::min(y1, yy + 1.f) - std::max(y0, float(yy));
                for (int xx = int(x0); xx < std::min(int(std::ceil(x1)), int(bm.width)); ++xx) {
                    const float wx = std::min(x1, xx + 1.f) - std::max(x0, float(xx));
                    const std::uint8_t* p = bm.buffer + yy * bm.pitch + xx * 4;
                    const float wgt = wx * wy;
                    acc[0] += p[2] * wgt; // BGRA -> RGBA
                    acc[1] += p[1] * wgt;
                    acc[2] += p[0] * wgt;
                    acc[3] += p[3] * wgt;
                    area += wgt;
                }
            }
            std::uint8_t* d = out.data() + (static_cast<std::size_t>(y) * dw + x) * 4;
            // The output was zero-filled, so a skipped pixel stays transparent, and the division
            // by acc[3] below cannot hit zero.
            if (area <= 0 || acc[3] <= 0) continue;
            const float a = acc[3] / area;
            // Dividing by summed alpha undoes the premultiplication: colour 64 with alpha 128
            // gives 128.
            for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>(std::min(255.f, acc[k] / acc[3] * 255.f + 0.5f));
            d[3] = static_cast<std::uint8_t>(std::min(255.f, a + 0.5f));
        }
    return out;
}

} // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can delete Impl only where its type is complete.
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path, int faceIndex, std::string* error) {
    std::shared_ptr<Font> font(new Font());
    Impl& m = *font->impl_;
    auto fail = [&](const std::string& why) {
        if (error) *error = why + ": " + path;
        return nullptr;
    };
    if (FT_Init_FreeType(&m.library) != 0) return fail("FreeType does not start");
    if (FT_New_Face(m.library, path.c_str(), faceIndex, &m.face) != 0) return fail("not a readable font face");
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) return fail("cannot map font file");
    m.hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    // The HarfBuzz face keeps its own reference to the blob, so only the local one is dropped.
    hb_blob_destroy(blob);
    m.buffer = hb_buffer_create();
    m.family = m.face->family_name ? m.face->family_name : "";
    if (!FT_IS_SCALABLE(m.face)) {
        if (!FT_HAS_COLOR(m.face) || m.face->num_fixed_sizes < 1) return fail("bitmap font without colour glyphs");
        m.colorBitmap = true;
        // y_ppem is in 26.6 fixed point: 6976 / 64 = 109. Strike 0 is also the one glyph selects,
        // and the two must agree.
        m.strikePpem = m.face->available_sizes[0].y_ppem / 64.f;
        if (m.strikePpem <= 0) m.strikePpem = float(m.face->available_sizes[0].height);
    }
    return font;
}

void Font::addFallback(std::shared_ptr<Font> fallback) {
    // A font listed as its own fallback would hold a shared pointer to itself and never be freed.
    if (fallback && fallback.get() != this) fallbacks_.push_back(std::move(fallback));
}

const std::string& Font::familyName() const { return impl_->family; }

bool Font::hasCodepoint(char32_t c) const { return FT_Get_Char_Index(impl_->face, c) != 0; }

bool Font::isColorBitmap() const { return impl_->colorBitmap; }

Font::Metrics Font::metrics(int px) const {
    const FT_Face f = impl_->face;
    const float upem = f->units_per_EM > 0 ? float(f->units_per_EM) : 1000.f;
    Metrics r;
    // With 1000 units per em, ascender 880 and descender -120, 20 px gives 17.6 and -2.4, so the
    // line height is 20.
    r.ascender = f->ascender * px / upem;
    r.descender = f->descender * px / upem;
    r.lineHeight = r.ascender - r.descender;
    return r;
}

void Font::shape(std::string_view text, std::size_t begin, std::size_t end, int px, std::vector<Shaped>& out) {
    end = std::min(end, text.size());
    std::size_t i = begin;
    while (i < end) {
        // One run per stretch of characters served by the same face.
        Font* runFont = nullptr;
        const std::size_t runStart = i;
        while (i < end) {
            std::size_t next = i;
            const char32_t c = decodeUtf8(text, next);
            Font* f = this;
            // A character that no fallback has either stays with this face and comes out as its
            // missing glyph.
            if (!joinsPrevious(c) && !hasCodepoint(c))
                for (auto& fb : fallbacks_)
                    if (fb->hasCodepoint(c)) {
                        f = fb.get();
                        break;
                    }
            if (joinsPrevious(c) && runFont) f = runFont;
            // i is not advanced here, so this character opens the next run. The first character of
            // a run is accepted unconditionally, which guarantees progress.
            if (runFont && f != runFont) break;
            runFont = f;
            i = next;
        }
        Impl& fm = *runFont->impl_;
        hb_buffer_t* buf = impl_->buffer;
        hb_buffer_reset(buf);
        // The whole text is passed with the run as a window into it, so clusters are offsets into
        // text and the neighbouring characters serve as shaping context.
        hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(runStart),
                           static_cast<int>(i - runStart));
        hb_buffer_guess_segment_properties(buf);
        // Colour bitmap faces are shaped at their strike size and scaled to the request.
        const int shapePx = fm.colorBitmap ? int(fm.strikePpem) : px;
        // A strike of 100 asked for at 25 px gives 0.25, so an x_advance of 7680 becomes 120, then
        // 30 pixels.
        const float scale = fm.colorBitmap ? float(px) / fm.strikePpem : 1.f;
        hb_shape(fm.hbFont(shapePx), buf, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, nullptr);
        for (unsigned g = 0; g < n; ++g) {
            Shaped s;
            s.font = runFont;
            s.glyph = info[g].codepoint;
            s.cluster = info[g].cluster;
            s.advance = pos[g].x_advance / 64.f * scale;
            s.xOffset = pos[g].x_offset / 64.f * scale;
            s.yOffset = pos[g].y_offset / 64.f * scale;
            out.push_back(s);
        }
    }
}

const Font::Glyph& Font::glyph(std::uint32_t index, int px) {
    Impl& m = *impl_;
    // Index 5 at 24 px gives 5 * 65536 + 24 = 327704.
    const std::uint64_t key = (std::uint64_t(index) << 16) | std::uint64_t(px & 0xFFFF);
    auto it = m.glyphs.find(key);
    if (it != m.glyphs.end()) return it->second;
    Glyph g;
    // Failed attempts count too; their invisible entry is cached below, so they are not retried.
    ++rasterised_;
    FT_Face f = m.face;
    bool loaded = false;
    if (m.colorBitmap) {
        loaded = FT_Select_Size(f, 0) == 0 && FT_Load_Glyph(f, index, FT_LOAD_COLOR) == 0;
    } else {
        // Light hinting: snaps vertical metrics for crisp strokes without distorting CJK shapes.
        loaded = FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(px)) == 0 &&
                 FT_Load_Glyph(f, index, FT_LOAD_TARGET_LIGHT) == 0 &&
                 FT_Render_Glyph(f->glyph, FT_RENDER_MODE_LIGHT) == 0;
    }
    if (loaded) {
        const FT_Bitmap& bm = f->glyph->bitmap;
        std::vector<std::uint8_t> rgba;
        int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        float left = float(f->glyph->bitmap_left), top = float(f->glyph->bitmap_top);
        if (bm.pixel_mode == FT_PIXEL_MODE_BGRA && w > 0 && h > 0) {
            const float scale = float(px) / m.strikePpem;
            // At least one pixel each way, so a tiny request still yields a picture and no
            // division by zero in the scaler.
            const int dw = std::max(1, int(std::lround(w * scale))), dh = std::max(1, int(std::lround(h * scale)));
            rgba = scaleColorBitmap(bm, dw, dh);
            left *= scale;
            top *= scale;
            w = dw;
            h = dh;
            g.colored = true;
        } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && w > 0 && h > 0) {
            // White with coverage as alpha: the vertex colour tints it.
            rgba.resize(static_cast<std::size_t>(w) * h * 4, 255);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] = bm.buffer[y * bm.pitch + x];
        }
        if (!rgba.empty()) {
            // When the atlas has no slot to give, the glyph remains invisible but is cached all
            // the same.
            if (auto slot = atlas_.insert(w, h, rgba.data(), w * 4)) {
                const float ps = float(atlas_.pageSize());
                g.visible = true;
                g.left = left;
                g.top = top;
                g.width = float(w);
                g.height = float(h);
                g.page = slot->page;
                // On a 1024 page, x = 256 and w = 32 give u from 0.25 to 0.28125.
                g.uvMin = {slot->x / ps, slot->y / ps};
                g.uvMax = {(slot->x + w) / ps, (slot->y + h) / ps};
            }
        }
    }
    return m.glyphs.emplace(key, g).first->second;
}

} // namespace lt
