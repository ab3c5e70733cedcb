#pragma once
// The names a package folder is made of. Package names, versions and file names travel from the server
// into cache paths, so each must be one plain path segment: letters, digits, '.', '_' and '-', not
// starting with '.', at most 128 bytes. Anything else is refused before it can name a path.
#include <string>
#include <string_view>

namespace lt {

/// True when `name` is a safe single path segment as described above.
bool isSafePackageName(std::string_view name);

/// "<Package>.version": the file holding the package's current version text.
std::string packageVersionFileName(std::string_view package);
/// "<Package>_<version>.manifest.json": the manifest of one version.
std::string packageManifestFileName(std::string_view package, std::string_view version);

/// Suffix of files still being written or downloaded; never a valid package file name.
inline constexpr std::string_view kPartialSuffix = ".part";

} // namespace lt
