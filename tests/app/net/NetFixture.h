#pragma once
// Starts the real application headless against a real reference server on loopback, with the app's
// settings pointed at it. Completions arrive through the frame loop, so waits step zero-length frames
// (the virtual clock stands still) until a condition holds, bounded by real time.
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/RuntimeLogManager.h"
#include "program/Application.h"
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
#include <thread>
#include <unistd.h>

struct NetFixture : ::testing::Test {
    std::filesystem::path dataDir;
    std::unique_ptr<lt::testing::ServerProcess> server;
    std::unique_ptr<Application> app;

    void SetUp() override {
        dataDir = lt::test::freshDataDir("net");
        lt::test::keepLog();
        lt::testing::ServerProcess::Options o;
        o.fixedCode = "246810";
        server = std::make_unique<lt::testing::ServerProcess>(o);
        // The sandbox may have no interface but loopback; the tests that need "offline" say so.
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
        EXPECT_TRUE(app->Start()) << app->error();
        engine().stepFrames(1);
        return *app;
    }
    lt::Engine& engine() { return app->engine(); }
    HotUpdateCtr& ctr() { return *HotUpdateCtr::Instance(); }
    bool Shown(const lt::Handle<lt::SceneObject>& panel) { return panel && panel->activeSelf(); }
    std::string TipText() { return ctr().WarmTip->StatusBarText(); }

    /// Steps frames without moving the clock until `done` holds; false after 10 s of real time.
    template <class Pred>
    bool WaitFor(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return lt::test::waitFor(engine(), done, limit);
    }

    /// Runs a task to its end as an ownerless routine.
    template <class T>
    T Run(lt::Task<T> task) {
        auto out = std::make_shared<std::optional<T>>();
        auto wrap = [](lt::Task<T> t, std::shared_ptr<std::optional<T>> o) -> lt::Task<> { *o = co_await t; };
        engine().scheduler().start(wrap(std::move(task), out), nullptr);
        EXPECT_TRUE(WaitFor([&] { return out->has_value(); }));
        return out->value_or(T{});
    }
    void Run(lt::Task<> task) {
        auto done = std::make_shared<bool>(false);
        auto wrap = [](lt::Task<> t, std::shared_ptr<bool> d) -> lt::Task<> {
            co_await t;
            *d = true;
        };
        engine().scheduler().start(wrap(std::move(task), done), nullptr);
        EXPECT_TRUE(WaitFor([&] { return *done; }));
    }

    // Test control of the server.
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
    int Hits(const std::string& path) {
        const auto stats = ControlGet("/__test/stats");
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
    static bool AnyLogContains(const std::string& text) {
        for (const auto& e : lt::logger().history())
            if (e.message.find(text) != std::string::npos || e.trace.find(text) != std::string::npos) return true;
        return false;
    }
};
