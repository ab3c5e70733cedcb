#pragma once
// The parts of a Chinese grating display name that the system reads.
#include <string_view>

namespace RasterCNNames {

/// A display name containing this text is a combination; every other name is a catalogue record.
inline constexpr std::string_view kCombinationMarker = "光栅组合";
/// The catalogue's fallback record.
inline constexpr std::string_view kDefaultRaster = "超细光球白底红蓝球光栅向左运动慢";
/// The fallback of the saved personal grating.
inline constexpr std::string_view kDefaultUserRaster = "超粗光球红底黑白球光栅向右运动慢";

inline bool IsCombination(std::string_view cnName) {
    return cnName.find(kCombinationMarker) != std::string_view::npos;
}

} // namespace RasterCNNames
