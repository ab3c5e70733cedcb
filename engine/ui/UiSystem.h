#pragma once
// The interface system of an engine: the canvases, the layout pass (PreRender), the canvas draw walk the
// scene render pass calls, hit tests, and the fonts texts draw with. installUi() creates it together
// with the EventSystem.
#include "engine/core/Engine.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFonts.h"

#include <memory>
#include <vector>

namespace lt {

class Canvas;
class EventSystem;

class UiSystem final : public ScreenLayer {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Engine& engine() { return engine_; }
    UiFonts& fonts() { return fonts_; }
    EventSystem& events() { return *events_; }

    void addCanvas(Canvas* c);
    void removeCanvas(Canvas* c);
    /// Enabled root canvases in drawing order: by (sortingLayer, sortingOrder), then by when they were
    /// enabled.
    const std::vector<Canvas*>& rootCanvases();

    /// Places every root canvas for the screen and lays out its tree: size fitters, rectangles (written
    /// to local positions), layout groups, selectable looks.
    void layout();

    /// Where a canvas is being drawn: the draw list (view already current), its view's matrix and pixels.
    struct CanvasView {
        DrawList* list = nullptr;
        Mat4 viewProjection{1.f};
        PixelRect viewport;
        IVec2 targetSize{0};
        std::uint32_t depthKey = 0;
    };
    /// Records a canvas tree's graphics in hierarchy order.
    void drawCanvas(Canvas& canvas, const CanvasView& view);
    /// The scene render pass's canvases: those in front of a camera, then the overlays.
    std::size_t recordForCamera(SceneCamera& cam, const Camera& math, DrawList& list, const RenderView& view,
                                IVec2 targetSize) override;
    std::size_t recordOverlay(DrawList& list, IVec2 targetSize) override;

    /// Every raycast-target graphic under `screen`, topmost first.
    void raycastAll(Vec2 screen, std::vector<RaycastResult>& out);
    /// The point under `screen` in `rt`'s local space (on its plane); false when the ray misses it.
    bool screenPointToLocal(const RectTransform& rt, Vec2 screen, Vec2& local);

private:
    void layoutNode(SceneObject& obj, const Rect& parentRect, bool interactable);
    void drawNode(SceneObject& obj, UiDrawContext& ctx, const CanvasView& view);
    struct RayState;
    void rayNode(SceneObject& obj, RayState& st);

    Engine& engine_;
    UiFonts fonts_;
    std::unique_ptr<EventSystem> events_;
    std::vector<Canvas*> canvases_; // every enabled canvas, in enable order
    std::vector<Canvas*> roots_;
    std::vector<RaycastResult> scratch_;
};

/// Installs the interface system and its event system on `engine` (once; later calls return the same).
EventSystem& installUi(Engine& engine);

} // namespace lt
