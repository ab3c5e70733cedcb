#pragma once
// Small file operations of the package folders. Writes go to "<path>.part" and are renamed into place,
// so a reader (or a process started after a crash) never sees half a file under its real name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lt {

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> readPackageFile(const std::string& path);
/// Writes `bytes` to `path` through "<path>.part" and a rename; creates missing parent folders.
bool writePackageFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

} // namespace lt
