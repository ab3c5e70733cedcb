#pragma once
// A headless engine with the interface installed and one overlay canvas of 1080 x 2340 units on a
// 1080 x 2340 screen (scale 1: screen pixels are canvas units), plus helpers to make widgets.
#include "engine/render/NullRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace lt::test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        registerUiTypes(engine());
        events = &installUi(engine());
        scene = &installSceneRenderer(engine(), renderer);
        canvasObject = engine().createObject("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
        scaler = canvasObject->addComponent<CanvasScaler>();
    }
    Engine& engine() { return h.engine(); }

    /// A child with a rectangle: anchors at the parent's centre unless given, pivot in the middle.
    SceneObject* rect(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size, Vec2 anchorMin = {0.5f, 0.5f},
                      Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        SceneObject* o = engine().createObject(name, parent ? parent : canvasObject);
        RectTransform& rt = rectTransformOf(*o);
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return o;
    }
    /// A child with a plain-colour image.
    UiImage* panel(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size, Color c = Color::white()) {
        auto* img = rect(name, parent, pos, size)->addComponent<UiImage>();
        img->color = c;
        return img;
    }
    /// Screen point of a canvas position measured from the canvas centre (scale 1 on the default screen).
    static Vec2 at(Vec2 fromCentre) { return Vec2(540, 1170) + fromCentre; }

    NullRenderer renderer{{1080, 2340}}; // the harness's screen; outlives the engine that draws with it
    Harness h;
    EventSystem* events = nullptr;
    SceneRenderer* scene = nullptr;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

} // namespace lt::test
