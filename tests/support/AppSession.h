#pragma once
// What every test of the running application sets up the same way: a data folder of its own, the log kept
// for reading, the headless app on the resources the content tool built, its server settings pointed at a
// reference server, and bounded waits for completions that arrive through the frame loop.
#include "app/core/App.h"
#include "program/Application.h"
#include "engine/core/Engine.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace lt::test {

/// An empty data folder named after the running test.
inline std::filesystem::path freshDataDir(const std::string& area) {
    const auto dir = std::filesystem::path(::testing::TempDir()) /
                     ("lumitrek_" + area + "_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// Keeps every log entry for the test to read; echoes them to stderr when LT_TEST_LOG is set.
inline void keepLog() {
    lt::logger().clearHistory();
    lt::logger().setHistoryLimit(100000);
    lt::logger().setStderr(std::getenv("LT_TEST_LOG") != nullptr);
}

/// The headless application on `dataDir` with the resources the content tool built.
inline LaunchOptions headlessApp(const std::filesystem::path& dataDir) {
    LaunchOptions o;
    o.dataDir = dataDir.string();
    o.resourcesDir = binDir() + "/Resources";
    o.headless = true;
    return o;
}

/// Points every server setting of the running app at the server at `base`.
inline void pointAt(AppSettings& s, const std::string& base) {
    s.ContentServer = s.FallbackContentServer = base;
    s.FormalUrl = base + "/app";
    s.FormErrorLog = base + "/logstores/quarn/track?APIVersion=0.6.0&";
    s.ServiceUrl = base + "/service";
}

/// Steps zero-length frames (the virtual clock stands still) until `done` holds; false after `limit` of
/// real time.
template <class Pred>
bool waitFor(lt::Engine& engine, Pred done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine.runFrame(0);
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace lt::test
