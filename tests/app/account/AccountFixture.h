/*
 * Prepares a new data folder and a server process for each test, and leaves starting the
 * application to the test: Boot first, then LoadScreen. SetUp creates no application, so engine()
 * and the helpers that go through it, such as Obj, Comp and WaitFor, have nothing to work on
 * before Boot. The test drives the application through the engine, and arranges or inspects the
 * same server over HTTP with the Control helpers.
 */
#pragma once
// The real application headless against a real reference server, with one of the account screens'
// scene documents (from content/packages) built into the running scene. Waits step zero-length frames
// until a condition holds, bounded by real time.
#include "app/account/LoginRegistMgr.h"
#include "app/content/ResourcesManager.h"
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/HotUpdateCtr.h"
#include "program/Application.h"
#include "engine/core/SceneDocument.h"
#include "engine/net/Reachability.h"
#include "engine/ui/FolderAssetResolver.h"
#include "tests/support/AppSession.h"
#include "tests/support/TestPaths.h"
#include "tools/server/testing/ServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

struct AccountFixture : ::testing::Test {
    std::filesystem::path dataDir;
    std::unique_ptr<lt::testing::ServerProcess> server;
    std::unique_ptr<Application> app;
    // LoadScreen hands the builder only a raw pointer, so the resolver is held here to outlive
    // that call.
    std::shared_ptr<lt::FolderAssetResolver> pictures;

    void SetUp() override {
        dataDir = lt::test::freshDataDir("account");
        lt::test::keepLog();
        lt::testing::ServerProcess::Options o;
        // ServerLogin posts this same literal, so the two have to change together.
        o.fixedCode = "246810";
        server = std::make_unique<lt::testing::ServerProcess>(o);
        lt::Reachability::setOverride(lt::ReachabilityOverride::ForceReachable);
        LoginRegistMgr::ResetInstance();
    }
    void TearDown() override {
        // The application goes first, while the server it was pointed at and its data folder still
        // exist.
        app.reset();
        server.reset();
        LoginRegistMgr::ResetInstance();
        lt::Reachability::setOverride(lt::ReachabilityOverride::None);
        std::filesystem::remove_all(dataDir);
    }

    // A second call restarts the application on the same data folder and server. A failed ASSERT
    // here or in LoadScreen returns only from the helper; the test body carries on.
    void Boot() {
        // Without this, make_unique would build the new application while the old one was still
        // alive.
        app.reset();
        LaunchOptions o = lt::test::headlessApp(dataDir); // the resources the content tool built
        app = std::make_unique<Application>(o);
        ASSERT_TRUE(app->ok()) << app->error();
        AppSettings& s = App().settings;
        // Done between construction and Start, so that the start already uses the test server's
        // address.
        lt::test::pointAt(s, server->baseUrl());
        ASSERT_TRUE(app->Start()) << app->error();
        engine().stepFrames(1);
    }
    /// Builds content/packages/<package>/<package>.scene.json into the running scene, its pictures found
    /// among the interface sprites the content tool drew (the screens carry none of their own).
    void LoadScreen(const std::string& package) {
        const std::string folder = lt::test::sourceDir() + "/content/packages/" + package;
        pictures = std::make_shared<lt::FolderAssetResolver>(lt::test::binDir() + "/Resources/UI");
        const lt::DocumentBuild b = lt::buildSceneDocument(engine(), ReadFile(folder + "/" + package + ".scene.json"),
                                                           package, engine().activeScene(), pictures.get());
        ASSERT_TRUE(b.ok) << b.error;
        engine().stepFrames(1);
    }
    lt::Engine& engine() { return app->engine(); }
    std::string TipText() { return HotUpdateCtr::Instance()->WarmTip->StatusBarText(); }
    // A missing path is recorded as a failure but still returned as null, so callers check before
    // using the result.
    lt::SceneObject* Obj(const std::string& path) {
        lt::SceneObject* o = engine().find(path);
        EXPECT_TRUE(o) << path;
        return o;
    }
    // Throws when the object or component is missing, since a reference can't be null; GoogleTest
    // turns the exception into a failure of that test.
    template <class T>
    T& Comp(const std::string& path) {
        lt::SceneObject* o = Obj(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }

    template <class Pred>
    bool WaitFor(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return lt::test::waitFor(engine(), done, limit);
    }

    httplib::Client Control() { return httplib::Client("127.0.0.1", server->port()); }
    // No connection or a status other than 200 gives a null value, and a malformed body a
    // discarded one; neither passes is_object().
    nlohmann::json ControlGet(const std::string& path) {
        auto r = Control().Get(path);
        return r && r->status == 200 ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
    }
    void AddFault(const nlohmann::json& rule) {
        auto r = Control().Post("/__test/faults", rule.dump(), "application/json");
        ASSERT_TRUE(r && r->status == 200) << rule.dump();
    }
    // Returns 0 both for a path absent from the stats and for a stats request that failed.
    int Hits(const std::string& path) {
        const auto stats = ControlGet("/__test/stats");
        return stats.is_object() && stats.contains(path) ? stats[path].get<int>() : 0;
    }
    /// Signs a number up on the server and returns its login reply's token.
    std::string ServerLogin(const std::string& phone) {
        auto c = Control();
        c.Post("/app/send_code", nlohmann::json{{"phone", phone}, {"type", "1"}}.dump(), "application/json");
        auto r = c.Post("/app/code_register_login", nlohmann::json{{"phone", phone}, {"code", "246810"}}.dump(),
                        "application/json");
        // With no reply, "{}" is parsed instead, the pointer finds nothing in it and the token
        // comes back empty.
        auto j = nlohmann::json::parse(r ? r->body : "{}", nullptr, false);
        return j.value("/data/token"_json_pointer, std::string());
    }
    // A file that can't be opened gives an empty string, not an error.
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool LogContains(const std::string& text) {
        for (const auto& e : lt::logger().history())
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }
};
