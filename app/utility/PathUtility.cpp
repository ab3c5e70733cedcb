/*
 * Builds and cleans path text without touching the file system; the joins go through
 * StringUtility::Format.
 */
#include "app/utility/PathUtility.h"

#include <algorithm>

#include "app/utility/StringUtility.h"

std::string UtilityTool::PathUtility::Combine(std::string_view path1, std::string_view path2) {
    // Only the pattern is scanned for braces, so a path holding "{" or "}" is inserted as it
    // stands.
    return StringUtility::Format("{0}/{1}", path1, path2);
}

std::string UtilityTool::PathUtility::Combine(std::string_view path1, std::string_view path2,
                                              std::string_view path3) {
    return StringUtility::Format("{0}/{1}/{2}", path1, path2, path3);
}

std::string UtilityTool::PathUtility::Combine(std::string_view path1, std::string_view path2,
                                              std::string_view path3, std::string_view path4) {
    // The fixed overloads of Format end at three arguments, so four go in as a list.
    return StringUtility::Format("{0}/{1}/{2}/{3}", {path1, path2, path3, path4});
}

std::string UtilityTool::PathUtility::RegularPath(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string UtilityTool::PathUtility::RemoveExtension(std::string_view str) {
    const auto dot = str.rfind('.');
    // "a/b.tar.gz" gives "a/b.tar", since only the last dot counts.
    if (dot == std::string_view::npos) return std::string(str);
    return std::string(str.substr(0, dot));
}
