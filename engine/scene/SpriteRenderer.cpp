/*
 * Turns a sprite and its settings into a world-space mesh, cached in two stages. prepare()
 * rebuilds the local mesh and material when a snapshot of the inputs differs from the last one,
 * and transforms that mesh to world space when the transform's revision moves. The render pass
 * calls it before reading the mesh, material and corners, and bounds() calls it for itself.
 */
#include "engine/scene/SpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace lt {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color);
    t.field("flipX", &SpriteRenderer::flipX).field("flipY", &SpriteRenderer::flipY);
    t.field("sortingLayer", &SpriteRenderer::sortingLayer).field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.field("drawMode", &SpriteRenderer::drawMode).field("size", &SpriteRenderer::size);
}

void SpriteRenderer::onEnable() {
    if (auto* r = engine().service<SceneRenderer>()) r->addSprite(this);
}
void SpriteRenderer::onDisable() {
    if (auto* r = engine().service<SceneRenderer>()) r->removeSprite(this);
}

bool SpriteRenderer::prepare() {
    // Every input of the local mesh and material belongs in this snapshot, or changing it would
    // leave the old picture in the cache. The sorting fields are left out because the render pass
    // reads them directly for each draw.
    State s;
    s.sprite = sprite.get();
    if (sprite) {
        s.spriteRect = sprite->rect;
        s.border = sprite->border;
        s.pivot = sprite->pivot;
        s.ppu = sprite->pixelsPerUnit;
        if (sprite->texture) s.textureVersion = sprite->texture->version();
    }
    s.color = color;
    s.flipX = flipX;
    s.flipY = flipY;
    s.drawMode = drawMode;
    s.size = size;
    s.material = material.get();
    const bool changed = !built_ || !(s == state_);
    if (changed) {
        state_ = s;
        built_ = true;
        local_.clear();
        if (sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
            // A 200 x 100 pixel sprite at 100 pixels per unit is 2 x 1 world units; with its pivot
            // at (0.5, 0.5) the local rectangle starts at (-1, -0.5), which puts the pivot on the
            // object's origin. A ppu of zero or less falls back to 100.
            const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
            const Vec2 natural = sprite->rect.size() / ppu;
            const Vec2 sz = drawMode == SpriteDrawMode::Simple ? natural : size;
            localRect_ = {-sprite->pivot.x * sz.x, -sprite->pivot.y * sz.y, sz.x, sz.y};
            SpriteShape shape;
            shape.sprite = sprite.get();
            shape.rect = localRect_;
            shape.color = color;
            shape.type = drawMode == SpriteDrawMode::Sliced ? ImageType::Sliced
                         : drawMode == SpriteDrawMode::Tiled ? ImageType::Tiled
                                                             : ImageType::Simple;
            shape.pixelScale = 1 / ppu;
            // Flipping mirrors the picture about the pivot.
            const Mat4 flip = glm::scale(Mat4(1.f), Vec3(flipX ? -1.f : 1.f, flipY ? -1.f : 1.f, 1.f));
            appendSprite(local_, shape, flip);
        }
        material_ = material ? *material : Material{};
        material_.texture = sprite ? sprite->texture : nullptr;
        // Invalidates the world mesh, so that a rebuilt local mesh is transformed below even if
        // the object has not moved.
        revision_ = ~0ull;
    }
    if (local_.empty()) return false;
    const unsigned long long rev = transform().revision();
    if (rev != revision_) {
        const Mat4& m = transform().localToWorld();
        world_.vertices.resize(local_.vertices.size());
        world_.indices.assign(local_.indices.begin(), local_.indices.end());
        for (std::size_t i = 0; i < local_.vertices.size(); ++i) {
            world_.vertices[i] = local_.vertices[i];
            world_.vertices[i].position = Vec3(m * Vec4(local_.vertices[i].position, 1.f));
        }
        // The corners need the same flip as the mesh, or culling would test a mirrored area
        // whenever the pivot is off centre.
        const Rect& r = localRect_;
        const float fx = flipX ? -1.f : 1.f, fy = flipY ? -1.f : 1.f;
        const Vec2 pts[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
        for (int i = 0; i < 4; ++i) corners_[i] = Vec3(m * Vec4(pts[i].x * fx, pts[i].y * fy, 0, 1));
        revision_ = rev;
    }
    return true;
}

Rect SpriteRenderer::bounds() {
    if (!prepare()) return {};
    // Starts from an inverted infinite box that the first corner replaces. Taking minimum and
    // maximum over all corners keeps the result right for rotated and flipped sprites, at the
    // price of a looser box under rotation.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vec3& c : corners_) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace lt
