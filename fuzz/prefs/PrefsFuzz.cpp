// The preferences database is a file on disk that a crash, a full disk or another program may have
// damaged: any bytes open as a usable store (the damaged file moved aside), never an abort.
#include "engine/storage/Preferences.h"
#include "fuzz/support/FuzzTemp.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const auto dir = lt::fuzz::tempFolder() / "prefs";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto file = dir / "prefs.db";
    lt::fuzz::writeFile(file, data, size);
    auto prefs = lt::Preferences::open(file);
    prefs->getString("MyUserStatement");
    prefs->setInt("fresh", 1);
    if (prefs->getInt("fresh") != 1) __builtin_trap(); // whatever was on disk, the store works
    return 0;
}
