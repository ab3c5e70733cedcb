/*
 * Maps a resource path to a file below the root folder and reads it whole; an unset root, a
 * refused path and a missing file yield an empty optional.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

namespace lt {

std::optional<std::filesystem::path> Resources::locate(const std::string& path) const {
    if (root_.empty() || path.empty()) return std::nullopt;
    const std::filesystem::path rel(path);
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    // The extension is appended, not swapped in, so "a.b" tries "a.b.json" first.
    for (const char* ext : {".json", ".txt", ".bytes", ""}) {
        std::filesystem::path p = root_ / (path + ext);
        // With an error_code, a failed lookup counts as no match instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(const std::string& path) const {
    auto file = locate(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace lt
