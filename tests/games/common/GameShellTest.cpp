// The shared panels document with its GameShell, built by include as a game's scene would, in the
// headless harness with injected taps. Its pictures and the grating's clips are the app's interface
// folder as the content tool built it.
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/GlobalConfig.h"
#include "app/core/HotUpdateCtr.h"
#include "engine/core/SceneDocument.h"
#include "engine/render/NullRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/FolderAssetResolver.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "games/common/GameResets.h"
#include "games/common/GameShell.h"
#include "games/common/GamesCommon.h"
#include "games/common/ScenePrefs.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "tests/games/TestGrating.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using lt::SceneObject;

class GameShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameStatic::ResetToDefaults();
        GlobalConfig::ListenerVolume = 1.f;
        lt::Engine& e = h.engine();
        App().engine = &e;
        prefs = lt::Preferences::open(dir.path() / "prefs.db");
        App().prefs = prefs.get();
        lt::registerUiTypes(e);
        lt::installUi(e);
        RegisterGamesCommon(e);
        std::string error;
        ASSERT_TRUE(lt::test::InstallTestGrating(e, error)) << error;
        e.ownService(std::make_shared<lt::SceneIncludes>(lt::test::sourceDir() + "/content/resources/Templates"));
        assets = std::make_shared<lt::FolderAssetResolver>(lt::test::binDir() + "/Resources/UI");
        e.registerScene("Game", [this](lt::Scene& scene) {
            const lt::DocumentBuild b = lt::buildSceneDocument(h.engine(), R"({"objects": [{"include": "Common/GamePanels"}]})",
                                                               "Game.json", scene, assets.get());
            ASSERT_TRUE(b.ok) << b.error;
        });
    }
    void TearDown() override {
        h.engine().shutdown();
        lt::test::ForgetTestGrating();
        App() = AppServices{};
        GameStatic::ResetToDefaults();
    }
    /// Loads the game scene; OnStartGame records the difficulty it was called with.
    GameShell* open() {
        started = -1;
        EXPECT_TRUE(h.engine().loadSceneNow("Game"));
        if (!pass) pass = &lt::installSceneRenderer(h.engine(), renderer);
        GameShell* shell = h.engine().find("GameCanvas")->getComponent<GameShell>();
        shell->OnStartGame = [this](int d) { started = d; };
        h.step();
        return shell;
    }
    SceneObject* object(const std::string& path) { return h.engine().activeScene().find(path); }
    bool active(const std::string& path) { return object(path) && object(path)->activeInHierarchy(); }
    // Canvas points are in the 1080 x 2340 reference space from the top-left, as in a screenshot.
    void tap(float x, float yFromTop) { h.tap({x, 2340.f - yFromTop}); }

    lt::test::TempDir dir;
    std::unique_ptr<lt::Preferences> prefs;
    lt::NullRenderer renderer;
    lt::Harness h;
    lt::SceneRenderer* pass = nullptr;
    std::shared_ptr<lt::FolderAssetResolver> assets;
    int started = -1;
};

TEST_F(GameShellTest, DifficultyShowsItsLabelAndThreeOrMoreAsksForAChoice) {
    for (int d = 0; d <= 3; ++d) {
        SCOPED_TRACE(d);
        GameStatic::GameTrainDifficulty = d;
        GameShell* shell = open();
        EXPECT_EQ(shell->Difficulty, d);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(object("GameCanvas/PanelGame/LevelLabel")->child(std::size_t(i))->activeSelf(), i == d);
        EXPECT_TRUE(active("GameCanvas/PanelMain"));
        tap(540, 1590); // play
        if (d < 3) {
            EXPECT_EQ(started, d);
            EXPECT_TRUE(active("GameCanvas/PanelGame"));
            EXPECT_FALSE(active("GameCanvas/PanelMain"));
        } else {
            EXPECT_EQ(started, -1);
            EXPECT_TRUE(active("GameCanvas/PanelMain/PanelDifficulty"));
            tap(540, 1410); // 困难
            EXPECT_EQ(started, 2);
            EXPECT_EQ(shell->Difficulty, 2);
            EXPECT_TRUE(active("GameCanvas/PanelGame"));
        }
    }
}

TEST_F(GameShellTest, DirectStartSettingsPauseAndTheMusicToggle) {
    GameStatic::IsGameMain = false;
    GameStatic::GameTrainDifficulty = 1;
    GameShell* shell = open();
    EXPECT_EQ(started, 1); // no menu: the stored choice plays at once
    EXPECT_FALSE(active("GameCanvas/PanelMain"));
    EXPECT_TRUE(active("GameCanvas/PanelGame"));

    tap(952, 410); // settings (below the in-course overlay's buttons)
    EXPECT_TRUE(shell->Paused());
    tap(380, 1050); // the music toggle's icon
    EXPECT_EQ(GlobalConfig::ListenerVolume, 0.f);
    tap(380, 1050);
    EXPECT_EQ(GlobalConfig::ListenerVolume, 1.f);
    tap(380, 1050);
    tap(540, 1250); // 继续游戏
    EXPECT_FALSE(shell->Paused());

    // A restarted scene shows the toggle as the volume is (off), and a difficulty that needs a choice
    // does not start by itself.
    GameStatic::GameTrainDifficulty = 3;
    open();
    EXPECT_EQ(started, -1);
    EXPECT_TRUE(active("GameCanvas/PanelMain"));
    EXPECT_FALSE(object("GameCanvas/PanelSet/Card/Music")->getComponent<lt::Toggle>()->isOn());
}

TEST_F(GameShellTest, ScoresAndPreferencesAreKeyedByTheScene) {
    GameShell* shell = open();
    EXPECT_EQ(ScenePrefs::Key("Level"), "GameLevel");
    ScenePrefs::SetInt("Level", 3);
    EXPECT_EQ(prefs->getInt("GameLevel"), 3);
    EXPECT_EQ(ScenePrefs::GetInt("Level"), 3);
    tap(540, 1590);
    EXPECT_EQ(shell->ShowOver(5), 5);
    EXPECT_EQ(prefs->getInt("GameHistory"), 5);
    EXPECT_TRUE(active("GameCanvas/PanelOver"));
    EXPECT_EQ(object("GameCanvas/PanelOver/Card/TextOverScore")->getComponent<lt::Text>()->text, "5");
    EXPECT_EQ(object("GameCanvas/PanelOver/Card/TextOverHistory")->getComponent<lt::Text>()->text, "历史最佳：5");
    EXPECT_EQ(shell->ShowOver(3), 5); // a lower score shows the stored best
    EXPECT_EQ(object("GameCanvas/PanelOver/Card/TextOverHistory")->getComponent<lt::Text>()->text, "历史最佳：5");
}

TEST_F(GameShellTest, LeavingACourseRunsTheGamesResetsAndDropsWhatTheyKept) {
    // The hook stays registered for the rest of the process: it counts into a static, not a local.
    static int resets = 0;
    resets = 0;
    GameResets::Add([] { ++resets; });
    SceneObject* kept = h.engine().createObject("KeptByAGame");
    GameResets::KeepUntilCourseLeft(*kept);
    lt::Handle<SceneObject> handle(kept);
    open();
    open(); // restarts keep it
    ASSERT_TRUE(handle.get());
    h.engine().createObject("Ctr")->addComponent<HotUpdateCtr>()->InitGlobalConfig();
    h.step();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(handle.get());
    EXPECT_TRUE(GameStatic::IsGameMain);
}

} // namespace
