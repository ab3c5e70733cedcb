/*
 * Gives each test a server process, a cache folder, and an engine, HTTP client and package system
 * that can be rebuilt over that cache. HTTP completions are posted to the engine's main-thread
 * queue, so network results arrive while wait() runs frames, and update() chains such waits into a
 * whole package update. Request counts and faults go through the server's control routes on a
 * separate blocking client. A Package reference ends with the system that made it, so tests fetch
 * a new one after boot().
 */
#pragma once
// Packages against the real reference server: a content root filled with PackageWriter, a harness engine
// whose HTTP completions run in its frames, and a package system over a private cache folder. Waits step
// zero-length frames (the virtual clock stands still) until a result is ready, bounded by real time.
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/SceneDocument.h"
#include "engine/net/HttpClient.h"
#include "engine/packages/PackageSystem.h"
#include "engine/packages/PackageWriter.h"
#include "engine/testing/Harness.h"
#include "tests/engine/packages/PackageContent.h"
#include "tests/support/TempDir.h"
#include "tools/server/testing/ServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace lt::test {

class PackageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<testing::ServerProcess>();
        logger().clearHistory();
        boot();
    }
    void TearDown() override { shutdownSystem(); }

    /// A fresh engine, client and package system over the same cache: what a restarted process has.
    void boot(const std::string& appVersion = "1.0.0") {
        // The old objects must go first: assigning over harness would destroy the engine while the
        // old client and package system still point into it.
        shutdownSystem();
        harness = std::make_unique<Harness>();
        Engine& e = harness->engine();
        // Scene documents name components by type, so each new engine has to learn this one before
        // a scene is loaded.
        e.types().add<PictureHolder>("PictureHolder");
        MainThreadQueue* queue = &e.mainThread();
        // The raw queue pointer stays valid because shutdownSystem() destroys the client before
        // the engine that owns the queue.
        http = std::make_unique<HttpClient>([queue](std::function<void()> fn) { queue->post(std::move(fn)); });
        HttpClient* client = http.get();
        packages = std::make_unique<PackageSystem>(e, PackageSystemOptions{cache.path(), appVersion, [client] { return client; }});
    }
    void shutdownSystem() {
        // Users go before what they use: the package system holds the client and the engine, and
        // the client posts to the engine. On the first boot() all three are null and the resets do
        // nothing.
        packages.reset();
        http.reset();
        harness.reset();
    }

    std::string base() const { return server->baseUrl() + "/" + kPackageDir; }
    std::string contentFolder() const { return (server->contentDir() / kPackageDir).string(); }
    std::shared_ptr<TwoHosts> hosts() const { return std::make_shared<TwoHosts>(base(), base()); }

    Package& hostPackage(std::shared_ptr<const RemoteServices> remote = nullptr) {
        Package* p = packages->createPackage("HomePage");
        EXPECT_TRUE(p);
        auto init = p->initialize({PlayMode::Host, {}, remote ? remote : hosts()});
        // No frame is run here, so host mode must finish initialising inside the call.
        EXPECT_TRUE(init->ready() && init->value().ok) << init->value().error;
        return *p;
    }

    // Returns a copy, so callers may pass a temporary result and bind the value to a const
    // reference. eachFrame runs before the frame, while completions due in that frame are still
    // pending.
    template <class T>
    T wait(const AsyncResultPtr<T>& r, std::chrono::milliseconds limit = std::chrono::seconds(20),
           const std::function<void()>& eachFrame = {}) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!r->ready() && std::chrono::steady_clock::now() < end) {
            if (eachFrame) eachFrame();
            harness->engine().runFrame(0);
            if (!r->ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(r->ready()) << "timed out";
        // After a timeout a default value is stored, so value() can be read and the test goes on
        // to report its own failures.
        if (!r->ready()) r->set(T{});
        return r->value();
    }

    /// Version → manifest → download; the downloader's result.
    PackageResult update(Package& p) {
        const auto& v = wait(p.requestPackageVersion());
        // EXPECT is used because ASSERT needs a function that returns void. A failed step is
        // therefore recorded and the next one still runs.
        EXPECT_TRUE(v.ok) << v.error;
        const auto& m = wait(p.updatePackageManifest(v.version));
        EXPECT_TRUE(m.ok) << m.error;
        auto downloader = p.createDownloader(10, 3);
        return wait(downloader->start());
    }

    // Server test control.
    httplib::Client control() const { return httplib::Client("127.0.0.1", server->port()); }
    int hits(const std::string& file) const {
        auto r = control().Get("/__test/stats");
        // Exceptions are turned off, so malformed JSON gives a value that is not an object. That
        // case, a missing answer and a file nobody requested all count as 0.
        auto stats = nlohmann::json::parse(r ? r->body : "{}", nullptr, false);
        const std::string path = "/" + kPackageDir + "/" + file;
        return stats.is_object() && stats.contains(path) ? stats[path].get<int>() : 0;
    }
    int totalHits() const {
        auto r = control().Get("/__test/stats");
        auto stats = nlohmann::json::parse(r ? r->body : "{}", nullptr, false);
        int n = 0;
        if (stats.is_object())
            for (auto& [k, v] : stats.items()) n += v.get<int>();
        return n;
    }
    void fault(const nlohmann::json& rule) const {
        auto r = control().Post("/__test/faults", rule.dump(), "application/json");
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(r && r->status == 200) << rule.dump();
    }
    void resetServer() const { control().Post("/__test/reset", "", "application/json"); }

    SceneObject* loadedHome() { return harness->engine().find("Home"); }

    // Declared first and so destroyed last, after everything that may still use the folder.
    TempDir cache;
    std::unique_ptr<testing::ServerProcess> server;
    std::unique_ptr<Harness> harness;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<PackageSystem> packages;
};

} // namespace lt::test
