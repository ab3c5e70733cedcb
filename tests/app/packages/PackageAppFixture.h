#pragma once
// The real application, headless, against a real reference server whose content root holds packages
// written with PackageWriter. Waits step zero-length frames (the virtual clock stands still, so the
// start-up scene's own 3.5 s request never fires) until a condition holds, bounded by real time.
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/HotUpdateCtr.h"
#include "program/Application.h"
#include "app/packages/AssetPackageRequest.h"
#include "engine/net/Reachability.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/packages/PackageContent.h"
#include "tests/support/AppSession.h"
#include "tests/support/TestPaths.h"
#include "tools/server/testing/ServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

// A plain scene document: the app registers no test components.
inline const std::string kHomeScene = R"({"objects":[{"name":"Home"}]})";

struct PackageAppFixture : ::testing::Test {
    std::filesystem::path dataDir;
    std::unique_ptr<lt::testing::ServerProcess> server;
    std::unique_ptr<Application> app;

    void SetUp() override {
        dataDir = lt::test::freshDataDir("pkg");lt::test::keepLog();
        server = std::make_unique<lt::testing::ServerProcess>();
        lt::Reachability::setOverride(lt::ReachabilityOverride::ForceReachable);
    }
    void TearDown() override {
        app.reset();
        server.reset();
        lt::Reachability::setOverride(lt::ReachabilityOverride::None);
        std::filesystem::remove_all(dataDir);
    }

    std::string packageFolder() const { return (server->contentDir() / lt::test::kPackageDir).string(); }
    void publish(const std::string& version, int extraFiles = 0) {
        lt::test::writePackage(packageFolder(), "HomePage", version, extraFiles, 2000, lt::test::kScenePath, kHomeScene);
    }

    /// Starts (or restarts, over the same data folder) the application; `mainServer` empty = the server.
    void Boot(const std::string& mainServer = {}) {
        app.reset();
        LaunchOptions o = lt::test::headlessApp(dataDir); // the resources the content tool built
        app = std::make_unique<Application>(o);
        ASSERT_TRUE(app->ok()) << app->error();
        AppSettings& s = App().settings;
        s.ContentServer = mainServer.empty() ? server->baseUrl() : mainServer;
        s.FallbackContentServer = server->baseUrl();
        ASSERT_TRUE(app->Start()) << app->error();
        engine().stepFrames(1);
    }
    lt::Engine& engine() { return app->engine(); }
    HotUpdatePackage& view() { return *HotUpdateCtr::Instance()->Package; }
    /// Active with every parent: what the child can see.
    bool Shown(const lt::Handle<lt::SceneObject>& o) { return o && o->activeInHierarchy(); }
    std::string StoredVersion() { return App().prefs->getString("HomePageGameVersion", ""); }

    template <class Pred>
    bool WaitFor(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
        return lt::test::waitFor(engine(), done, limit);
    }
    bool SceneLoaded() { return engine().activeScene().path() == lt::test::kScenePath; }
    bool ErrorShown() { return Shown(view().PackageMessage); }

    /// Requests the home page and waits until its scene is loaded or the error panel shows.
    void RequestHome(AssetPackageRequest::Callback action = nullptr) {
        ASSERT_TRUE(AssetPackageRequest::Instance());
        AssetPackageRequest::Instance()->UpdatePackage("HomePage", std::move(action));
        EXPECT_TRUE(WaitFor([&] { return (SceneLoaded() && !Shown(view().LoadSceneAsync)) || ErrorShown(); }));
    }

    int Hits(const std::string& file) {
        httplib::Client c("127.0.0.1", server->port());
        auto r = c.Get("/__test/stats");
        auto stats = nlohmann::json::parse(r ? r->body : "{}", nullptr, false);
        const std::string path = "/" + lt::test::kPackageDir + "/" + file;
        return stats.is_object() && stats.contains(path) ? stats[path].get<int>() : 0;
    }
    static bool LogContains(const std::string& text) {
        for (const auto& e : lt::logger().history())
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }
};
