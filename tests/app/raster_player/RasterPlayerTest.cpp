// The grating player in the RasterTest course scene: which layer each grating sets up, the motion rules
// in virtual time, combination timing, clip speeds, front/back placement and where pictures come from.
#include "tests/app/raster_player/RasterPlayerFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tools/server/testing/ServerProcess.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <optional>

namespace {

constexpr int kNone = -1;

} // namespace

TEST_F(RasterPlayerTest, EachGratingSetsUpItsLayerPicturesScaleAndClip) {
    MakeApp();
    CachePictures(PicturesOf({{"", "minuteness_outerglowball_whiteandredandblue", SportsType::Left, 100, 0}}));
    OpenScene("超细光球白底红蓝球光栅向左运动慢");

    struct Row {
        OldRaster raster;
        int layer;                           // the one layer shown
        std::vector<std::string> pictures;   // sliding: the layer's own image; else children 0, 1, 2
        std::optional<float> scale;          // nullopt: pulsing
        std::string clip;
        lt::Vec3 mirror{1, 1, 1};
    };
    const std::vector<Row> rows = {
        {{"", "minuteness_stripe_blackandwhite", SportsType::Left, 100, 0}, 0, {"stripe_blackandwhite"}, 20.f, ""},
        {{"", "stripe_blackandwhite", SportsType::Up, 200, 0}, 0, {"stripe_blackandwhite"}, 60.f, "", {1, -1, 1}},
        {{"", "crude_oblique_redandblue", SportsType::Down, 100, 0}, 0, {"oblique_redandblue"}, 80.f, ""},
        {{"", "coarse_stripe_redandblue", SportsType::Right, 200, 0}, 0, {"stripe_redandblue"}, 100.f, "", {-1, 1, 1}},
        {{"", "minuteness_windmill_blackandwhite", SportsType::Clockwise, 30, 0}, 1, {"windmill_blackandwhite"}, 20.f,
         "RotationSwitch"},
        {{"", "spiral_blackandwhite", SportsType::InverseTime, 30, 0}, 1, {"spiral_blackandwhite"}, 60.f,
         "RotationSwitch"},
        {{"", "rotationswitch_windmill_blackandwhite", SportsType::Clockwise, 30, 0}, 1,
         {"windmill_blackandwhite", "windmill_blackandwhite_switch"}, 100.f, "PictureSwitchAnimation"},
        {{"", "pictureswitch_easy_checkerboard_blackandwhite", SportsType::ImageSwitching, 1, 0}, 2,
         {"checkerboard_blackandwhite", "checkerboard_blackandwhite_switch"}, 100.f, "PictureSwitchAnimation"},
        // Three colours with overlays from the configuration; a "general" switch pulses instead of a scale.
        {{"", "pictureswitch_general_outerglowball_redandwhiteandblue", SportsType::ColorFlashing, 1, 0}, 2,
         {"outerglowball_redandwhiteandblue", "outerglowball_balls_redandwhiteandblue_1",
          "outerglowball_balls_redandwhiteandblue_2"},
         std::nullopt, "PictureSwitchAnimations"},
        // A kind without motion of its own and without a picture-switch prefix shows nothing.
        {{"", "stripe_blackandwhite", SportsType::FrameAnimation, 1, 0}, kNone, {}, 60.f, ""},
    };
    // The overlay names of outer-glow-ball switches come from the shipped configuration: take them from
    // the catalogue rather than trusting the row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.raster.RasterName + " kind " + std::to_string(int(row.raster.Type)));
        std::vector<std::string> pictures = row.pictures;
        if (row.raster.RasterName.find("outerglowball") != std::string::npos) {
            const RasterPictureName p = RasterAllManager::GetInstance()->ParsePictureName(row.raster);
            ASSERT_EQ(p.OverlayNames.size(), 2u);
            pictures = {p.PictureName, p.OverlayNames[0], p.OverlayNames[1]};
        }
        CachePictures(PicturesOf({row.raster}));
        run().InitSet(&row.raster);
        engine().stepFrames(2);

        for (int i = 0; i < 3; ++i) EXPECT_EQ(layer(i).object().activeSelf(), i == row.layer) << "layer " << i;
        if (row.scale) {
            EXPECT_FLOAT_EQ(tileScale(), *row.scale);
        }
        EXPECT_EQ(run()._isPictureswitch, !row.scale.has_value());
        if (row.layer == kNone) continue;
        if (row.layer == 0) {
            EXPECT_EQ(SpriteOf(layer(0).object()), pictures.at(0));
            const lt::Vec3 s = layer(0).transform().localScale();
            EXPECT_EQ(s.x, row.mirror.x);
            EXPECT_EQ(s.y, row.mirror.y);
            continue;
        }
        for (std::size_t c = 0; c < pictures.size(); ++c) EXPECT_EQ(SpriteOf(picture(row.layer, int(c))), pictures[c]);
        ASSERT_TRUE(run()._switchAnimator);
        EXPECT_EQ(run()._switchAnimator->currentClip(), row.clip);
        EXPECT_EQ(&run()._switchAnimator->object(), &layer(row.layer).object());
        if (row.layer == 1) {
            // A square that covers the 1080 x 2340 canvas at any angle: its side is at least the canvas
            // diagonal (and at most a quarter more).
            const lt::Rect r = layer(1).rect();
            const float diagonal = std::sqrt(1080.f * 1080.f + 2340.f * 2340.f);
            EXPECT_FLOAT_EQ(r.width, r.height);
            EXPECT_GE(r.width, diagonal - 0.01f);
            EXPECT_LE(r.width, diagonal * 1.25f + 0.01f);
        }
    }
}

TEST_F(RasterPlayerTest, SlidingEdgeTravelsTwiceTheSpeedAndReturnsAtThreeCanvasSizes) {
    MakeApp();
    CachePictures(PicturesOf({{"", "stripe_blackandwhite", SportsType::Left, 100, 0}}));
    // A landscape canvas 1920 x 1080 units, so the horizontal and vertical limits differ.
    engine().screen().width = 1920;
    engine().screen().height = 1080;
    OpenScene("超细黑白条纹光栅向左运动慢");
    run().RasterCanvas->referenceResolution = {1920, 1080};

    struct Row {
        SportsType kind;
        int axis;     // 0: x, 1: y
        bool maxEdge; // the right/top edge moves (else the left/bottom one)
        float sign;
        float size;   // W or H
    };
    const Row rows[] = {
        {SportsType::Left, 0, false, -1, 1920},
        {SportsType::Right, 0, true, +1, 1920},
        {SportsType::Up, 1, true, +1, 1080},
        {SportsType::Down, 1, false, -1, 1080},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.kind));
        const OldRaster raster{"", "stripe_blackandwhite", row.kind, 100, 0};
        run().InitSet(&raster);
        auto moving = [&] {
            const lt::Vec2 v = row.maxEdge ? layer(0).offsetMax() : layer(0).offsetMin();
            return row.axis == 0 ? v.x : v.y;
        };
        auto others = [&] {
            const lt::Vec2 lo = layer(0).offsetMin(), hi = layer(0).offsetMax();
            const float all = std::abs(lo.x) + std::abs(lo.y) + std::abs(hi.x) + std::abs(hi.y);
            return all - std::abs(moving());
        };
        engine().stepFrames(60); // one second: 2 x 100 units
        EXPECT_NEAR(moving(), row.sign * 200, 0.5f);
        EXPECT_FLOAT_EQ(others(), 0);
        // 3 x size is reached after 3 x size / 200 seconds; one frame later the layer is back at zero.
        const int framesToLimit = int(std::lround(3 * row.size / 200 * 60));
        engine().stepFrames(framesToLimit - 60 - 2);
        EXPECT_GT(std::abs(moving()), 3 * row.size - 20);
        engine().stepFrames(4);
        EXPECT_LT(std::abs(moving()), 10.f);
        EXPECT_FLOAT_EQ(others(), 0);
    }
}

TEST_F(RasterPlayerTest, RotationTurnsBySpeedDegreesPerSecond) {
    MakeApp();
    CachePictures(PicturesOf({{"", "minuteness_windmill_blackandwhite", SportsType::Clockwise, 30, 0}}));
    OpenScene("超细黑白风车光栅顺时针旋转慢");
    // The first grating starts with the scene, before the canvas is laid out: still a square that covers
    // the whole 1080 x 2340 canvas at any angle.
    const lt::Rect square = layer(1).rect();
    const float diagonal = std::sqrt(1080.f * 1080.f + 2340.f * 2340.f);
    EXPECT_FLOAT_EQ(square.width, square.height);
    EXPECT_GE(square.width, diagonal - 0.01f);
    EXPECT_LE(square.width, diagonal * 1.25f + 0.01f);
    for (auto [kind, expected] : {std::pair{SportsType::Clockwise, -45.f}, std::pair{SportsType::InverseTime, 45.f}}) {
        layer(1).transform().setLocalEulerAngles({0, 0, 0});
        const OldRaster raster{"", "minuteness_windmill_blackandwhite", kind, 30, 0};
        run().InitSet(&raster);
        engine().stepFrames(90); // 1.5 s at 30 degrees per second
        float z = layer(1).transform().localEulerAngles().z;
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, expected, 0.6f) << int(kind);
        EXPECT_FALSE(layer(0).object().activeSelf());
    }
}

TEST_F(RasterPlayerTest, CombinationShowsItsStepsInTurnForTheirTimers) {
    MakeApp();
    const std::vector<OldRaster> steps = raster_test::TimedSteps();
    CachePictures(PicturesOf(steps));
    OpenScene(raster_test::kTimedCombination);
    ASSERT_TRUE(manager()._isTypeRunOrder);

    auto shown = [&]() -> int {
        for (int i = 0; i < 3; ++i)
            if (layer(i).object().activeSelf()) {
                EXPECT_EQ(run()._textureName, steps[std::size_t(i)].RasterName);
                return i; // step i uses layer i
            }
        return kNone;
    };
    // Every start index must be reachable, and from each the steps follow in order, each for its timer.
    std::set<int> starts;
    for (std::uint32_t seed = 1; seed < 200 && starts.size() < 3; ++seed) {
        manager().SeedRandom(seed);
        manager().InitRaster();
        const int start = manager()._rasterOrderindex;
        if (!starts.insert(start).second) continue;
        SCOPED_TRACE("start " + std::to_string(start));
        EXPECT_FLOAT_EQ(manager().TypeRunOrderTime, steps[std::size_t(start)].Timer);
        engine().stepFrames(1);
        int current = start;
        double intoStep = 0; // seconds of the current step already played
        for (int turn = 0; turn < 4; ++turn) {
            const double timer = steps[std::size_t(current)].Timer;
            engine().advance(timer - intoStep - 0.5);
            EXPECT_EQ(shown(), current) << "0.5 s before the end of step " << current;
            engine().advance(1.0);
            current = (current + 1) % 3;
            EXPECT_EQ(shown(), current) << "0.5 s into step " << current;
            EXPECT_EQ(manager()._rasterOrderindex, current);
            intoStep = 0.5;
        }
    }
    EXPECT_EQ(starts.size(), 3u);
}

TEST_F(RasterPlayerTest, SwitchClipSpeedFollowsGratingSpeed) {
    MakeApp();
    const OldRaster base{"", "pictureswitch_easy_checkerboard_blackandwhite", SportsType::ImageSwitching, 1, 0};
    CachePictures(PicturesOf({base}));
    OpenScene("简单黑白棋盘格图片切换光栅慢");
    // The overlay (child 1) appears one clip second after the start.
    for (auto [speed, animatorSpeed] : {std::pair{100.f, 0.1f}, std::pair{250.f, 1.f}, std::pair{3.f, 3.f},
                                        std::pair{400.f, 2.f}, std::pair{1000.f, 0.1f}}) {
        SCOPED_TRACE(speed);
        OldRaster raster = base;
        raster.Speed = speed;
        run().InitSet(&raster);
        engine().stepFrames(1);
        ASSERT_TRUE(run()._switchAnimator);
        EXPECT_FLOAT_EQ(run()._switchAnimator->speed, animatorSpeed);
        const double overlayAt = 1.0 / animatorSpeed;
        engine().advance(overlayAt * 0.9);
        EXPECT_FALSE(picture(2, 1).activeSelf());
        engine().advance(overlayAt * 0.2);
        EXPECT_TRUE(picture(2, 1).activeSelf());
        EXPECT_TRUE(picture(2, 0).activeSelf());
    }
}

TEST_F(RasterPlayerTest, PictureSwitchTileScalePulsesOnTheGameClock) {
    MakeApp();
    const OldRaster general{"", "pictureswitch_general_outerglowball_redandwhiteandblue", SportsType::ColorFlashing, 1, 0};
    const OldRaster different{"", "pictureswitch_different_ring_blackandwhite", SportsType::ImageSwitching, 1, 0};
    CachePictures(PicturesOf({general, different}));
    OpenScene("普通光球红底白蓝球颜色闪烁光栅慢");
    // At speed 10 the scale runs 20 -> 170 -> 20 over 30 s of game time, at speed 20 over 15 s.
    struct Sample {
        double time;
        float scale;
    };
    auto check = [&](const std::vector<Sample>& samples) {
        for (const Sample& s : samples) {
            engine().advance(s.time - engine().time().time());
            EXPECT_NEAR(tileScale(), s.scale, 0.2f) << "t = " << s.time;
        }
    };
    run().InitSet(&general);
    check({{7.5, 95}, {15, 170}, {22.5, 95}, {30, 20}, {45, 170}});
    run().InitSet(&different);
    check({{52.5, 170}, {56.25, 95}, {60, 20}});
    // Pulsing stops with the next grating that does not pulse.
    const OldRaster easy{"", "pictureswitch_easy_checkerboard_blackandwhite", SportsType::ImageSwitching, 1, 0};
    CachePictures(PicturesOf({easy}));
    run().InitSet(&easy);
    engine().advance(3);
    EXPECT_FLOAT_EQ(tileScale(), 100);
}

TEST_F(RasterPlayerTest, LocationInFrontThenBehindRestoresOrderAndOpacity) {
    MakeApp();
    CachePictures(PicturesOf({{"", "minuteness_stripe_blackandwhite", SportsType::Left, 100, 0}}));
    OpenScene("超细黑白条纹光栅向左运动慢");
    auto* canvas = engine().find("RasterCanvas")->getComponent<lt::Canvas>();
    // Every image below the player is collected, inactive layers included.
    ASSERT_EQ(manager()._rasterImg.size(), 7u);
    manager().RasterLocation(true);
    EXPECT_EQ(canvas->sortingOrder, 50);
    for (auto& image : manager()._rasterImg) EXPECT_FLOAT_EQ(image->color.a, 0.48f);
    manager().RasterLocation(false);
    EXPECT_EQ(canvas->sortingOrder, -50);
    for (auto& image : manager()._rasterImg) EXPECT_EQ(image->color, lt::Color::white());

    // SetColorA changes only the opacity of the scene's chosen images.
    ASSERT_FALSE(run().ImagePosteriors.empty());
    run().ImagePosteriors[0]->color = lt::Color(1, 0, 0, 1);
    run().SetColorA(0.25f);
    EXPECT_EQ(run().ImagePosteriors[0]->color, lt::Color(1, 0, 0, 0.25f));
    for (auto& image : run().ImagePosteriors) EXPECT_FLOAT_EQ(image->color.a, 0.25f);
}

TEST_F(RasterPlayerTest, NamesOutsideTheCatalogueAndSuperimposedPlayers) {
    MakeApp();
    CachePictures(PicturesOf({{"", "minuteness_outerglowball_whiteandredandblue", SportsType::Left, 100, 0}}));
    // An unknown name plays the catalogue's fallback grating.
    OpenScene("没有这个光栅");
    EXPECT_TRUE(LogContains("光栅配置:没有这个光栅"));
    EXPECT_EQ(run()._textureName, "minuteness_outerglowball_whiteandredandblue");
    EXPECT_EQ(run()._bGTypeId, int(SportsType::Left));
    EXPECT_TRUE(layer(0).object().activeSelf());
    EXPECT_EQ(SpriteOf(layer(0).object()), "outerglowball_whiteandredandblue");

    // A combination name without an entry falls back the same way instead of showing nothing.
    OpenScene("不存在的光栅组合");
    EXPECT_FALSE(manager()._isTypeRunOrder);
    EXPECT_EQ(run()._textureName, "minuteness_outerglowball_whiteandredandblue");

    // An empty name plays some record of the catalogue.
    OpenScene("");
    const auto& records = RasterAllManager::GetInstance()->RasterReceiveDatas();
    ASSERT_FALSE(records.empty());
    EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                            [&](const RasterReceiveData& r) { return r.RasterName == run()._textureName; }));

    // A single grating chosen after a combination ends the combination's stepping.
    CachePictures(PicturesOf(raster_test::TimedSteps()));
    OpenScene(raster_test::kTimedCombination);
    ASSERT_TRUE(manager()._isTypeRunOrder);
    GameStatic::RasterCNName = "超细光球白底红蓝球光栅向左运动慢";
    manager().InitRaster();
    EXPECT_FALSE(manager()._isTypeRunOrder);
    engine().advance(40);
    EXPECT_EQ(run()._textureName, "minuteness_outerglowball_whiteandredandblue");
}

TEST_F(RasterPlayerTest, SuperimposedPlayerWaitsForInitRaster) {
    MakeApp();
    CachePictures(PicturesOf({{"", "minuteness_outerglowball_whiteandredandblue", SportsType::Left, 100, 0}}));
    GameStatic::RasterCNName = "超细光球白底红蓝球光栅向左运动慢";
    ASSERT_TRUE(engine().loadSceneNow("RasterTest.scene"));
    manager().IsSuperimposed = true;
    engine().stepFrames(5);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(layer(i).object().activeSelf());
    EXPECT_FALSE(LogContains("光栅配置:"));
    manager().InitRaster();
    engine().stepFrames(1);
    EXPECT_TRUE(layer(0).object().activeSelf());
}

TEST_F(RasterPlayerTest, PicturesAreDownloadedFromTheContentServerIntoTheCache) {
    lt::testing::ServerProcess::Options options;
    options.contentDir = raster_test::ContentRoot();
    lt::testing::ServerProcess server(options);
    MakeApp(server.baseUrl());
    const std::string slow = "stripe_blackandwhite";
    const std::string cached = "oblique_redandblue";
    CachePictures({cached});
    EXPECT_EQ(RasterManager::RasterBundleUrl(slow), server.baseUrl() + "/Lumitrek/AssetBundle/Common/Android/" + slow);

    OpenScene("中等黑白条纹光栅向上运动中"); // stripe_blackandwhite, not cached yet: fetched over HTTP
    auto waitFor = [&](auto done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            engine().runFrame(0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return SpriteOf(layer(0).object()) == slow; }));
    // The copy for the cache is a second download beside the one shown, and may finish later.
    EXPECT_TRUE(waitFor(
        [&] { return std::filesystem::exists(std::filesystem::path(PathStatic::PersistentDataPath::ASSETBUNDLE) / slow); }));

    // A download still running when the next grating starts must not overwrite that grating's picture.
    AssetBundleManager::GetInstance()->UnloadAssetBundle();
    std::filesystem::remove(std::filesystem::path(PathStatic::PersistentDataPath::ASSETBUNDLE) / slow);
    const OldRaster first{"", slow, SportsType::Up, 100, 0};
    const OldRaster second{"", "crude_oblique_redandblue", SportsType::Down, 100, 0};
    run().InitSet(&first);
    run().InitSet(&second);
    ASSERT_TRUE(waitFor([&] { return AssetBundleManager::GetInstance()->AssetBundleDic().count(slow) == 1; }));
    engine().stepFrames(2);
    EXPECT_EQ(SpriteOf(layer(0).object()), cached);

    // A picture the server does not have leaves the image as it was.
    const OldRaster missing{"", "stripe_nosuchcolour", SportsType::Left, 100, 0};
    run().InitSet(&missing);
    ASSERT_TRUE(waitFor([&] { return LogContains("下载地址失败"); }));
    EXPECT_TRUE(LogContains("资源检测:stripe_nosuchcolour"));
    EXPECT_EQ(SpriteOf(layer(0).object()), cached);
    EXPECT_TRUE(layer(0).object().activeSelf());
    // The app's client keeps its connection open: close it before the server stops, or the server waits
    // for it to time out.
    app.reset();
}
