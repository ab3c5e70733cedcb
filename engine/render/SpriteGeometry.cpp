/*
 * Turns a sprite shape into coloured, textured triangles appended to a MeshBuilder. appendSprite
 * finds the sprite's uv rectangle, packs output, transform, colour and depth into an Emitter, and
 * passes it to one helper per image type; helpers fall back to a single quad when their special
 * case does not apply. Positions grow upwards while v grows downwards, so each helper pairs the
 * bottom edge with uvMax.y. Nothing is kept between calls.
 */
#include "engine/render/SpriteGeometry.h"

#include <SDL_log.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lt {
namespace {

// Above this many tiles a tiled image is drawn with larger tiles: a mistyped size must not make a
// million quads.
constexpr int kMaxTiles = 4096;

// Borrows the mesh and the matrix, so it must not outlive the appendSprite call that builds it.
struct Emitter {
    MeshBuilder& out;
    const Mat4& m;
    Rgba8 color;
    float z;
    Vertex v(float x, float y, Vec2 uv) const {
        Vertex r;
        // Drops w without dividing, which suits affine transforms only.
        r.position = Vec3(m * Vec4(x, y, z, 1.f));
        r.uv = uv;
        r.color = color;
        return r;
    }
    // Axis-aligned quad from (x0,y0) to (x1,y1); uv0 belongs to the bottom-left corner, uv1 to the top-right.
    void quad(float x0, float y0, float x1, float y1, Vec2 uv0, Vec2 uv1) const {
        // Lets callers pass collapsed cells freely: a sliced sprite with no left border simply
        // loses that column.
        if (x1 <= x0 || y1 <= y0) return;
        out.quad(v(x0, y0, uv0), v(x1, y0, {uv1.x, uv0.y}), v(x1, y1, uv1), v(x0, y1, {uv0.x, uv1.y}));
    }
};

void simple(const Emitter& e, const Rect& r, Vec2 uvMin, Vec2 uvMax) {
    e.quad(r.x, r.y, r.x + r.width, r.y + r.height, {uvMin.x, uvMax.y}, {uvMax.x, uvMin.y});
}

// Cuts the rectangle into a 3x3 grid whose corners keep their size while the edges and centre
// stretch. With a left border of 10 and pixelScale 2, the left column is 20 units wide but still
// samples 10 texels.
void sliced(const Emitter& e, const SpriteShape& s, Vec2 uvMin, Vec2 uvMax) {
    const Sprite& sp = *s.sprite;
    const Rect& r = s.rect;
    float l = sp.border.x * s.pixelScale, b = sp.border.y * s.pixelScale;
    float rr = sp.border.z * s.pixelScale, t = sp.border.w * s.pixelScale;
    // A rectangle smaller than its borders shrinks the borders in proportion rather than overlapping them.
    if (l + rr > r.width && l + rr > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        const float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height && b + t > 0) {
        const float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    const float du = (uvMax.x - uvMin.x) / std::max(sp.rect.width, 1e-6f);
    const float dv = (uvMax.y - uvMin.y) / std::max(sp.rect.height, 1e-6f);
    // Uses the unscaled border, so shrunken corners still show their whole artwork, squeezed.
    const float us[4] = {uvMin.x, uvMin.x + sp.border.x * du, uvMax.x - sp.border.z * du, uvMax.x};
    // ys run bottom to top, texture rows top to bottom.
    const float vs[4] = {uvMax.y, uvMax.y - sp.border.y * dv, uvMin.y + sp.border.w * dv, uvMin.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !s.fillCenter) continue;
            e.quad(xs[i], ys[j], xs[i + 1], ys[j + 1], {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        }
}

void tiled(const Emitter& e, const SpriteShape& s, Vec2 uvMin, Vec2 uvMax) {
    const Rect& r = s.rect;
    float tw = s.sprite->rect.width * s.pixelScale;
    float th = s.sprite->rect.height * s.pixelScale;
    // A tile without size would never advance the loops below.
    if (tw <= 0 || th <= 0) return simple(e, r, uvMin, uvMax);
    const Texture* tex = s.sprite->texture.get();
    // The sampler wraps at the texture's edges, not the sprite's, so a sprite cut from a larger
    // texture must be tiled with separate quads.
    const bool wholeTexture = tex && s.sprite->rect == Rect{0, 0, float(tex->width()), float(tex->height())};
    if (wholeTexture && tex->wrap == WrapMode::Repeat) {
        // One quad; the sampler repeats. Tiles start at the bottom-left corner.
        const float nu = r.width / tw, nv = r.height / th;
        // A width of 250 with tiles of 100 gives nu = 2.5; v runs down from 1 and may go negative,
        // which repeat wrapping accepts.
        e.quad(r.x, r.y, r.x + r.width, r.y + r.height, {0.f, 1.f}, {nu, 1.f - nv});
        return;
    }
    const double tiles = std::ceil(r.width / tw) * std::ceil(r.height / th);
    if (tiles > kMaxTiles) {
        // Scaling both sides by k divides the count by about k squared, hence the root: 16384
        // tiles give k = 2.
        const float k = static_cast<float>(std::sqrt(tiles / kMaxTiles));
        SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "tiled image needs %.0f tiles; drawing tiles %.1fx larger", tiles, k);
        tw *= k;
        th *= k;
    }
    // The small slack keeps accumulated rounding from adding a sliver of a tile at the far edge.
    for (float y = r.y; y < r.y + r.height - 1e-4f; y += th) {
        const float y1 = std::min(y + th, r.y + r.height);
        const float fy = (y1 - y) / th; // part of the tile shown, from its bottom
        for (float x = r.x; x < r.x + r.width - 1e-4f; x += tw) {
            const float x1 = std::min(x + tw, r.x + r.width);
            const float fx = (x1 - x) / tw;
            // Crops a partial tile instead of squeezing it: the last 50 units of a 100-unit tile
            // show its left half.
            e.quad(x, y, x1, y1, {uvMin.x, uvMax.y},
                   {uvMin.x + (uvMax.x - uvMin.x) * fx, uvMax.y - (uvMax.y - uvMin.y) * fy});
        }
    }
}

// Sector of the unit square seen from `c`, from angle a0 over `sweep` radians (negative = clockwise),
// as a fan around c. Works in the rectangle's normalised space, so angles follow the picture's shape.
void sector(const Emitter& e, const Rect& r, Vec2 uvMin, Vec2 uvMax, Vec2 c, float a0, float sweep) {
    // Finds where a ray from c leaves the unit square, taking the nearest edge ahead. Near-zero
    // components are ignored because cos(pi/2) is not exactly 0 in floats; from a centre on the
    // left edge, such noise could give t = 0 and collapse the point onto c.
    auto hit = [&](float a) {
        const Vec2 d(std::cos(a), std::sin(a));
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
        return c + d * t;
    };
    const float twoPi = 2 * std::numbers::pi_v<float>;
    const float span = std::fabs(sweep);
    struct Corner {
        float rel;
        Vec2 p;
    };
    Corner corners[4];
    int n = 0;
    for (Vec2 p : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        const Vec2 d = p - c;
        // A corner that is itself the centre has no direction.
        if (glm::length(d) < 1e-6f) continue;
        // Measures the corner's angle along the sweep, wrapped to 0..2pi. Clockwise from -pi/2
        // around the middle, corner (0,0) lies at -3pi/4, so rel is pi/4.
        float rel = std::atan2(d.y, d.x) - a0;
        if (sweep < 0) rel = -rel;
        rel = std::fmod(rel, twoPi);
        if (rel < 0) rel += twoPi;
        // Corners on the start or end ray are left out, since hit() already supplies those points.
        if (rel > 1e-5f && rel < span - 1e-5f) corners[n++] = {rel, p};
    }
    // The fan needs its rim in sweep order, or its triangles would overlap.
    for (int i = 1; i < n; ++i) // at most four: insertion sort
        for (int j = i; j > 0 && corners[j].rel < corners[j - 1].rel; --j) std::swap(corners[j], corners[j - 1]);

    auto vert = [&](Vec2 p) {
        const Vec2 uv(uvMin.x + (uvMax.x - uvMin.x) * p.x, uvMax.y - (uvMax.y - uvMin.y) * p.y);
        return e.v(r.x + p.x * r.width, r.y + p.y * r.height, uv);
    };
    // The mesh may already hold other geometry, so indices are offset by what is there.
    const auto base = static_cast<std::uint32_t>(e.out.vertices.size());
    e.out.vertices.push_back(vert(c));
    e.out.vertices.push_back(vert(hit(a0)));
    for (int i = 0; i < n; ++i) e.out.vertices.push_back(vert(corners[i].p));
    e.out.vertices.push_back(vert(hit(a0 + sweep)));
    const auto count = static_cast<std::uint32_t>(e.out.vertices.size()) - base;
    for (std::uint32_t i = 1; i + 1 < count; ++i) e.out.indices.insert(e.out.indices.end(), {base, base + i, base + i + 1});
}

void filled(const Emitter& e, const SpriteShape& s, Vec2 uvMin, Vec2 uvMax) {
    const float amount = std::clamp(s.fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    const Rect& r = s.rect;
    const float pi = std::numbers::pi_v<float>;
    // The second modulo brings negative origins into range: -1 becomes 3.
    const int o = ((s.fillOrigin % 4) + 4) % 4;
    switch (s.fillMethod) {
    case FillMethod::Horizontal: {
        // Position and uv shrink together, so the picture is revealed rather than squashed.
        const float w = r.width * amount, du = (uvMax.x - uvMin.x) * amount;
        if (o % 2 == 0) e.quad(r.x, r.y, r.x + w, r.y + r.height, {uvMin.x, uvMax.y}, {uvMin.x + du, uvMin.y});
        else e.quad(r.x + r.width - w, r.y, r.x + r.width, r.y + r.height, {uvMax.x - du, uvMax.y}, {uvMax.x, uvMin.y});
        return;
    }
    case FillMethod::Vertical: {
        const float h = r.height * amount, dv = (uvMax.y - uvMin.y) * amount;
        if (o % 2 == 0) e.quad(r.x, r.y, r.x + r.width, r.y + h, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y - dv});
        else e.quad(r.x, r.y + r.height - h, r.x + r.width, r.y + r.height, {uvMin.x, uvMin.y + dv}, {uvMax.x, uvMin.y});
        return;
    }
    default:
        break;
    }
    // A full fill needs no fan; one quad covers it.
    if (amount >= 1) return simple(e, r, uvMin, uvMax);
    const float cw = s.fillClockwise ? -1.f : 1.f;
    if (s.fillMethod == FillMethod::Radial360) {
        // Start on the ray from the centre towards the origin's edge.
        const float starts[4] = {-pi / 2, pi, pi / 2, 0};
        return sector(e, r, uvMin, uvMax, {0.5f, 0.5f}, starts[o], cw * 2 * pi * amount);
    }
    if (s.fillMethod == FillMethod::Radial180) {
        const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float inward[4] = {pi / 2, 0, -pi / 2, pi}; // direction into the picture
        // Origin 0 clockwise gives pi/2 + pi/2 = pi: the sweep starts at the left and passes over
        // the top.
        const float a0 = inward[o] - cw * pi / 2;         // the edge on the far side of the sweep
        return sector(e, r, uvMin, uvMax, centres[o], a0, cw * pi * amount);
    }
    const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float inward[4] = {pi / 4, -pi / 4, -3 * pi / 4, 3 * pi / 4};
    // Origin 0 clockwise starts at pi/2, up the left edge; at amount 0.5 it has turned to pi/4,
    // the opposite corner.
    const float a0 = inward[o] - cw * pi / 4;
    sector(e, r, uvMin, uvMax, corners[o], a0, cw * pi / 2 * amount);
}

} // namespace

// Yields the whole 0..1 range without a usable texture, so untextured shapes still work. A sprite
// at x 64, 32 wide, in a 128-wide texture spans u 0.5 to 0.75.
void spriteUvRect(const Sprite* sprite, Vec2& uvMin, Vec2& uvMax) {
    uvMin = {0, 0};
    uvMax = {1, 1};
    if (!sprite || !sprite->texture || sprite->texture->width() <= 0 || sprite->texture->height() <= 0) return;
    const float w = float(sprite->texture->width()), h = float(sprite->texture->height());
    uvMin = {sprite->rect.x / w, sprite->rect.y / h};
    uvMax = {(sprite->rect.x + sprite->rect.width) / w, (sprite->rect.y + sprite->rect.height) / h};
}

// Appends without clearing, so several sprites can share one mesh. Only the sliced and tiled
// helpers dereference the sprite, hence their null checks here.
void appendSprite(MeshBuilder& out, const SpriteShape& shape, const Mat4& transform) {
    if (shape.rect.width <= 0 || shape.rect.height <= 0) return;
    Vec2 uvMin, uvMax;
    spriteUvRect(shape.sprite, uvMin, uvMax);
    const Emitter e{out, transform, Rgba8::from(shape.color), shape.z};
    const bool hasSprite = shape.sprite != nullptr;
    switch (shape.type) {
    case ImageType::Simple:
        return simple(e, shape.rect, uvMin, uvMax);
    case ImageType::Sliced:
        if (hasSprite && shape.sprite->hasBorder()) return sliced(e, shape, uvMin, uvMax);
        return simple(e, shape.rect, uvMin, uvMax);
    case ImageType::Tiled:
        if (hasSprite) return tiled(e, shape, uvMin, uvMax);
        return simple(e, shape.rect, uvMin, uvMax);
    case ImageType::Filled:
        return filled(e, shape, uvMin, uvMax);
    }
}

} // namespace lt
