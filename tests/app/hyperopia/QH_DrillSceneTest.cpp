// The drill scene from its package, in the real application (headless) against the reference server that
// serves the content root the content tool built: skins downloaded for real, history in real preferences.
#include "app/content/AssetBundleManager.h"
#include "app/core/App.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/HotUpdateWarmTip.h"
#include "app/core/PathStatic.h"
#include "app/hyperopia/QH_ConfigPanel.h"
#include "app/hyperopia/QH_DrillPanel.h"
#include "app/hyperopia/QH_HistoryPanel.h"
#include "app/hyperopia/QH_Tool.h"
#include "app/packages/AssetPackageRequest.h"
#include "app/utility/StashUtility.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Reachability.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "program/Application.h"
#include "tests/support/AppSession.h"
#include "tests/support/TestPaths.h"
#include "tools/server/testing/ServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

const std::string kSkinLost = "非常抱歉，小主人！该皮肤走丢了\n小萌邀请您请换个皮肤玩吧！";

struct QH_DrillScene : ::testing::Test {
    std::filesystem::path dataDir;
    std::unique_ptr<lt::testing::ServerProcess> server;
    std::unique_ptr<Application> app;

    void SetUp() override {
        dataDir = lt::test::freshDataDir("hyperopia");
        lt::test::keepLog();
        lt::testing::ServerProcess::Options o;
        o.contentDir = lt::test::binDir() + "/content-root";
        server = std::make_unique<lt::testing::ServerProcess>(o);
        lt::Reachability::setOverride(lt::ReachabilityOverride::ForceReachable);
        UtilityTool::StashUtility::Seed(11);
        app = std::make_unique<Application>(lt::test::headlessApp(dataDir));
        ASSERT_TRUE(app->ok()) << app->error();
        lt::test::pointAt(App().settings, server->baseUrl());
        ASSERT_TRUE(app->Start()) << app->error();
        engine().stepFrames(1);
        ASSERT_TRUE(AssetPackageRequest::Instance());
        AssetPackageRequest::Instance()->UpdatePackage("QuantitativeHyperopia", nullptr);
        ASSERT_TRUE(WaitFor([&] { return engine().find("QH/ConfigPanel") != nullptr; }));
        engine().stepFrames(2);
    }
    void TearDown() override {
        app.reset();
        server.reset();
        lt::Reachability::setOverride(lt::ReachabilityOverride::None);
        std::filesystem::remove_all(dataDir);
    }

    lt::Engine& engine() { return app->engine(); }
    template <class Pred>
    bool WaitFor(Pred done) {
        return lt::test::waitFor(engine(), done, std::chrono::seconds(15));
    }
    /// An object of the drill scene by path, inactive ones included.
    lt::SceneObject* obj(const std::string& path) { return engine().activeScene().find(path); }
    template <class T>
    T& Comp(const std::string& path) {
        lt::SceneObject* o = obj(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
    QH_ConfigPanel& config() { return Comp<QH_ConfigPanel>("QH/ConfigPanel"); }
    QH_DrillPanel& drill() { return Comp<QH_DrillPanel>("QH/DrillPanel"); }
    bool shown(const std::string& path) {
        lt::SceneObject* o = engine().find(path);
        return o && o->activeInHierarchy();
    }
    std::string tip() { return Comp<lt::Text>("QH/DrillPanel/Text_Tip").text; }
    std::string statusTip() { return HotUpdateCtr::Instance()->WarmTip->StatusBarText(); }
    void choose(const std::string& row, int value) { Comp<lt::Dropdown>("QH/ConfigPanel/Card/" + row + "/Dropdown").setValue(value); }
    /// Starts a drill from the configuration panel; positions in the ascending level list.
    void start(int skin, int distance, int from, int to) {
        choose("Version", skin);
        choose("Distance", distance);
        choose("StartPlan", from);
        choose("EndPlan", 12 - to);
        config().But_Affirm();
    }
    bool ready() { return !drill().SpriteList.empty(); }
    float side() { return Comp<lt::RectTransform>("QH/DrillPanel/OnlyImage").sizeDelta.x; }
    void closeDrill() { config().CloseObject(obj("QH/DrillPanel")); }
    /// A skin bundle of `pictures` plain pictures in the bundle cache folder, so no download is asked.
    void cacheSkin(const std::string& name, int pictures) {
        lt::AssetBundleWriter w(name);
        for (int i = 0; i < pictures; ++i) {
            lt::Image img(10, 10);
            for (std::size_t b = 0; b < img.pixels.size(); ++b) img.pixels[b] = 255;
            ASSERT_TRUE(w.addTexture("pic" + std::to_string(i), img));
        }
        ASSERT_TRUE(w.writeFile(PathStatic::PersistentDataPath::ASSETBUNDLE + "/" + name));
    }
    /// Shows the drill panel and starts a drill straight away (the configuration panel never offers
    /// what these drills are given).
    void startRaw(int skin, const std::string& level, std::vector<std::string> levels) {
        config().OpenObject(obj("QH/DrillPanel"));
        QH_Data first{"皮肤", "三米（大）", level, "双眼", "三米", 0, 0, 0, ""};
        drill().StartGameTran(skin, first, std::move(levels));
    }
    int hits(const std::string& path) {
        httplib::Client c("127.0.0.1", server->port());
        auto r = c.Get("/__test/stats");
        const auto j = nlohmann::json::parse(r ? r->body : "{}", nullptr, false);
        return j.is_object() && j.contains(path) ? j[path].get<int>() : 0;
    }
};

TEST_F(QH_DrillScene, AutomaticDrillStepsEveryIntervalThroughTheLevelsAndSavesOnClose) {
    EXPECT_FALSE(shown("QH/ConfigPanel/Text_Tip"));
    start(0, 2, 0, 2); // standard, 3 m, 0.1 .. 0.15
    ASSERT_TRUE(shown("QH/DrillPanel"));
    EXPECT_EQ(Comp<lt::Text>("QH/DrillPanel/Mode/Text_Self").text, "自动");
    EXPECT_FALSE(shown("QH/DrillPanel/But_True"));
    ASSERT_TRUE(WaitFor([&] { return ready(); }));
    EXPECT_EQ(drill().SpriteList.size(), 4u);
    EXPECT_EQ(Comp<lt::Text>("QH/DrillPanel/Title").text, "请保持三米距离");
    EXPECT_TRUE(shown("QH/DrillPanel/OnlyImage"));
    EXPECT_NEAR(side(), 1300.f, 0.2f);
    EXPECT_TRUE(Comp<lt::UiImage>("QH/DrillPanel/OnlyImage").sprite);

    // A new picture after each full 3 s: two of 0.1, two of 0.12, two of 0.15, then 0.1 again.
    engine().stepFrames(175);
    EXPECT_EQ(tip(), "");
    const char* expected[] = {"图片序号：2       目前视力：0.1（4.0）",  "图片序号：1       目前视力：0.12（4.1）",
                              "图片序号：2       目前视力：0.12（4.1）", "图片序号：1       目前视力：0.15（4.2）",
                              "图片序号：2       目前视力：0.15（4.2）", "图片序号：1       目前视力：0.1（4.0）"};
    engine().stepFrames(10);
    for (const char* e : expected) {
        EXPECT_EQ(tip(), e);
        if (std::string(e).find("0.12") != std::string::npos) {
            EXPECT_NEAR(side(), 1300.f / 1.2f, 0.5f);
        }
        engine().stepFrames(181);
    }
    EXPECT_EQ(tip(), "图片序号：2       目前视力：0.1（4.0）");
    EXPECT_NEAR(side(), 1300.f, 0.2f);
    ASSERT_EQ(drill().DataDic.size(), 3u);

    closeDrill();
    const std::vector<QH_Data> h = QH_Tool::GetHistoryData();
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].planDropdown, "0.1（4.0）");
    EXPECT_EQ(h[1].planDropdown, "0.12（4.1）");
    EXPECT_EQ(h[2].planDropdown, "0.15（4.2）");
    for (const QH_Data& d : h) {
        EXPECT_EQ(d.versionDropdown, "标准视力表");
        EXPECT_EQ(d.distanceDropdown, "三米（大）");
        EXPECT_EQ(d.textureCount + d.trueCount + d.falseCount, 0); // automatic steps count nothing
        EXPECT_EQ(d.dateTime.size(), 12u);
    }
    EXPECT_TRUE(AssetBundleManager::GetInstance()->AssetBundleDic().empty()); // unloaded on close

    // The history panel shows them, newest first, in the ten cells of each row.
    config().OpenObject(obj("QH/HistoryPanel"));
    engine().stepFrames(1);
    EXPECT_FALSE(shown("QH/HistoryPanel/Image_NoData"));
    lt::SceneObject* content = obj("QH/HistoryPanel/Viewport/Content");
    ASSERT_TRUE(content);
    ASSERT_EQ(content->childCount(), 3u);
    const char* cells[] = {"1", "标准视力表", "三米（大）", "0.1（4.0）", "双眼", "三米", "0", "0", "0"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(content->child(0)->child(std::size_t(c))->getComponent<lt::Text>()->text, cells[c]);
    EXPECT_EQ(content->child(2)->child(3)->getComponent<lt::Text>()->text, "0.15（4.2）");
}

TEST_F(QH_DrillScene, ManualAnswersCountAndSteppingWrapsAcrossLevels) {
    start(0, 0, 10, 11); // standard, 1 m, 1.0 .. 1.2
    ASSERT_TRUE(WaitFor([&] { return ready(); }));
    EXPECT_NEAR(side(), 43.33f, 0.02f);
    drill().ButtonSelfOnClick(); // manual
    EXPECT_EQ(Comp<lt::Text>("QH/DrillPanel/Mode/Text_Self").text, "手动");
    EXPECT_TRUE(shown("QH/DrillPanel/But_True"));
    engine().stepFrames(600); // no automatic steps in manual mode
    EXPECT_EQ(tip(), "");

    // Back from the first picture of the first level: the last picture of the last level.
    drill().DownOrTopOnClick(false);
    EXPECT_EQ(tip(), "图片序号：4       目前视力：1.2（5.1）"); // min(4 pictures, 6 per level)
    drill().TrueOrFalseOnClick(false); // wrong: a picture and a wrong answer, then the next picture
    EXPECT_EQ(tip(), "图片序号：1       目前视力：1.0（5.0）");
    drill().TrueOrFalseOnClick(true);
    drill().TrueOrFalseOnClick(true);
    drill().DownOrTopOnClick(true);
    ASSERT_EQ(drill().DataDic.size(), 2u);
    closeDrill();
    const std::vector<QH_Data> h = QH_Tool::GetHistoryData();
    ASSERT_EQ(h.size(), 2u);
    // In the order first visited: 1.0 (the start), then 1.2.
    EXPECT_EQ(h[0].planDropdown, "1.0（5.0）");
    // A step counts on the level in force before it moves: the back step counts on 1.0.
    EXPECT_EQ(h[0].textureCount, 4);
    EXPECT_EQ(h[0].trueCount, 2);
    EXPECT_EQ(h[0].falseCount, 0);
    EXPECT_EQ(h[1].planDropdown, "1.2（5.1）");
    EXPECT_EQ(h[1].textureCount, 1); // the wrong answer
    EXPECT_EQ(h[1].falseCount, 1);
}

TEST_F(QH_DrillScene, SingleLevelCyclesInPlaceAndTheSkinComesFromTheCacheTheSecondTime) {
    const std::string path = "/Lumitrek/AssetBundle/Common/Android/ctable";
    start(4, 1, 3, 3); // C rings, 2 m, 0.2 only
    ASSERT_TRUE(WaitFor([&] { return ready(); }));
    const int downloads = hits(path);
    EXPECT_GE(downloads, 1);
    drill().ButtonSelfOnClick();
    for (int i = 0; i < 7; ++i) drill().DownOrTopOnClick(true);
    EXPECT_EQ(tip(), "图片序号：2       目前视力：0.2（4.3）"); // 7 steps over 3 pictures per level
    EXPECT_EQ(drill().DataDic.size(), 1u);
    EXPECT_EQ(drill().DataDic[0].textureCount, 7);
    closeDrill();

    start(4, 1, 3, 3);
    ASSERT_TRUE(WaitFor([&] { return ready(); }));
    EXPECT_EQ(hits(path), downloads);
}

TEST_F(QH_DrillScene, ARangeGoingDownWarnsForOneSecondAndStartsNothing) {
    start(0, 2, 5, 2);
    EXPECT_TRUE(shown("QH/ConfigPanel/Text_Tip"));
    EXPECT_FALSE(shown("QH/DrillPanel"));
    engine().stepFrames(50);
    start(0, 2, 5, 2); // a second press while it shows changes nothing
    engine().stepFrames(15);
    EXPECT_FALSE(shown("QH/ConfigPanel/Text_Tip"));
}

TEST_F(QH_DrillScene, ASkinThatCannotBeDownloadedShowsTheTipAndTheDrillStaysUsable) {
    httplib::Client c("127.0.0.1", server->port());
    auto r = c.Post("/__test/faults", R"({"path": "/Lumitrek/AssetBundle/Common/Android/graph", "status": 404})",
                    "application/json");
    ASSERT_TRUE(r && r->status == 200);
    start(1, 2, 0, 1);
    ASSERT_TRUE(WaitFor([&] { return statusTip() == kSkinLost; }));
    EXPECT_FALSE(shown("QH/DrillPanel/OnlyImage"));
    engine().stepFrames(60 * 12); // the automatic timer never steps an empty list
    EXPECT_EQ(tip(), "");
    drill().ButtonSelfOnClick();
    drill().TrueOrFalseOnClick(true); // nothing shown, nothing to answer
    drill().DownOrTopOnClick(false);
    EXPECT_EQ(drill().DataDic.size(), 1u);
    EXPECT_EQ(drill().DataDic[0].trueCount, 0);

    // Another skin works in the same visit.
    closeDrill();
    start(2, 2, 0, 1);
    ASSERT_TRUE(WaitFor([&] { return ready(); }));
    EXPECT_TRUE(shown("QH/DrillPanel/OnlyImage"));
}

TEST_F(QH_DrillScene, LeavingTheSceneMidDrillKeepsTheAnswersGiven) {
    start(3, 2, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return ready(); }));
    drill().ButtonSelfOnClick();
    drill().TrueOrFalseOnClick(true);
    drill().TrueOrFalseOnClick(false);
    engine().registerScene("Elsewhere", [](lt::Scene&) {});
    ASSERT_TRUE(engine().loadSceneNow("Elsewhere"));
    engine().stepFrames(1);
    const std::vector<QH_Data> h = QH_Tool::GetHistoryData();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].versionDropdown, "字母数字表");
    EXPECT_EQ(h[0].trueCount, 1);
    EXPECT_EQ(h[0].falseCount, 1);
}

TEST_F(QH_DrillScene, TheAutomaticTimerWaitsForTheSkinInsteadOfSteppingAnEmptyList) {
    httplib::Client c("127.0.0.1", server->port());
    auto r = c.Post("/__test/faults", R"({"path": "/Lumitrek/AssetBundle/Common/Android/standard", "delay_ms": 2000, "count": 1})",
                    "application/json");
    ASSERT_TRUE(r && r->status == 200);
    start(0, 2, 0, 2);
    engine().stepFrames(600); // ten virtual seconds while the skin is on its way
    ASSERT_FALSE(ready()) << "the skin arrived before the test could step past the interval";
    EXPECT_EQ(tip(), "");
    EXPECT_FALSE(shown("QH/DrillPanel/OnlyImage"));
    ASSERT_TRUE(WaitFor([&] { return ready(); }));
    // The first interval is counted from the moment there is a picture.
    engine().stepFrames(170);
    EXPECT_EQ(tip(), "");
    engine().stepFrames(20);
    EXPECT_EQ(tip(), "图片序号：2       目前视力：0.1（4.0）");
}

TEST_F(QH_DrillScene, OnePictureSkinsAndUnknownSkinsKeepTheDrillWhole) {
    // A skin of a single picture: the picture shows and every step stays on it.
    cacheSkin("fruits", 1);
    start(2, 2, 0, 1); // fruits, 3 m, 0.1 .. 0.12
    ASSERT_TRUE(ready());
    EXPECT_EQ(drill().SpriteList.size(), 1u);
    EXPECT_TRUE(shown("QH/DrillPanel/OnlyImage"));
    engine().stepFrames(5 * 60 + 5); // one automatic step (5 s)
    EXPECT_EQ(tip(), "图片序号：1       目前视力：0.12（4.1）");
    drill().ButtonSelfOnClick();
    drill().DownOrTopOnClick(false);
    EXPECT_EQ(tip(), "图片序号：1       目前视力：0.1（4.0）");
    drill().TrueOrFalseOnClick(true);
    EXPECT_EQ(tip(), "图片序号：1       目前视力：0.12（4.1）");
    EXPECT_TRUE(Comp<lt::UiImage>("QH/DrillPanel/OnlyImage").sprite);
    closeDrill();

    // A skin position outside the table has no interval: it never steps, and says so once.
    cacheSkin("请检查数据", 3);
    lt::logger().clearHistory();
    lt::logger().setHistoryLimit(200);
    startRaw(9, "0.1（4.0）", {"0.1（4.0）", "0.12（4.1）"});
    ASSERT_TRUE(ready());
    engine().stepFrames(120);
    EXPECT_EQ(tip(), "");
    EXPECT_EQ(drill().index, 0);
    int said = 0;
    for (const auto& e : lt::logger().history()) said += e.message.find("远视量化皮肤没有自动切换时间") != std::string::npos;
    EXPECT_EQ(said, 1);
    closeDrill();
}

TEST_F(QH_DrillScene, LevelCaptionsOutsideTheTableNeverReachThePictureSize) {
    // The unknown first level and the unknown entries of the list are left out; the drill runs on the rest.
    startRaw(0, "2.0（5.3）", {"2.0（5.3）", "0.1（4.0）", "0.1(4.0)"});
    ASSERT_EQ(drill().PlaneList, std::vector<std::string>{"0.1（4.0）"});
    ASSERT_EQ(drill().DataDic.size(), 1u);
    EXPECT_EQ(drill().data().planDropdown, "0.1（4.0）");
    ASSERT_TRUE(WaitFor([&] { return ready(); }));
    EXPECT_FALSE(std::isnan(side()));
    EXPECT_NEAR(side(), 1300.f, 0.2f);
    closeDrill();

    // Nothing known at all: no drill, no record, no picture.
    startRaw(0, "9.9", {"9.9", ""});
    engine().stepFrames(10);
    EXPECT_TRUE(drill().DataDic.empty());
    EXPECT_FALSE(shown("QH/DrillPanel/OnlyImage"));
    closeDrill();
    EXPECT_EQ(QH_Tool::GetHistoryData().size(), 1u); // only the first drill's record
}

} // namespace
