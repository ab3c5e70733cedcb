// Every game course, loaded from its built package, holds exactly one grating player, which starts the
// course's grating when the scene starts, draws it before the game's cameras (which therefore clear depth
// only, leaving it as the ground) and keeps it sliding for as long as the scene runs.
#include "engine/scene/SceneCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "tests/games/grating/GameGratingScenes.h"

namespace grating_test {
namespace {

const GameScene kScenes[] = {
    {"FuseCompound", "Assets/HotUpdateAsset/FusedVision/Fuse_0/FuseCompound/FuseCompound.scene"},
    {"MatchingMaster", "Assets/HotUpdateAsset/FusedVision/Fuse_0/MatchingMaster/MatchingMaster.scene"},
    {"VeruzidIzerorado", "Assets/HotUpdateAsset/Disinhibition/Disi_0/VeruzidIzerorado/VeruzidIzerorado.scene"},
    {"RiviradOvidaVura", "Assets/HotUpdateAsset/Disinhibition/Disi_0/RiviradOvidaVura/RiviradOvidaVura.scene"},
    {"VarararaDivari", "Assets/HotUpdateAsset/Disinhibition/Disi_0/VarararaDivari/VarararaDivari.scene"},
    {"DurizUved", "Assets/HotUpdateAsset/Disinhibition/Disi_0/DurizUved/DurizUved.scene"},
    {"AllCutFruitFruit", "Assets/HotUpdateAsset/Simultaneously/Simu_0/AllCutFruitFruit/AllCutFruitFruit.scene"},
    {"Vodezuzu", "Assets/HotUpdateAsset/Simultaneously/Simu_0/Vodezuzu/Vodezuzu.scene"},
    {"CompareSizes", "Assets/HotUpdateAsset/Enlightenment/Enli_0/CompareSizes/CompareSizes.scene"},
    {"ZereriAlphabet", "Assets/HotUpdateAsset/Enlightenment/Enli_0/ZereriAlphabet/ZereriAlphabet.scene"},
    {"WhackMole", "Assets/HotUpdateAsset/FineVision/Fine_0/WhackMole/WhackMole.scene"},
    {"RedeZuZid", "Assets/HotUpdateAsset/FineVision/Fine_0/RedeZuZid/RedeZuZidHome.scene"},
    {"RedeZuZid", "Assets/HotUpdateAsset/FineVision/Fine_0/RedeZuZid/RedeZuZidLevel.scene"},
    {"AfterimageSpecialTrain", "Assets/HotUpdateAsset/Afterimage/Afte_0/AfterimageSpecialTrain/AfterimageSpecialTrain.scene"},
    {"AfterimageEnhancement", "Assets/HotUpdateAsset/Afterimage/Afte_0/AfterimageEnhancement/AfterimageEnhancement.scene"},
    {"AfterimageEnhancement", "Assets/HotUpdateAsset/Afterimage/Afte_0/AfterimageEnhancement/AfterimageEnhancementVR.scene"},
    {"BallRescue", "Assets/HotUpdateAsset/Stereoscopic/Ster_0/BallRescue/BallRescue.scene"},
    {"CutFruit", "Assets/HotUpdateAsset/Stereoscopic/Ster_0/CutFruit/CutFruit.scene"},
};

class EveryGameCourse : public GameSceneWithGrating, public ::testing::WithParamInterface<GameScene> {
protected:
    EveryGameCourse() : GameSceneWithGrating(GetParam()) {}
};

TEST_P(EveryGameCourse, PlaysOneGratingBehindTheGame) {
    open();
    ASSERT_TRUE(bundle->loadText(GetParam().path)) << "the package has no such scene";
    const auto players = h.engine().findObjectsOfType<RasterManager>(true);
    ASSERT_EQ(players.size(), 1u);
    RasterManager* player = players.front();
    EXPECT_FALSE(player->IsSuperimposed);

    // Started by itself: the sliding layer shows the course grating's picture.
    lt::RectTransform* slide = slideLayer();
    ASSERT_TRUE(slide);
    EXPECT_TRUE(slide->object().activeInHierarchy());
    const lt::UiImage* picture = slide->object().getComponent<lt::UiImage>();
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_EQ(picture->sprite->name, lt::test::kTestGratingPicture);

    // Drawn first, at full opacity, by a camera below every camera of the game; none of those clears the
    // colour over it (cameras drawing into textures clear their own pictures).
    const lt::Canvas* canvas = player->object().getComponent<lt::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortingOrder, RasterManager::kBackSortingOrder);
    EXPECT_EQ(picture->color.a, 1.f);
    const lt::SceneCamera* gratingCamera = canvas->renderCamera();
    ASSERT_TRUE(gratingCamera) << "the grating must draw before the game's cameras, not over them";
    for (const lt::SceneCamera* cam : h.engine().findObjectsOfType<lt::SceneCamera>()) {
        if (cam == gratingCamera || cam->targetTexture) continue;
        EXPECT_GT(cam->depth, gratingCamera->depth) << cam->object().name();
        EXPECT_NE(cam->clearFlags, lt::CameraClearFlags::SolidColor) << cam->object().name() << " hides the grating";
    }
    EXPECT_EQ(lt::SceneCamera::main(h.engine()) == gratingCamera, false) << "the game's camera stays the main one";

    // Sliding left at 600 units a second, in the menu and in play alike.
    const float before = slide->offsetMin().x;
    h.advance(0.5);
    EXPECT_NEAR(slide->offsetMin().x - before, -300.f, 20.f);
}

INSTANTIATE_TEST_SUITE_P(, EveryGameCourse, ::testing::ValuesIn(kScenes), [](const auto& info) {
    std::string path = info.param.path;
    path = path.substr(path.rfind('/') + 1);
    return path.substr(0, path.find('.'));
});

} // namespace
} // namespace grating_test
