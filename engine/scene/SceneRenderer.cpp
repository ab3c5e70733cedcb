/*
 * Draws a frame of the scene by letting each enabled camera record sprites, then other
 * renderables, then its canvases into a draw list. Cameras with a target texture are recorded and
 * drawn one by one first; the rest share one list that ends with the overlay canvases. Components
 * register themselves as plain pointers that the pass does not own, so they have to be removed
 * before they are destroyed.
 */
#include "engine/scene/SceneRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace lt {

// Maps distance to 12 bits above 20 zero bits, reversed so that far things sort first. With
// farClip 1000, distance 250 gives t = 0.25 and 0.75 * 4095 = 3071 before the shift; distance 0
// gives 4095, and anything at or past the far plane gives 0. The lower bound on farClip prevents a
// division by zero.
std::uint32_t sceneDepthKey(float distance, float farClip) {
    const float t = std::clamp(distance / std::max(farClip, 1e-3f), 0.f, 1.f);
    return static_cast<std::uint32_t>((1 - t) * 4095.f) << 20;
}

namespace {

// True when all four corners lie beyond one side of the view.
bool outside(const Mat4& vp, const Vec3* corners) {
    // Counted per side, because corners beyond different sides prove nothing: a sprite larger than
    // the view can have every corner outside and still cover it.
    int left = 0, right = 0, below = 0, above = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec4 c = vp * Vec4(corners[i], 1.f);
        if (c.w <= 0) return false; // behind a perspective camera: leave it to the clipper
        left += c.x < -c.w;
        right += c.x > c.w;
        below += c.y < -c.w;
        above += c.y > c.w;
    }
    return left == 4 || right == 4 || below == 4 || above == 4;
}

} // namespace

SceneRenderer::SceneRenderer(Engine& engine, Renderer& renderer) : engine_(engine), renderer_(renderer) {}

void SceneRenderer::addCamera(SceneCamera* c) {
    // Adding twice must not draw twice. The list also keeps registration order, which decides
    // between cameras of equal depth.
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void SceneRenderer::removeCamera(SceneCamera* c) { std::erase(cameras_, c); }
void SceneRenderer::addSprite(SpriteRenderer* s) {
    if (std::find(sprites_.begin(), sprites_.end(), s) == sprites_.end()) sprites_.push_back(s);
}
void SceneRenderer::removeSprite(SpriteRenderer* s) { std::erase(sprites_, s); }
void SceneRenderer::addRenderable(WorldRenderable* r) {
    if (std::find(renderables_.begin(), renderables_.end(), r) == renderables_.end()) renderables_.push_back(r);
}
void SceneRenderer::removeRenderable(WorldRenderable* r) { std::erase(renderables_, r); }

SortKey WorldDrawContext::sortKey(int sortingLayer, int sortingOrder, Vec3 worldPosition) const {
    return SortKey{sortingLayer, sortingOrder, sceneDepthKey(glm::dot(worldPosition - math.position, math.forward()), math.farClip)};
}

void SceneRenderer::sortCameras() {
    // Works on a copy so that cameras_ keeps its registration order; the stable sort then
    // preserves that order among equal depths.
    sorted_.assign(cameras_.begin(), cameras_.end());
    std::erase_if(sorted_, [](SceneCamera* c) { return !c->alive() || !c->isActiveAndEnabled(); });
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const SceneCamera* a, const SceneCamera* b) { return a->depth < b->depth; });
}

void SceneRenderer::drawCamera(SceneCamera& cam, DrawList& list, IVec2 targetSize) {
    const Camera m = cam.math();
    RenderView view = m.renderView(targetSize);
    if (cam.clearFlags == CameraClearFlags::SolidColor) view.clearColor = cam.backgroundColor;
    // DepthOnly clears depth without setting a clear colour here, so a later camera can draw over
    // an earlier one's picture.
    view.clearDepth = cam.clearFlags != CameraClearFlags::Nothing;
    list.addView(view);
    const Vec3 fwd = m.forward();
    for (SpriteRenderer* s : sprites_) {
        if (!s->alive() || !s->isActiveAndEnabled() || !cam.seesLayer(s->object().layer())) continue;
        // Has to run before corners(), drawMaterial() and worldMesh() are read, since it refreshes
        // all three; a sprite with nothing to draw counts neither as drawn nor as culled.
        if (!s->prepare()) continue;
        if (outside(view.viewProjection, s->corners())) {
            ++stats_.spritesCulled;
            continue;
        }
        const float d = glm::dot(s->transform().position() - m.position, fwd);
        list.addMesh(s->drawMaterial(), SortKey{s->sortingLayer, s->sortingOrder, sceneDepthKey(d, m.farClip)}, s->worldMesh());
        ++stats_.spritesDrawn;
    }
    if (!renderables_.empty()) {
        const WorldDrawContext ctx{list, cam, m, view, targetSize, renderer_};
        // By index: a renderable may not add or remove renderables while recording, but this stays safe
        // against the vector growing all the same.
        for (std::size_t i = 0; i < renderables_.size(); ++i)
            if (renderables_[i]->recordWorld(ctx)) ++stats_.worldRecorded;
    }
    if (ScreenLayer* layer = engine_.service<ScreenLayer>()) stats_.canvases += layer->recordForCamera(cam, m, list, view, targetSize);
}

void SceneRenderer::render() {
    stats_ = {};
    renderer_.beginFrame();
    sortCameras();
    // Cameras that draw into textures go first so that this frame's pictures show them.
    for (SceneCamera* cam : sorted_) {
        RenderTarget* t = cam->targetTexture.get();
        if (!t) continue;
        // One list serves all texture cameras in turn, so each must be finished and drawn before
        // the next clears it and changes the target.
        offscreen_.clear();
        renderer_.setTarget(t);
        drawCamera(*cam, offscreen_, {t->width(), t->height()});
        offscreen_.finish();
        renderer_.draw(offscreen_);
    }
    // Set again after the texture cameras, which leave the renderer pointing at their own target;
    // the size read below depends on it.
    renderer_.setTarget(target_.get());
    renderer_.clear(backgroundColor);
    const IVec2 size = renderer_.targetSize();
    list_.clear();
    for (SceneCamera* cam : sorted_)
        if (!cam->targetTexture) drawCamera(*cam, list_, size);
    if (ScreenLayer* layer = engine_.service<ScreenLayer>()) stats_.canvases += layer->recordOverlay(list_, size);
    list_.finish();
    renderer_.draw(list_);
    if (presentAfterDraw) renderer_.present();
}

SceneRenderer& installSceneRenderer(Engine& engine, Renderer& renderer) {
    if (auto* r = engine.service<SceneRenderer>()) return *r;
    SceneRenderer& r = engine.ownService(std::make_shared<SceneRenderer>(engine, renderer));
    // Components enabled earlier found no service to register with, so they are collected here.
    // Disabled ones are skipped and register when they are enabled.
    for (SceneCamera* c : engine.findObjectsOfType<SceneCamera>())
        if (c->isActiveAndEnabled()) r.addCamera(c);
    for (SpriteRenderer* s : engine.findObjectsOfType<SpriteRenderer>())
        if (s->isActiveAndEnabled()) r.addSprite(s);
    for (Component* c : engine.findObjectsOfType<Component>())
        if (auto* w = dynamic_cast<WorldRenderable*>(c); w && c->isActiveAndEnabled()) r.addRenderable(w);
    // The callback holds a reference, so it relies on the engine keeping the service alive for as
    // long as the phase can run.
    engine.onPhase(Phase::Render, 0, [&r](Engine&) { r.render(); });
    return r;
}

} // namespace lt
