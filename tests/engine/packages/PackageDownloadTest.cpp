// Host mode against the real reference server: first download, verified cache, resume after an
// interrupted download, refusal of bytes that do not match the manifest, the fallback host.
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageFiles.h"
#include "tests/engine/packages/PackageFixture.h"

#include <filesystem>
#include <fstream>

namespace lt::test {
namespace {

namespace fs = std::filesystem;

// The package holds 14 data files, data100.bin to data113.bin, plus HomePage.bundle, which makes
// the 15 files counted below. The delay rule names paths that begin with "data", so the bundle is
// not held back, and 14 slow files remain to fill 10 download slots.
TEST_F(PackageFixture, FirstDownloadCachesVerifiedFilesAndTheSceneLoadsWithItsPicture) {
    writePackage(contentFolder(), "HomePage", "3", 14, 20000);
    // Every file answers slowly, so the number running at once can be watched.
    fault({{"path", "/" + kPackageDir + "/data"}, {"delay_ms", 300}});
    Package& p = hostPackage();
    const auto& version = wait(p.requestPackageVersion());
    ASSERT_TRUE(version.ok) << version.error;
    EXPECT_EQ(version.version, "3");
    ASSERT_TRUE(wait(p.updatePackageManifest("3")).ok);

    // Ten downloads may run at once, and a failed file gets three retries.
    auto downloader = p.createDownloader(10, 3);
    EXPECT_EQ(downloader->totalDownloadCount(), 15);
    EXPECT_EQ(downloader->totalDownloadBytes(), p.activeManifest()->totalBytes());
    std::vector<PackageDownloadProgress> events;
    std::size_t mostRunning = 0;
    downloader->onProgress = [&](const PackageDownloadProgress& e) {
        events.push_back(e);
        mostRunning = std::max(mostRunning, http->runningCount());
    };
    // The callback above captures events and mostRunning by reference, so it must be set before
    // start() and both locals must outlive the download.
    auto result = downloader->start();
    // Sampled every frame too: the delayed files are all in flight for most of their 300 ms, but a
    // quick server delivers them so close together that no progress event may fall inside.
    ASSERT_TRUE(wait(result, std::chrono::seconds(20), [&] {
                    mostRunning = std::max(mostRunning, http->runningCount());
                }).ok)
        << result->value().error;
    // Equality checks both sides of the limit: more than 10 would break the cap, and fewer would
    // mean that slots stay idle while files wait.
    EXPECT_EQ(mostRunning, 10u);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().doneCount, 15);
    EXPECT_EQ(events.back().doneBytes, downloader->totalDownloadBytes());
    // Starts at 1 so that each event is compared with the one before it. Neither total may step
    // back, even with ten files reporting in mixed order.
    for (std::size_t i = 1; i < events.size(); ++i) {
        EXPECT_GE(events[i].doneBytes, events[i - 1].doneBytes);
        EXPECT_GE(events[i].doneCount, events[i - 1].doneCount);
    }

    const auto& load = wait(p.loadSceneAsync(kScenePath));
    ASSERT_TRUE(load.ok) << load.error;
    EXPECT_EQ(harness->engine().activeScene().path(), kScenePath);
    ASSERT_TRUE(loadedHome());
    auto* holder = loadedHome()->getComponent<PictureHolder>();
    ASSERT_TRUE(holder && holder->picture && holder->picture->texture);
    // Reading the width from the live texture shows that the scene's picture was resolved to a
    // real image, not just that its component exists.
    EXPECT_EQ(holder->picture->texture->width(), 4);

    // Up to date: nothing more to fetch, and each file crossed the network exactly once.
    EXPECT_EQ(p.createDownloader()->totalDownloadCount(), 0);
    EXPECT_EQ(hits("HomePage.bundle"), 1);
    EXPECT_EQ(hits("data105.bin"), 1);
}

// Six files are involved: data100.bin to data104.bin and the bundle. The first run finishes five,
// three of those are then spoiled by hand, and a second run must repair exactly what is wrong. The
// request counts tell a resumed or kept file from one fetched anew.
TEST_F(PackageFixture, InterruptedDownloadResumesWithoutUsingBrokenFilesOrFetchingDoneOnesAgain) {
    writePackage(contentFolder(), "HomePage", "1", 5, 50000);
    {
        // The first run is stopped while one file hangs at the host: the others are done.
        fault({{"path", "/" + kPackageDir + "/data104.bin"}, {"delay_ms", 60000}, {"count", 1}});
        Package& p = hostPackage();
        ASSERT_TRUE(wait(p.requestPackageVersion()).ok);
        ASSERT_TRUE(wait(p.updatePackageManifest("1")).ok);
        auto downloader = p.createDownloader(10, 3);
        auto result = downloader->start();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // wait() would not fit here, because the result cannot succeed while data104.bin hangs for
        // 60 s. Frames are run by hand until the other five files are done, with a 10 s limit that
        // ends well before the delay does.
        while (downloader->progress().doneCount < 5 && std::chrono::steady_clock::now() < end) {
            harness->engine().runFrame(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(downloader->progress().doneCount, 5);
        downloader->cancel();
        // The result is read without running another frame, so cancel() has to settle it as failed
        // before it returns.
        EXPECT_FALSE(result->value().ok);
    }
    const std::string files = cache.file("HomePage/files/");
    ASSERT_FALSE(fs::exists(files + "data104.bin"));
    // What a process killed mid-write leaves: the first half of one file as a part, a part of another
    // whose bytes are garbage, and a cached file damaged after it was checked.
    auto original = [&](const std::string& name) { return *readPackageFile(contentFolder() + "/" + name); };
    fs::rename(files + "data100.bin", files + "data100.bin.part");
    // The file has 50000 bytes, so cutting it to 25000 leaves a correct first half that a range
    // request can complete.
    fs::resize_file(files + "data100.bin.part", 25000);
    // The finished copy has to go, or the garbage part written next would be ignored in favour of
    // it. 30000 bytes is less than the full 50000, so the part looks like one that can be resumed.
    fs::remove(files + "data101.bin");
    std::ofstream(files + "data101.bin.part", std::ios::binary) << std::string(30000, 'x');
    {
        std::string damaged = original("data102.bin");
        // Flipping one bit keeps the size at 50000, so a check of the size alone would accept this
        // file and only its content gives it away.
        damaged[100] ^= 1;
        std::ofstream(files + "data102.bin", std::ios::binary | std::ios::trunc) << damaged;
    }
    // Clears the request counts of the first run, so every hits() value below belongs to the
    // second run alone.
    resetServer();

    // The cache folder survives boot(), but the old package does not, so the package has to be
    // created again before use.
    boot();
    Package& p = hostPackage();
    ASSERT_TRUE(wait(p.updatePackageManifest("1")).ok);
    auto downloader = p.createDownloader(10, 3);
    EXPECT_EQ(downloader->totalDownloadCount(), 4); // 100 (part), 101 (garbage part), 102 (damaged), 104
    std::vector<std::string> errors;
    downloader->onError = [&](const std::string& file, const std::string&) { errors.push_back(file); };
    ASSERT_TRUE(wait(downloader->start()).ok);
    EXPECT_EQ(errors, std::vector<std::string>{"data101.bin"}) << "the garbage part is refused once";

    for (int i = 0; i < 5; ++i) {
        const std::string name = "data10" + std::to_string(i) + ".bin";
        EXPECT_EQ(*readPackageFile(files + name), original(name)) << name;
        EXPECT_FALSE(fs::exists(files + name + ".part")) << name;
    }
    EXPECT_EQ(hits("HomePage.bundle"), 0) << "kept from the first run";
    EXPECT_EQ(hits("data103.bin"), 0);
    EXPECT_EQ(hits("data100.bin"), 1) << "resumed with one range request";
    // The first request continues after the 30000 garbage bytes and the joined file fails its
    // check. The second one delivers the right content, which is why onError fired once.
    EXPECT_EQ(hits("data101.bin"), 2);
    EXPECT_EQ(hits("data104.bin"), 1);
    EXPECT_TRUE(wait(p.loadSceneAsync(kScenePath)).ok);
}

TEST_F(PackageFixture, BytesThatDoNotMatchTheManifestAreRefusedAfterTheRetries) {
    writePackage(contentFolder(), "HomePage", "1", 1, 4000);
    std::string bytes = *readPackageFile(contentFolder() + "/data100.bin");
    // Inverting the first byte keeps the length at 4000. The manifest was written before this
    // change and still describes the original bytes, so the order of these steps is what creates
    // the mismatch.
    bytes[0] ^= 0xff;
    std::ofstream(contentFolder() + "/data100.bin", std::ios::binary | std::ios::trunc) << bytes;

    Package& p = hostPackage();
    ASSERT_TRUE(wait(p.updatePackageManifest("1")).ok);
    auto downloader = p.createDownloader(10, 3);
    int errors = 0;
    downloader->onError = [&](const std::string& file, const std::string& why) {
        ++errors;
        EXPECT_EQ(file, "data100.bin");
        EXPECT_NE(why.find("does not match"), std::string::npos) << why;
    };
    const auto& result = wait(downloader->start());
    EXPECT_FALSE(result.ok);
    // Each failed attempt is reported, not just the last: 1 try + 3 retries = 4 calls. The bundle
    // is intact and adds none.
    EXPECT_EQ(errors, 4);
    EXPECT_EQ(hits("data100.bin"), 4) << "one try and three retries";
    EXPECT_FALSE(fs::exists(cache.file("HomePage/files/data100.bin")));
    // The refused bytes must not stay behind as a part either, since a later attempt would then
    // resume from them.
    EXPECT_FALSE(fs::exists(cache.file("HomePage/files/data100.bin.part")));
    EXPECT_FALSE(wait(p.loadSceneAsync(kScenePath)).ok) << "a package with a missing file opens no scene";
}

// Covers two ways for a main host to fail: no connection at all, then a connection that answers
// 503. TwoHosts takes the main address first and the fallback second.
TEST_F(PackageFixture, FallbackHostServesEverythingWhenTheMainHostIsDown) {
    writePackage(contentFolder(), "HomePage", "2", 3, 3000);
    const std::string down = "http://127.0.0.1:" + std::to_string(closedPort()) + "/" + kPackageDir;
    Package& p = hostPackage(std::make_shared<TwoHosts>(down, base()));
    EXPECT_TRUE(update(p).ok);
    EXPECT_TRUE(wait(p.loadSceneAsync(kScenePath)).ok);
    EXPECT_EQ(hits("data102.bin"), 1);

    // A main host that answers with errors is left for the fallback as well.
    boot();
    // Data files of 3100 bytes instead of 3000 cannot be satisfied by those the first half left in
    // the cache, so this update has to download again.
    writePackage(contentFolder(), "HomePage", "3", 3, 3100);
    resetServer();
    fault({{"path", "/main/"}, {"status", 503}});
    Package& q = hostPackage(std::make_shared<TwoHosts>(server->baseUrl() + "/main", base()));
    EXPECT_TRUE(update(q).ok);
    // hits() looks up the path under kPackageDir, so refused requests under /main/ are not counted
    // and this 1 is the fallback's delivery.
    EXPECT_EQ(hits("data100.bin"), 1);
}

TEST_F(PackageFixture, OfflineTheCachedManifestAndFilesStillOpenTheScene) {
    writePackage(contentFolder(), "HomePage", "5", 2);
    ASSERT_TRUE(update(hostPackage()).ok);

    boot();
    // hosts() reads the address from the running server, so it must be called before the server is
    // reset.
    const auto gone = hosts();
    server.reset(); // no host any more
    Package& p = hostPackage(gone);
    EXPECT_FALSE(wait(p.requestPackageVersion()).ok);
    // The version is passed in by hand because the request for it has just failed. The manifest
    // for 5 then has to come from the cache.
    ASSERT_TRUE(wait(p.updatePackageManifest("5")).ok);
    EXPECT_EQ(p.createDownloader()->totalDownloadCount(), 0);
    EXPECT_TRUE(wait(p.loadSceneAsync(kScenePath)).ok);
    EXPECT_FALSE(wait(p.updatePackageManifest("6")).ok) << "a version never fetched has no manifest";
    server = std::make_unique<testing::ServerProcess>(); // TearDown expects one
}

TEST_F(PackageFixture, AnUpdatedApplicationDropsCachedManifestsButKeepsFiles) {
    writePackage(contentFolder(), "HomePage", "5", 2);
    ASSERT_TRUE(update(hostPackage()).ok);
    // boot() uses 1.0.0 by default, so this restart looks like a newer application over the same
    // cache.
    boot("1.0.1");
    resetServer();
    Package& p = hostPackage();
    ASSERT_TRUE(wait(p.updatePackageManifest("5")).ok);
    EXPECT_EQ(hits("HomePage_5.manifest.json"), 1) << "fetched again";
    // Zero missing files shows that the cached files outlived the manifest and still match the
    // copy fetched again.
    EXPECT_EQ(p.createDownloader()->totalDownloadCount(), 0);
}

TEST_F(PackageFixture, ClearingTheCacheMakesEveryFileMissingAgain) {
    writePackage(contentFolder(), "HomePage", "1", 2);
    Package& p = hostPackage();
    ASSERT_TRUE(update(p).ok);
    // Loading the scene first means the cache is cleared after its files have been in use, not
    // merely downloaded.
    ASSERT_TRUE(wait(p.loadSceneAsync(kScenePath)).ok);
    EXPECT_TRUE(wait(p.clearAllCacheFiles()).ok);
    // The same package and manifest are used, so the new downloader must look at the cache again:
    // 2 data files + 1 bundle = 3.
    EXPECT_EQ(p.createDownloader()->totalDownloadCount(), 3);
    // is_empty() throws for a path that does not exist, so the folder itself has to survive the
    // clearing.
    EXPECT_TRUE(fs::is_empty(cache.file("HomePage/files")));
}

} // namespace
} // namespace lt::test
