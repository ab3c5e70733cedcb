// The settings file is the one input the user (or a packager) writes by hand: any bytes load or fail with
// a reason, and what loads keeps its defaults for keys the file lacks.
#include "app/core/App.h"
#include "fuzz/support/FuzzTemp.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = lt::fuzz::tempFolder() / "settings.json";
    lt::fuzz::writeFile(file, data, size);
    AppSettings settings;
    std::string error;
    if (!settings.LoadFile(file.string(), error) && error.empty()) __builtin_trap(); // a failure says why
    return 0;
}
