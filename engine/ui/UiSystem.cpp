/*
 * Keeps the list of canvases and runs the interface from it: events are processed at frame start,
 * layout runs before rendering, and drawing and hit testing then walk the same object trees using
 * the rectangles that layout stored. Both of these walks visit a parent before its children, hand
 * alpha, clip, sorting or blocking down, and put them back for the siblings. Their counters grow
 * in visiting order, which is how the graphic drawn last becomes the one hit first.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipper.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace lt {
namespace {

// Target pixels of a world point seen through a view.
Vec2 toPixels(const Mat4& vp, const PixelRect& viewport, Vec3 w) {
    // Divides by w and maps -1..1 onto the viewport: x = 0 in a viewport 800 wide starting at 100
    // gives 100 + 0.5 * 800 = 500. A w close to zero skips the division, which would blow up.
    const Vec4 c = vp * Vec4(w, 1.f);
    const float iw = std::fabs(c.w) > 1e-12f ? 1.f / c.w : 1.f;
    return {float(viewport.x) + (c.x * iw + 1) * 0.5f * float(viewport.width),
            float(viewport.y) + (c.y * iw + 1) * 0.5f * float(viewport.height)};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    // Rectangles that do not meet give a size of 0, not a negative one: spans 0..10 and 20..30
    // yield x0 = 20, x1 = 10 and width 0.
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Bounds of a rectangle's corners mapped by `map`, rounded outwards to whole pixels.
template <class Map>
PixelRect pixelBounds(const RectTransform& rt, Map map) {
    const Rect r = rt.laidOutRect();
    const Transform& t = rt.transform();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    // All four corners are needed, since under rotation or perspective any of them can be the
    // extreme one.
    for (Vec2 c : {r.min(), Vec2(r.x + r.width, r.y), r.max(), Vec2(r.x, r.y + r.height)}) {
        const Vec2 p = map(t.transformPoint({c, 0}));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // The small tolerance keeps rounding noise from adding a pixel: 99.9995..200.0004 becomes
    // 100..200 instead of 99..201.
    const int ix0 = int(std::floor(x0 + 1e-3f)), iy0 = int(std::floor(y0 + 1e-3f));
    return {ix0, iy0, int(std::ceil(x1 - 1e-3f)) - ix0, int(std::ceil(y1 - 1e-3f)) - iy0};
}

// Accepts null, so callers can pass a node's part straight from its lookup.
bool enabledPart(UiBehaviour* b) { return b && b->alive() && b->isActiveAndEnabled(); }

} // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(std::make_unique<EventSystem>(*this)) {}
UiSystem::~UiSystem() = default;

void UiSystem::addCanvas(Canvas* c) {
    // A canvas already in the list is ignored; a second entry would have it laid out and drawn
    // twice.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::removeCanvas(Canvas* c) { std::erase(canvases_, c); }

const std::vector<Canvas*>& UiSystem::rootCanvases() {
    // The list is a member refilled on each call, so the returned reference changes with the next
    // call. Code looping over it must not cause another call.
    roots_.clear();
    for (Canvas* c : canvases_)
        if (c->alive() && c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c);
    // Back to front: layer first, then order, so layer 0 order 5 comes before layer 1 order 0. The
    // stable sort leaves ties in the order the canvases were added.
    std::stable_sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
    return roots_;
}

void UiSystem::layout() {
    const Vec2 screen(float(engine_.screen().width), float(engine_.screen().height));
    for (Canvas* c : rootCanvases()) {
        // A root has no parent rectangle to derive its own from, so it is placed before the
        // rectangle is read and handed to the children.
        c->place(screen);
        RectTransform* rt = c->rectTransform();
        if (!rt) continue;
        const Rect r = rt->laidOutRect();
        if (LayoutGroup* g = rt->layoutGroup(); enabledPart(g)) g->arrange(*rt, r);
        bool interactable = true;
        if (CanvasGroup* cg = rt->canvasGroup(); enabledPart(cg)) interactable = cg->interactable;
        if (Selectable* s = rt->selectable(); enabledPart(s)) s->refreshLook(interactable);
        for (std::size_t i = 0; i < c->object().childCount(); ++i)
            layoutNode(*c->object().child(i), r, interactable);
    }
}

void UiSystem::layoutNode(SceneObject& obj, const Rect& parentRect, bool interactable) {
    if (!obj.activeInHierarchy()) return;
    auto* rt = obj.getComponent<RectTransform>();
    // An object without a RectTransform hands its children this default rectangle, not the one it
    // received, while the interactable flag passes through unchanged.
    Rect r{};
    if (rt) {
        r = rt->apply(parentRect);
        // A fitter measures content against the rectangle it has, then resizes it.
        if (ContentSizeFitter* f = rt->sizeFitter(); enabledPart(f)) {
            f->fit(*rt, parentRect);
            // Applied again because the size may have changed; the layout group and the children
            // below must work from the new rectangle.
            r = rt->apply(parentRect);
        }
        if (LayoutGroup* g = rt->layoutGroup(); enabledPart(g)) g->arrange(*rt, r);
        // A group that ignores its parents starts from true, but its own flag still counts. Under
        // a forbidding parent, an interactable group gives true when it ignores parents and false
        // otherwise.
        if (CanvasGroup* cg = rt->canvasGroup(); enabledPart(cg))
            interactable = (cg->ignoreParentGroups ? true : interactable) && cg->interactable;
        if (Selectable* s = rt->selectable(); enabledPart(s)) s->refreshLook(interactable);
    }
    for (std::size_t i = 0; i < obj.childCount(); ++i) layoutNode(*obj.child(i), r, interactable);
}

void UiSystem::drawCanvas(Canvas& canvas, const CanvasView& view) {
    UiDrawContext ctx;
    ctx.list = view.list;
    ctx.viewProjection = view.viewProjection;
    ctx.targetSize = view.targetSize;
    ctx.viewport = view.viewport;
    ctx.sortingLayer = canvas.sortingLayer;
    ctx.sortingOrder = canvas.sortingOrder;
    ctx.depthKey = view.depthKey;
    ctx.now = engine_.time().unscaledNow;
    // Text rasterises at the pixels one canvas unit covers in the target.
    const float screenH = float(std::max(engine_.screen().height, 1));
    SceneCamera* cam = canvas.renderCamera();
    const float viewH = cam ? float(std::max(cam->pixelRect().height, 1)) : screenH;
    // With scale factor 2, a screen 1080 high and a target 540 high, this gives 2 * 540 / 1080 = 1
    // pixel per unit. A camera canvas divides by its camera's pixel height instead of the
    // screen's.
    ctx.pixelsPerUnit = canvas.scaleFactor() * float(view.viewport.empty() ? view.targetSize.y : view.viewport.height) / viewH;
    ctx.referencePixelsPerUnit = canvas.referencePixelsPerUnit();
    drawNode(canvas.object(), ctx, view);
}

void UiSystem::drawNode(SceneObject& obj, UiDrawContext& ctx, const CanvasView& view) {
    if (!obj.activeInHierarchy()) return;
    // Saved for the restore at the end. drawOrder is not among them, because it has to keep
    // counting across siblings.
    const float alpha = ctx.alpha;
    const bool clipped = ctx.clipped;
    const PixelRect clip = ctx.clip;
    const int order = ctx.sortingOrder, layer = ctx.sortingLayer;
    if (auto* rt = obj.getComponent<RectTransform>()) {
        // Alphas multiply down the tree: a group at 0.5 inside another at 0.5 gives 0.25, or 0.5
        // when it ignores its parents.
        if (CanvasGroup* cg = rt->canvasGroup(); enabledPart(cg))
            ctx.alpha = (cg->ignoreParentGroups ? 1.f : ctx.alpha) * cg->alpha;
        // Done before the graphic is submitted, so the nested canvas's own graphic gets the new
        // sorting along with its children.
        if (Canvas* nested = rt->canvas(); nested && nested->overrideSorting && enabledPart(nested)) {
            ctx.sortingOrder = nested->sortingOrder;
            ctx.sortingLayer = nested->sortingLayer;
        }
        Clipper* clipper = rt->clipper();
        const bool clips = enabledPart(clipper);
        Graphic* g = rt->graphic();
        // A mask with showMaskGraphic off leaves its graphic undrawn but still clips the children.
        const auto* mask = clips ? dynamic_cast<Mask*>(clipper) : nullptr;
        if (enabledPart(g) && !(mask && !mask->showMaskGraphic)) {
            g->submit(ctx);
            ++ctx.drawOrder;
        }
        // The clip is narrowed only after the submit above, so the node's own graphic is cut by
        // its ancestors' clips alone. Intersecting means a nested clipper can shrink the area but
        // never widen it.
        if (clips) {
            const PixelRect vp = view.viewport.empty() ? PixelRect{0, 0, view.targetSize.x, view.targetSize.y} : view.viewport;
            const PixelRect r = pixelBounds(*rt, [&](Vec3 w) { return toPixels(view.viewProjection, vp, w); });
            ctx.clip = ctx.clipped ? intersect(ctx.clip, r) : r;
            ctx.clipped = true;
        }
    }
    // The draw list is told only about changes, so nodes without a clipper add no clip commands.
    if (ctx.clipped != clipped || !(ctx.clip == clip)) {
        if (ctx.clipped) ctx.list->setClip(ctx.clip);
        else ctx.list->clearClip();
    }
    for (std::size_t i = 0; i < obj.childCount(); ++i) drawNode(*obj.child(i), ctx, view);
    // Each child has restored ctx by now, so this repeats the test above with the same outcome. It
    // must run before ctx is reset below, or the change would go unnoticed and the clip would stay
    // on for the siblings.
    if (ctx.clipped != clipped || !(ctx.clip == clip)) {
        if (clipped) ctx.list->setClip(clip);
        else ctx.list->clearClip();
    }
    ctx.alpha = alpha;
    ctx.clipped = clipped;
    ctx.clip = clip;
    ctx.sortingOrder = order;
    ctx.sortingLayer = layer;
}

// What the hit-test walk carries. Canvas, screen point, ray, rank and output stay fixed for one
// canvas; blocking, clip and sorting are inherited downwards; depth alone also flows back up.
struct UiSystem::RayState {
    Canvas* canvas = nullptr;
    Vec2 screen{0};
    Ray ray;
    bool clipped = false;
    PixelRect clip;
    bool blocks = true;
    int depth = 0;
    int sortingOrder = 0, sortingLayer = 0, rank = 0;
    std::vector<RaycastResult>* out = nullptr;
};

void UiSystem::rayNode(SceneObject& obj, RayState& st) {
    if (!obj.activeInHierarchy()) return;
    const RayState saved = st;
    if (auto* rt = obj.getComponent<RectTransform>()) {
        if (CanvasGroup* cg = rt->canvasGroup(); enabledPart(cg))
            st.blocks = (cg->ignoreParentGroups ? true : st.blocks) && cg->blocksRaycasts;
        if (Canvas* nested = rt->canvas(); nested && nested->overrideSorting && enabledPart(nested)) {
            st.sortingOrder = nested->sortingOrder;
            st.sortingLayer = nested->sortingLayer;
        }
        Clipper* clipper = rt->clipper();
        if (enabledPart(clipper)) {
            // Measured in screen pixels through the canvas, to match st.screen; drawNode measures
            // in target pixels instead.
            const PixelRect r = pixelBounds(*rt, [&](Vec3 w) { return st.canvas->worldToScreen(w); });
            st.clip = st.clipped ? intersect(st.clip, r) : r;
            st.clipped = true;
        }
        Graphic* g = rt->graphic();
        // The edges count as inside. The node's own clipper is already included, so it limits hits
        // on its own graphic too.
        const bool inClip = !st.clipped || (st.screen.x >= float(st.clip.x) && st.screen.y >= float(st.clip.y) &&
                                            st.screen.x <= float(st.clip.x + st.clip.width) &&
                                            st.screen.y <= float(st.clip.y + st.clip.height));
        if (enabledPart(g)) {
            Vec3 hit;
            if (g->raycastTarget && st.blocks && inClip && g->hitTest(st.ray, hit)) {
                RaycastResult r;
                r.object = &obj;
                r.graphic = g;
                r.canvas = st.canvas;
                r.screenPosition = st.screen;
                r.worldPosition = hit;
                r.sortingLayer = st.sortingLayer;
                r.sortingOrder = st.sortingOrder;
                r.depth = st.depth;
                r.rank = st.rank;
                st.out->push_back(r);
            }
            // Counts an enabled graphic even when it was not hit, so depth reflects its place in
            // the tree and not the number of hits.
            ++st.depth;
        }
    }
    const int depth = st.depth;
    for (std::size_t i = 0; i < obj.childCount(); ++i) rayNode(*obj.child(i), st);
    const int after = st.depth;
    // Siblings get the inherited state back, but depth keeps the highest count reached. A parent
    // at 0 with children at 1 and 2 is followed by a sibling at 3, which therefore lies above that
    // whole subtree.
    st = saved;
    st.depth = std::max(depth, after);
}

void UiSystem::raycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    for (Canvas* c : rootCanvases()) {
        RayState st;
        st.canvas = c;
        st.screen = screen;
        st.ray = c->screenRay(screen);
        st.sortingOrder = c->sortingOrder;
        st.sortingLayer = c->sortingLayer;
        // Without a camera the rank is 0. A camera of depth 1.5 gives 24 - 1048576 = -1048552, so
        // camera canvases stay below overlays while depth * 16 is under 1048576.
        SceneCamera* cam = c->renderCamera();
        // Overlays draw over every camera; camera canvases follow their camera's depth.
        st.rank = cam ? int(std::lround(cam->depth * 16)) - (1 << 20) : 0;
        st.out = &out;
        // A point outside the camera's part of the screen cannot hit its canvas, so the walk is
        // skipped.
        if (cam) {
            const PixelRect pr = cam->pixelRect();
            if (screen.x < float(pr.x) || screen.y < float(pr.y) || screen.x > float(pr.x + pr.width) ||
                screen.y > float(pr.y + pr.height))
                continue;
        }
        rayNode(c->object(), st);
    }
    // The reverse of the drawing order, so the first result is the topmost one.
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.rank != b.rank) return a.rank > b.rank;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
}

bool UiSystem::screenPointToLocal(const RectTransform& rt, Vec2 screen, Vec2& local) {
    Canvas* canvas = nullptr;
    // The loop runs on to the root without stopping, so the outermost active canvas wins over a
    // nested one. With none, the screen point itself serves as a world position looked at along z.
    for (SceneObject* o = &rt.object(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>(); c && c->isActiveAndEnabled()) canvas = c;
    const Ray ray = canvas ? canvas->screenRay(screen) : Ray{{screen.x, screen.y, -1e5f}, {0, 0, 1}};
    const Mat4 inv = glm::inverse(rt.transform().localToWorld());
    const Vec3 o = Vec3(inv * Vec4(ray.origin, 1.f));
    const Vec3 d = Vec3(inv * Vec4(ray.direction, 0.f));
    // In local space the rectangle lies in the plane z = 0. A ray parallel to it never meets it,
    // and `local` is then left unchanged.
    if (std::fabs(d.z) < 1e-9f) return false;
    // With o.z = -10 and d.z = 2 the step is 5 directions along the ray. It may be negative, so a
    // plane behind the origin still yields a point.
    const Vec3 p = o + d * (-o.z / d.z);
    local = {p.x, p.y};
    return true;
}

std::size_t UiSystem::recordForCamera(SceneCamera& cam, const Camera& m, DrawList& list, const RenderView& view,
                                      IVec2 targetSize) {
    std::size_t n = 0;
    const Vec3 fwd = m.forward();
    for (Canvas* c : rootCanvases()) {
        if (c->renderCamera() != &cam || !cam.seesLayer(c->object().layer())) continue;
        CanvasView cv;
        cv.list = &list;
        cv.viewProjection = view.viewProjection;
        cv.viewport = view.viewport;
        cv.targetSize = targetSize;
        // The depth is the distance along the camera's forward axis, not the straight-line
        // distance to the canvas.
        cv.depthKey = sceneDepthKey(glm::dot(c->transform().position() - m.position, fwd), m.farClip);
        drawCanvas(*c, cv);
        list.clearClip();
        ++n;
    }
    return n;
}

std::size_t UiSystem::recordOverlay(DrawList& list, IVec2 targetSize) {
    // Overlay canvases live in screen pixels; the view maps them onto the target whatever its size.
    const float w = float(std::max(engine_.screen().width, 1)), h = float(std::max(engine_.screen().height, 1));
    RenderView overlay;
    // One world unit equals one screen pixel here: on a screen 1920 wide, x = 960 lands in the
    // middle of the target.
    overlay.viewProjection = glm::ortho(0.f, w, 0.f, h, -1e5f, 1e5f);
    overlay.clearDepth = true;
    bool added = false;
    std::size_t n = 0;
    for (Canvas* c : rootCanvases()) {
        if (!c->drawsAsOverlay()) continue;
        // The view is added with the first overlay canvas, so without one the list stays untouched
        // and the result is 0.
        if (!added) {
            list.addView(overlay);
            added = true;
        }
        CanvasView cv;
        cv.list = &list;
        cv.viewProjection = overlay.viewProjection;
        cv.targetSize = targetSize;
        drawCanvas(*c, cv);
        list.clearClip();
        ++n;
    }
    return n;
}

EventSystem& installUi(Engine& engine) {
    // A repeated call returns the existing event system; going on would register the phase
    // callbacks twice.
    if (auto* ui = engine.service<UiSystem>()) return ui->events();
    UiSystem& ui = engine.ownService(std::make_shared<UiSystem>(engine));
    engine.setService<EventSystem>(&ui.events());
    engine.setService<ScreenLayer>(&ui);
    // Widgets enabled before the system existed.
    for (Canvas* c : engine.findObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled()) ui.addCanvas(c);
    // Events run before this frame's layout, so hit tests here use the rectangles of the previous
    // pass. Both callbacks hold a reference to the system, which must live as long as they can be
    // called.
    engine.onPhase(Phase::FrameStart, 0, [&ui](Engine&) { ui.events().process(); });
    engine.onPhase(Phase::PreRender, 0, [&ui](Engine&) { ui.layout(); });
    return ui.events();
}

} // namespace lt
