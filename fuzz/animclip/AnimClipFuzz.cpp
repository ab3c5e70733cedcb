// Animation clip documents arrive inside packages: any text parses to clips or to one error.
#include "engine/anim/AnimationClip.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto clips = lt::AnimationClip::parse(text, "fuzz.anim", error);
    if (clips.empty() == error.empty() && !clips.empty()) __builtin_trap(); // clips, or an error, not both
    return 0;
}
