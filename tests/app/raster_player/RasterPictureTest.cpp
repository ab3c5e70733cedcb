// What the RasterTest scene draws, through the GL renderer on Mesa's offscreen driver: stripes travel at
// twice the grating speed in their direction, rotating pictures turn, picture switches change the picture,
// and the course's own interface stays in front of the grating. Set LT_RASTER_SHOTS to a folder to keep
// the pictures.
#include "tests/app/raster_player/RasterPlayerFixture.h"

#include "engine/assets/Image.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneRenderer.h"

#include <array>
#include <cstdlib>

namespace {

struct Gl {
    std::unique_ptr<lt::Window> window;
    std::unique_ptr<lt::GlRenderer> renderer;
    std::string error;
    static Gl& get() {
        static Gl g = [] {
            Gl r;
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            unsetenv("DISPLAY");
            lt::WindowConfig cfg;
            cfg.width = 64;
            cfg.height = 64;
            cfg.hidden = true;
            cfg.vsync = false;
            r.window = lt::Window::create(cfg, &r.error);
            if (r.window) r.renderer = std::make_unique<lt::GlRenderer>(*r.window);
            return r;
        }();
        return g;
    }
};

using Px = std::array<int, 3>;

// Half the reference resolution: one pixel is two canvas units.
constexpr int kWidth = 540;
constexpr int kHeight = 1170;

class RasterPictureTest : public RasterPlayerTest {
protected:
    void SetUp() override {
        RasterPlayerTest::SetUp();
        Gl& gl = Gl::get();
        ASSERT_TRUE(gl.window) << gl.error;
        MakeApp();
        engine().screen().width = kWidth;
        engine().screen().height = kHeight;
        target = gl.renderer->createRenderTarget(kWidth, kHeight);
        lt::SceneRenderer& scene = lt::installSceneRenderer(engine(), *gl.renderer);
        scene.setTarget(target);
        scene.backgroundColor = lt::Color::hex(0xFFF6E5);
    }
    void TearDown() override {
        if (Gl::get().renderer) Gl::get().renderer->setTarget(nullptr);
        RasterPlayerTest::TearDown();
    }
    lt::Image draw(const std::string& shot) {
        engine().stepFrames(1);
        Gl::get().renderer->setTarget(target.get());
        lt::Image img = Gl::get().renderer->readPixels();
        if (const char* dir = std::getenv("LT_RASTER_SHOTS")) {
            std::filesystem::create_directories(dir);
            lt::savePng(img, (std::filesystem::path(dir) / (shot + ".png")).string());
        }
        return img;
    }
    // (x, y) from the top-left, as in a screenshot.
    static Px at(const lt::Image& img, int x, int y) {
        const std::uint8_t* p = img.at(x, y);
        return {p[0], p[1], p[2]};
    }
    static bool near(Px a, Px b, int tol = 40) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tol) return false;
        return true;
    }
    // Share of the pixels of row y (between x0 and x1) that equal the pixel `shift` to their left in `before`.
    static double matchShifted(const lt::Image& before, const lt::Image& after, int y, int shift, int x0, int x1) {
        int same = 0;
        for (int x = x0; x < x1; ++x) same += near(at(before, x - shift, y), at(after, x, y), 24);
        return double(same) / (x1 - x0);
    }
    static int count(const lt::Image& img, Px colour, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y += 3)
            for (int x = 0; x < img.width; x += 3) n += near(at(img, x, y), colour);
        return n;
    }
    lt::RenderTargetPtr target;
};

const Px kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255}, kBand{0x4A * 88 / 100, 0, 0};

TEST_F(RasterPictureTest, StripesTravelRightAtTwiceTheSpeed) {
    CachePictures(PicturesOf({{"", "coarse_stripe_redandblue", SportsType::Right, 200, 0}}));
    OpenScene("超粗红蓝条纹光栅向右运动中");
    const lt::Image before = draw("slide_right_0s");
    EXPECT_GT(count(before, kRed, 400, 1100), 1000);
    EXPECT_GT(count(before, kBlue, 400, 1100), 1000);
    engine().stepFrames(14); // with the frame draw() runs: 0.25 s, 2 x 200 x 0.25 = 100 units = 50 pixels
    const lt::Image after = draw("slide_right_0.25s");
    EXPECT_GT(matchShifted(before, after, 800, 50, 60, 500), 0.95);
    EXPECT_LT(matchShifted(before, after, 800, 0, 60, 500), 0.7);
    // The course's title band is drawn over the grating.
    const Px band = at(after, kWidth / 2, 100);
    EXPECT_FALSE(near(band, kRed) || near(band, kBlue)) << band[0] << "," << band[1] << "," << band[2];
}

TEST_F(RasterPictureTest, RotatingAndSwitchingGratingsChangeThePicture) {
    struct Row {
        std::string cnName;
        OldRaster raster;
        double seconds; // long enough for a visible change
        Px colourA, colourB;
    };
    const std::vector<Row> rows = {
        {"超细黑白风车光栅顺时针旋转慢", {"", "minuteness_windmill_blackandwhite", SportsType::Clockwise, 30, 0}, 1.0,
         kBlack, kWhite},
        {"旋转切换黑白风车光栅顺时针旋转慢", {"", "rotationswitch_windmill_blackandwhite", SportsType::Clockwise, 30, 0},
         10.5, kBlack, kWhite},
        {"简单黑白棋盘格图片切换光栅慢", {"", "pictureswitch_easy_checkerboard_blackandwhite", SportsType::ImageSwitching, 1, 0},
         1.2, kBlack, kWhite},
        {"普通光球红底白蓝球颜色闪烁光栅慢",
         {"", "pictureswitch_general_outerglowball_redandwhiteandblue", SportsType::ColorFlashing, 1, 0}, 1.2, kRed,
         kWhite},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cnName);
        CachePictures(PicturesOf({row.raster}));
        OpenScene(row.cnName);
        const std::string name = "shot" + std::to_string(index++);
        const lt::Image before = draw(name + "_a");
        EXPECT_GT(count(before, row.colourA, 400, 1100), 500);
        EXPECT_GT(count(before, row.colourB, 400, 1100), 500);
        engine().advance(row.seconds);
        const lt::Image after = draw(name + "_b");
        int changed = 0, total = 0;
        for (int y = 300; y < 1100; y += 7)
            for (int x = 0; x < kWidth; x += 7, ++total) changed += !near(at(before, x, y), at(after, x, y), 24);
        EXPECT_GT(double(changed) / total, 0.05);
    }
}

} // namespace
