#pragma once
// Path text helpers; paths always use "/" as separator.
#include <string>
#include <string_view>

#include "app/utility/UtilityTool.h"

class UtilityTool::PathUtility {
public:
    PathUtility() = delete;

    /// path1 + "/" + path2, nothing removed: "a/" and "b" give "a//b".
    static std::string Combine(std::string_view path1, std::string_view path2);
    static std::string Combine(std::string_view path1, std::string_view path2, std::string_view path3);
    static std::string Combine(std::string_view path1, std::string_view path2, std::string_view path3,
                               std::string_view path4);
    /// Every "\" replaced by "/".
    static std::string RegularPath(std::string_view path);
    /// Cuts from the last "." on, wherever it stands (also inside a folder name); no "." leaves it unchanged.
    static std::string RemoveExtension(std::string_view str);
};
