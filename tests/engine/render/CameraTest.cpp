#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace lt {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Camera, OrthographicSizeIsHalfTheHeightAndMapsToPixels) {
    Camera cam; // at (0, 0, -10) looking along +z
    cam.orthographicSize = 5;
    const IVec2 screen{1080, 2340};
    // The top edge of the screen is 5 units above the camera, the right edge 5 * aspect to its right.
    expectNear(cam.worldToScreen({0, 5, 0}, screen), {540, 2340, 10});
    expectNear(cam.worldToScreen({5.f * 1080 / 2340, 0, 0}, screen), {1080, 1170, 10});
    expectNear(cam.worldToScreen({0, -5, 3}, screen), {540, 0, 13});
}

TEST(Camera, ScreenAndWorldRoundTripForBothProjectionsAndViewports) {
    struct Case {
        bool ortho;
        Rect viewport;
        Vec3 position;
        Quat rotation;
    };
    const Case cases[] = {
        {true, {0, 0, 1, 1}, {0, 0, -10}, Quat(1, 0, 0, 0)},
        {true, {0.5f, 0.25f, 0.5f, 0.5f}, {3, -2, -10}, glm::angleAxis(0.3f, Vec3(0, 0, 1))},
        {false, {0, 0, 1, 1}, {0, 2, -8}, glm::angleAxis(0.4f, Vec3(1, 0, 0))},
        {false, {0.1f, 0.1f, 0.6f, 0.8f}, {1, 1, 1}, glm::angleAxis(-0.7f, glm::normalize(Vec3(0, 1, 0.2f)))},
    };
    const IVec2 screen{450, 975};
    for (const Case& c : cases) {
        Camera cam;
        cam.orthographic = c.ortho;
        cam.viewportRect = c.viewport;
        cam.position = c.position;
        cam.rotation = c.rotation;
        for (const Vec3 s : {Vec3(100, 200, 5), Vec3(300, 700, 20), Vec3(260, 300, 1)}) {
            const Vec3 world = cam.screenToWorld(s, screen);
            expectNear(cam.worldToScreen(world, screen), s);
            // z is the distance along the camera's forward axis.
            EXPECT_NEAR(glm::dot(world - cam.position, cam.forward()), s.z, 1e-3f);
        }
        // A point's ray passes through the world point seen at that pixel.
        const Vec2 pixel{222, 555};
        const Ray ray = cam.screenPointToRay(pixel, screen);
        const Vec3 far = cam.screenToWorld({pixel, 50}, screen);
        const Vec3 toFar = far - ray.origin;
        EXPECT_NEAR(glm::length(glm::cross(glm::normalize(toFar), ray.direction)), 0, 1e-4f);
        EXPECT_GT(glm::dot(toFar, ray.direction), 0);
    }
}

TEST(Camera, PixelRectFollowsTheNormalisedViewport) {
    Camera cam;
    cam.viewportRect = {0.25f, 0.5f, 0.5f, 0.75f}; // reaches past the top: clipped
    const PixelRect r = cam.pixelRect({1000, 2000});
    EXPECT_EQ(r, (PixelRect{250, 1000, 500, 1000}));
    EXPECT_FLOAT_EQ(cam.aspect({1000, 2000}), 0.5f);
    // The centre of the viewport is the camera's axis.
    expectNear(cam.worldToScreen({0, 0, 0}, {1000, 2000}), {500, 1500, 10});
}

} // namespace
} // namespace lt
