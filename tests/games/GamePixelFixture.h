#pragma once
// A game scene fixture drawn by the GL renderer into a 1080 x 2340 target: draw() reads the picture back
// (and, with LT_SHOT_DIR set, writes it there as <prefix>_<name>.png to look at), pixel() reads one point.
#include "engine/assets/Image.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/games/GameSceneFixture.h"

#include <cstdlib>

namespace lt::test {

template <class SceneFixture>
class GamePixelFixture : public SceneFixture {
protected:
    explicit GamePixelFixture(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        SceneFixture::SetUp();
        GlTestContext& gl = GlTestContext::get();
        ASSERT_TRUE(gl.window) << gl.error;
        shotTarget = gl.renderer->createRenderTarget(1080, 2340);
        this->pass = &installSceneRenderer(this->h.engine(), *gl.renderer);
        this->pass->setTarget(shotTarget);
    }
    void TearDown() override {
        if (GlTestContext::get().renderer) GlTestContext::get().renderer->setTarget(nullptr);
        SceneFixture::TearDown();
    }
    Image draw(const std::string& shot) {
        this->h.step();
        GlTestContext::get().renderer->setTarget(shotTarget.get());
        Image img = GlTestContext::get().renderer->readPixels();
        if (const char* dirName = std::getenv("LT_SHOT_DIR"); dirName && *dirName)
            savePng(img, std::string(dirName) + "/" + prefix_ + "_" + shot + ".png");
        return img;
    }
    /// The pixel under a world point as the main camera sees it.
    Pixel pixel(const Image& img, Vec3 world) {
        const Vec2 s = this->screenOf(world);
        return pixelAt(img, int(s.x), int(s.y));
    }
    /// The pixel under a point of the reference canvas (origin top-left).
    static Pixel canvasPixel(const Image& img, float x, float yFromTop) {
        return pixelAt(img, int(x), int(2340.f - yFromTop));
    }

    RenderTargetPtr shotTarget;

private:
    std::string prefix_;
};

} // namespace lt::test
