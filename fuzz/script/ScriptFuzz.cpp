// Scripted-input files: any text loads into steps or fails naming its line.
#include "engine/script/ScriptRunner.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    lt::ScriptRunner runner;
    std::string error;
    if (!runner.load(text, error) && error.rfind("line ", 0) != 0) __builtin_trap();
    return 0;
}
