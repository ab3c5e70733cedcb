#pragma once
// The manifest of one package version: which files make it up, with their sizes and SHA-256 digests.
// A cached or downloaded file is used only when it matches its entry.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lt {

struct PackageFileEntry {
    std::string name;   ///< safe single path segment (see PackageNaming.h)
    std::uint64_t size = 0;
    std::string sha256; ///< 64 lower-case hex digits
};

struct PackageManifest {
    std::string package;
    std::string version;
    std::vector<PackageFileEntry> files; ///< sorted by name, names unique

    std::uint64_t totalBytes() const;
    /// The entry named `name`, or null.
    const PackageFileEntry* find(std::string_view name) const;
};

/// Canonical text of a manifest: same manifest, same bytes.
std::string manifestToJson(const PackageManifest& manifest);

/// Reads a manifest from outside data. Null (reason in `error`) for bad JSON, a missing field, an unsafe or
/// duplicate name, a malformed digest, or a package/version other than `expectPackage`/`expectVersion`
/// when those are not empty. Files come back sorted by name.
std::optional<PackageManifest> parseManifest(std::string_view text, std::string* error = nullptr,
                                             std::string_view expectPackage = {},
                                             std::string_view expectVersion = {});

} // namespace lt
