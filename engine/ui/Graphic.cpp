/*
 * Draws a graphic in two cached stages: populate() makes a mesh in the rectangle's local units,
 * then rebuildWorld() transforms and tints it into the copy handed to the draw list. submit()
 * drives both and redoes a stage only when the inputs it remembered differ. Fades are a separate
 * tint between two colours, so a running fade repeats just the second stage. hitTest() ignores the
 * mesh and works on the laid-out rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/MeshModifier.h"

#include <algorithm>
#include <cmath>

namespace lt {

// Only raises the graphic's dirty count; the rebuild itself waits for the next submit(). An object
// without a Graphic is left alone.
void BaseMeshEffect::refresh() {
    if (auto* g = object().getComponent<Graphic>()) g->setVerticesDirty();
}

void Graphic::describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::currentTint(Nanos now) const {
    // A zero duration gives the end colour at once and avoids the division below. Half a second
    // into a 2 second fade k is 0.25; past the end it stays at 1, so a finished fade needs no
    // cleanup.
    if (fadeDuration_ <= 0) return fadeTo_;
    const float k = std::clamp(float(nanosToSeconds(now - fadeStart_)) / fadeDuration_, 0.f, 1.f);
    return lerp(fadeFrom_, fadeTo_, k);
}

void Graphic::crossFadeColor(Color target, float duration) {
    const Nanos now = engine().time().unscaledNow;
    // Read the tint before overwriting the fields it is computed from, so a fade begun halfway
    // through another continues from the present colour.
    fadeFrom_ = currentTint(now);
    fadeTo_ = target;
    fadeStart_ = now;
    fadeDuration_ = std::max(duration, 0.f);
}

void Graphic::crossFadeAlpha(float alpha, float duration) {
    // Red, green and blue are held at their present values, so an alpha fade stops a colour fade
    // still in progress.
    Color target = currentTint(engine().time().unscaledNow);
    target.a = alpha;
    crossFadeColor(target, duration);
}

void Graphic::populate(std::vector<MeshPart>& parts, std::size_t& used, const Rect& rect, const GraphicEnv& env) {
    // Entry 0 is kept and cleared rather than recreated. The live count is `used`, not
    // parts.size(), so spare entries can stay for later builds.
    if (parts.empty()) parts.emplace_back();
    parts[0].texture = mainTexture();
    parts[0].local.clear();
    populateMesh(parts[0].local, rect, env);
    used = 1;
}

void Graphic::submit(UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->laidOutRect();
    // Called on its own line because it also updates its snapshot: inside the || chain it could be
    // skipped, and the same change would force a second rebuild later.
    const bool changed = stateChanged();
    if (changed || !localBuilt_ || dirty_ != builtDirty_ || !(r == builtRect_) || ctx.pixelsPerUnit != builtPpu_ ||
        ctx.referencePixelsPerUnit != builtRefPpu_) {
        GraphicEnv env{ctx.pixelsPerUnit, ctx.referencePixelsPerUnit};
        usedParts_ = 0;
        populate(parts_, usedParts_, r, env);
        // Effects see the finished local mesh; they are few, so look them up only when rebuilding.
        for (std::size_t i = 0; i < object().componentCount(); ++i) {
            Component* c = object().componentAt(i);
            if (auto* m = dynamic_cast<IMeshModifier*>(c); m && c->alive() && c->isActiveAndEnabled())
                for (std::size_t p = 0; p < usedParts_; ++p) m->modifyMesh(parts_[p].local, *this);
        }
        materials_.resize(usedParts_);
        for (std::size_t p = 0; p < usedParts_; ++p) {
            Material& mat = materials_[p];
            // Start from a fresh copy at each rebuild, so modifier changes neither pile up nor
            // reach the shared material.
            mat = material ? *material : Material{};
            mat.texture = parts_[p].texture;
            for (std::size_t i = 0; i < object().componentCount(); ++i) {
                Component* c = object().componentAt(i);
                if (auto* m = dynamic_cast<IMeshModifier*>(c); m && c->alive() && c->isActiveAndEnabled())
                    m->modifyMaterial(mat, *this);
            }
        }
        builtRect_ = r;
        builtPpu_ = ctx.pixelsPerUnit;
        builtRefPpu_ = ctx.referencePixelsPerUnit;
        builtDirty_ = dirty_;
        localBuilt_ = true;
        builtRevision_ = ~0ull; // world copy must follow
    }
    Color tint = currentTint(ctx.now);
    // Group alpha is folded in before the comparison below, so a change in a canvas group above
    // re-tints the vertices too.
    tint.a *= ctx.alpha;
    const unsigned long long rev = transform().revision();
    if (rev != builtRevision_ || !(tint == builtTint_)) {
        rebuildWorld(transform().localToWorld(), tint);
        builtRevision_ = rev;
        builtTint_ = tint;
    }
    if (tint.a <= 0) return; // invisible, but it still took part in layout and hit tests
    if (ctx.clipped) {
        // Skip what lies wholly outside the clip; the scissor cuts the rest.
        const Vec4 a = ctx.viewProjection * Vec4(worldBounds_.x, worldBounds_.y, 0, 1);
        const Vec4 b = ctx.viewProjection * Vec4(worldBounds_.x + worldBounds_.width,
                                                 worldBounds_.y + worldBounds_.height, 0, 1);
        // With a corner level with or behind the eye the divide gives no usable position, so the
        // test is skipped and the mesh is drawn.
        if (a.w > 0 && b.w > 0) {
            const PixelRect vp = ctx.viewport.empty() ? PixelRect{0, 0, ctx.targetSize.x, ctx.targetSize.y} : ctx.viewport;
            // Maps -1..1 onto the viewport in pixels: with vp.x 100 and width 800, an ndc of 0
            // gives 500.
            auto px = [&](float ndc, bool y) {
                return y ? float(vp.y) + (ndc + 1) * 0.5f * float(vp.height) : float(vp.x) + (ndc + 1) * 0.5f * float(vp.width);
            };
            const float x0 = px(std::min(a.x / a.w, b.x / b.w), false), x1 = px(std::max(a.x / a.w, b.x / b.w), false);
            const float y0 = px(std::min(a.y / a.w, b.y / b.w), true), y1 = px(std::max(a.y / a.w, b.y / b.w), true);
            if (x1 < float(ctx.clip.x) || x0 > float(ctx.clip.x + ctx.clip.width) || y1 < float(ctx.clip.y) ||
                y0 > float(ctx.clip.y + ctx.clip.height))
                return;
        }
    }
    const SortKey key{ctx.sortingLayer, ctx.sortingOrder, ctx.depthKey + ctx.drawOrder};
    for (std::size_t p = 0; p < usedParts_; ++p) ctx.list->addMesh(materials_[p], key, parts_[p].world);
}

void Graphic::rebuildWorld(const Mat4& m, Color tint) {
    const bool tinted = !(tint == Color::white());
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (std::size_t p = 0; p < usedParts_; ++p) {
        MeshPart& part = parts_[p];
        part.world.vertices.resize(part.local.vertices.size());
        part.world.indices.assign(part.local.indices.begin(), part.local.indices.end());
        for (std::size_t i = 0; i < part.local.vertices.size(); ++i) {
            const Vertex& s = part.local.vertices[i];
            Vertex& d = part.world.vertices[i];
            d = s;
            d.position = Vec3(m * Vec4(s.position, 1.f));
            if (tinted) {
                // Adding 0.5 rounds to nearest: 255 at 0.5 is 127.5 and becomes 128. The clamp
                // keeps tints outside 0..1 from overflowing the byte.
                auto mul = [](std::uint8_t v, float k) {
                    return static_cast<std::uint8_t>(std::clamp(float(v) * k + 0.5f, 0.f, 255.f));
                };
                d.color = {mul(s.color.r, tint.r), mul(s.color.g, tint.g), mul(s.color.b, tint.b), mul(s.color.a, tint.a)};
            }
            x0 = std::min(x0, d.position.x);
            y0 = std::min(y0, d.position.y);
            x1 = std::max(x1, d.position.x);
            y1 = std::max(y1, d.position.y);
        }
    }
    // Without vertices x1 is still minus infinity, and the bounds become the default rectangle.
    worldBounds_ = x1 >= x0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

bool Graphic::hitTest(const Ray& ray, Vec3& worldHit) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    // In local space the picture lies in the plane z = 0. The origin takes w = 1 and the direction
    // w = 0, so translation moves only the origin.
    const Mat4 inv = glm::inverse(transform().localToWorld());
    const Vec3 o = Vec3(inv * Vec4(ray.origin, 1.f));
    const Vec3 d = Vec3(inv * Vec4(ray.direction, 0.f));
    if (std::fabs(d.z) < 1e-9f) return false; // the ray runs along the picture's plane
    // Solves o.z + t * d.z = 0: an o.z of -10 and a d.z of 2 give t = 5. A negative t means the
    // plane is behind the ray's origin.
    const float t = -o.z / d.z;
    if (t < 0) return false;
    const Vec3 local = o + d * t;
    if (!rt->laidOutRect().contains({local.x, local.y})) return false;
    worldHit = ray.at(glm::length(Vec3(transform().localToWorld() * Vec4(local, 1.f)) - ray.origin));
    return true;
}

} // namespace lt
