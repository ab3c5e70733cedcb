#pragma once
// Starts the real application headless on a fresh data folder, with the resources of the source tree.
#include "program/Application.h"
#include "tests/support/AppSession.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

struct AppFixture : ::testing::Test {
    std::filesystem::path dataDir;
    std::unique_ptr<Application> app;

    void SetUp() override {
        dataDir = lt::test::freshDataDir("app");
        lt::test::keepLog();
    }
    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(dataDir);
    }
    /// Creates the application (without starting it).
    Application& Make() {
        LaunchOptions o = lt::test::headlessApp(dataDir); // the resources the content tool built
        app = std::make_unique<Application>(o);
        EXPECT_TRUE(app->ok()) << app->error();
        return *app;
    }
    Application& Boot() {
        Make();
        EXPECT_TRUE(app->Start()) << app->error();
        return *app;
    }
    lt::Engine& engine() { return app->engine(); }
    void step(int n = 1) { engine().stepFrames(n); }
    static const lt::LogEntry* FindLog(const std::string& text) {
        for (const auto& e : lt::logger().history())
            if (e.message.find(text) != std::string::npos) return &e;
        return nullptr;
    }
};
