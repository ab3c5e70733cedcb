#pragma once
// Starts the real application headless against a real reference server on loopback, with the app's
// settings pointed at it, for the resource loaders. Completions arrive through the frame loop, so waits
// step zero-length frames (the virtual clock stands still) until a condition holds, bounded by real time.
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/PathStatic.h"
#include "app/core/RuntimeLogManager.h"
#include "program/Application.h"
#include "app/net/DownloadCache.h"
#include "app/net/Networking.h"
#include "engine/net/Reachability.h"
#include "tests/support/AppSession.h"
#include "tests/support/TestPaths.h"
#include "tools/server/testing/ServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

struct LoaderFixture : ::testing::Test {
    std::filesystem::path dataDir;
    std::unique_ptr<lt::testing::ServerProcess> server;
    std::unique_ptr<Application> app;

    void SetUp() override {
        dataDir = lt::test::freshDataDir("loaders");
        lt::test::keepLog();
        server = std::make_unique<lt::testing::ServerProcess>();
        lt::Reachability::setOverride(lt::ReachabilityOverride::ForceReachable);
        RuntimeLogManager::GetInstance()->ClearLogData();
    }
    void TearDown() override {
        app.reset();
        server.reset();
        lt::Reachability::setOverride(lt::ReachabilityOverride::None);
        std::filesystem::remove_all(dataDir);
    }

    Application& Boot() {
        LaunchOptions o = lt::test::headlessApp(dataDir); // the resources the content tool built
        app = std::make_unique<Application>(o);
        EXPECT_TRUE(app->ok()) << app->error();
        AppSettings& s = App().settings;
        lt::test::pointAt(s, server->baseUrl());
        // Without the start-up scene there is no persistent controller: stop the test here, not in a crash.
        if (!app->ok() || !app->Start() || !HotUpdateCtr::Instance())
            throw std::runtime_error("the app did not start: " + app->error());
        engine().stepFrames(1);
        // Every loader test starts from empty memory caches (they are process-wide singletons).
        ctr().InitGlobalConfig();
        return *app;
    }
    lt::Engine& engine() { return app->engine(); }
    HotUpdateCtr& ctr() { return *HotUpdateCtr::Instance(); }
    std::string TipText() { return ctr().WarmTip->StatusBarText(); }
    static bool Shown(const lt::Handle<lt::SceneObject>& o) { return o && o->activeSelf(); }

    /// Steps frames without moving the clock until `done` holds; false after 10 s of real time.
    template <class Pred>
    bool WaitFor(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return lt::test::waitFor(engine(), done, limit);
    }
    /// Steps zero-length frames until every background download has ended.
    bool WaitDownloads() {
        return WaitFor([] { return AppDownloadCache() && AppDownloadCache()->RunningCount() == 0; });
    }

    /// Runs a task to its end as a routine owned by `owner`.
    template <class T>
    T Run(lt::Component& owner, lt::Task<T> task) {
        auto out = std::make_shared<std::optional<T>>();
        auto wrap = [](lt::Task<T> t, std::shared_ptr<std::optional<T>> o) -> lt::Task<> { *o = co_await t; };
        engine().startCoroutine(owner, wrap(std::move(task), out));
        EXPECT_TRUE(WaitFor([&] { return out->has_value(); }));
        return out->value_or(T{});
    }
    void Run(lt::Component& owner, lt::Task<> task) {
        auto done = std::make_shared<bool>(false);
        auto wrap = [](lt::Task<> t, std::shared_ptr<bool> d) -> lt::Task<> {
            co_await t;
            *d = true;
        };
        engine().startCoroutine(owner, wrap(std::move(task), done));
        EXPECT_TRUE(WaitFor([&] { return *done; }));
    }

    // The reference server.
    std::string Url(const std::string& rel) const { return server->baseUrl() + "/" + rel; }
    httplib::Client Control() { return httplib::Client("127.0.0.1", server->port()); }
    nlohmann::json ControlGet(const std::string& path) {
        auto r = Control().Get(path);
        EXPECT_TRUE(r && r->status == 200) << path;
        return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
    }
    void AddFault(const nlohmann::json& rule) {
        auto r = Control().Post("/__test/faults", rule.dump(), "application/json");
        ASSERT_TRUE(r && r->status == 200) << rule.dump();
    }
    void ResetServer() {
        auto r = Control().Post("/__test/reset", "", "application/json");
        ASSERT_TRUE(r && r->status == 200);
    }
    /// Requests the server answered for `rel` (the path without its leading "/").
    int Hits(const std::string& rel) {
        const auto stats = ControlGet("/__test/stats");
        const std::string path = "/" + rel;
        return stats.is_object() && stats.contains(path) ? stats[path].get<int>() : 0;
    }
    void ServeFile(const std::string& rel, const std::string& bytes) {
        const auto p = server->contentDir() / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static bool Exists(const std::string& p) { return std::filesystem::is_regular_file(p); }
    static bool AnyLogContains(const std::string& text) {
        for (const auto& e : lt::logger().history())
            if (e.message.find(text) != std::string::npos || e.trace.find(text) != std::string::npos) return true;
        return false;
    }
};
