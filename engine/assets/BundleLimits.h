#pragma once
// Size bounds for reading bundles. A bundle comes from the content server or the disk cache, so every
// size in it is outside data: a small archive can claim (or inflate to) gigabytes. The limits sit far
// above anything our content tool makes (a few MB of pictures and clips per bundle) and far below what
// would take the device down.
#include <cstdint>

namespace lt {

/// Largest uncompressed size of one entry: 256 MiB (a minutes-long clip is a few MB).
inline constexpr std::uint64_t kMaxBundleEntryBytes = 256ull << 20;
/// Largest sum of all entries' uncompressed sizes: 1 GiB.
inline constexpr std::uint64_t kMaxBundleTotalBytes = 1ull << 30;
/// Largest index document: 4 MiB (about 20 000 assets).
inline constexpr std::uint64_t kMaxBundleIndexBytes = 4ull << 20;
/// Most entries in one archive.
inline constexpr std::uint64_t kMaxBundleEntries = 65536;
/// Longest entry or asset name, in bytes.
inline constexpr std::size_t kMaxEntryNameBytes = 1024;

} // namespace lt
