// Package benchmarks, whole-process, against a real server on loopback (compare.sh drives them):
//   bench_packages write DIR PACKAGE FILES TOTAL_MB      write a package folder with PackageWriter
//   bench_packages download BASE_URL CACHE_DIR PACKAGE   first download of every file into an empty cache
//   bench_packages change BASE_URL CACHE_DIR PACKAGE N   N scene changes to the up-to-date package
// Times are real (steady clock) and printed as "<what> <seconds>".
#include "engine/assets/AssetBundleWriter.h"
#include "engine/net/HttpClient.h"
#include "engine/packages/PackageSystem.h"
#include "engine/packages/PackageWriter.h"
#include "engine/testing/Harness.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

namespace {

const std::string kScene = "Assets/HotUpdateAsset/Amblyopia/Ambl_0/Bench/Bench.scene";

struct Hosts final : lt::RemoteServices {
    std::string base;
    explicit Hosts(std::string b) : base(std::move(b)) {}
    std::string remoteMainUrl(const std::string& f) const override { return base + "/" + f; }
    std::string remoteFallbackUrl(const std::string& f) const override { return base + "/" + f; }
};

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int write(const std::string& dir, const std::string& package, int files, double totalMb) {
    lt::PackageWriter writer(package, "1");
    lt::AssetBundleWriter bundle(package);
    bundle.addText(kScene, R"({"objects":[{"name":"Bench"}]})");
    if (!writer.addBundle(package + ".bundle", bundle)) return 1;
    std::mt19937_64 random(7);
    const auto each = static_cast<std::size_t>(totalMb * 1024 * 1024 / files);
    for (int i = 1; i < files; ++i) {
        std::vector<std::uint8_t> bytes(each);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        char name[32];
        std::snprintf(name, sizeof name, "file%03d.bin", i);
        if (!writer.addFile(name, std::move(bytes))) return 1;
    }
    if (!writer.write(dir)) {
        std::fprintf(stderr, "%s\n", writer.error().c_str());
        return 1;
    }
    return 0;
}

struct Runner {
    lt::Harness harness;
    lt::HttpClient http;
    lt::PackageSystem system;
    lt::Package* package;

    Runner(const std::string& cache, const std::string& name, const std::string& base)
        : http([q = &harness.engine().mainThread()](std::function<void()> fn) { q->post(std::move(fn)); }),
          system(harness.engine(), {cache, "1.0.0", [this] { return &http; }}),
          package(system.createPackage(name)) {
        package->initialize({lt::PlayMode::Host, {}, std::make_shared<Hosts>(base)});
    }
    template <class T>
    T wait(const lt::AsyncResultPtr<T>& r) {
        while (!r->ready()) {
            harness.engine().runFrame(0);
            if (!r->ready()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return r->value();
    }
    /// Version → manifest → download → scene; false when a step failed.
    bool change() {
        const auto& v = wait(package->requestPackageVersion());
        if (!v.ok || !wait(package->updatePackageManifest(v.version)).ok) return false;
        auto downloader = package->createDownloader(10, 3);
        if (!wait(downloader->start()).ok) return false;
        return wait(package->loadSceneAsync(kScene)).ok;
    }
};

} // namespace

int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "write" && argc == 6) return write(argv[2], argv[3], std::atoi(argv[4]), std::atof(argv[5]));
    if ((cmd == "download" && argc == 5) || (cmd == "change" && argc == 6)) {
        Runner runner(argv[3], argv[4], argv[2]);
        const int n = cmd == "change" ? std::atoi(argv[5]) : 1;
        if (cmd == "change" && !runner.change()) return 1; // warm: bring the cache up to date first
        const double start = now();
        for (int i = 0; i < n; ++i)
            if (!runner.change()) {
                std::fprintf(stderr, "%s failed\n", cmd.c_str());
                return 1;
            }
        const double seconds = (now() - start) / n;
        std::printf("%s %.6f\n", cmd == "change" ? "scene_change_seconds" : "download_seconds", seconds);
        return 0;
    }
    std::fprintf(stderr, "usage: see the comment at the top of bench_packages.cpp\n");
    return 2;
}
