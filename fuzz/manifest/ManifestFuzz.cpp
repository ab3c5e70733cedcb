// Package manifests and the cache's verified record, both read from outside bytes: a manifest comes from
// the content server, the record from a disk that anything may have written. Neither may crash.
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageManifest.h"
#include "fuzz/support/FuzzTemp.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto m = lt::parseManifest(text, &error)) {
        for (const auto& f : m->files)
            if (f.name.empty()) __builtin_trap(); // a parsed manifest names every file
    }

    const auto folder = lt::fuzz::tempFolder() / "cache";
    std::filesystem::create_directories(folder / "files");
    lt::fuzz::writeFile(folder / "verified.json", data, size);
    lt::fuzz::writeFile(folder / "files" / "a.bundle", reinterpret_cast<const std::uint8_t*>("abc"), 3);
    lt::PackageCache cache(folder);
    lt::PackageFileEntry entry;
    entry.name = "a.bundle";
    entry.size = 3;
    entry.sha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    cache.isCached(entry);
    cache.flush();
    return 0;
}
