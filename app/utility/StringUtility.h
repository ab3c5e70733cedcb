#pragma once
// Text helpers, among them composite formatting ("{0}", "{1,5}", "{0:F2}", "{{" for a brace).
#include <string>
#include <string_view>
#include <vector>

#include "app/utility/FormatArg.h"
#include "app/utility/UtilityTool.h"

class UtilityTool::StringUtility {
public:
    StringUtility() = delete;

    /// Composite formatting into one shared builder (per thread): each item is {index[,alignment][:format]},
    /// numbers in the invariant culture. Throws std::invalid_argument for an empty format, an item that names
    /// a missing argument or a malformed item. The builder is emptied first, so nested calls from argument
    /// conversion cannot happen: arguments are converted before formatting starts.
    static std::string Format(std::string_view format, const FormatArg& arg0);
    static std::string Format(std::string_view format, const FormatArg& arg0, const FormatArg& arg1);
    static std::string Format(std::string_view format, const FormatArg& arg0, const FormatArg& arg1,
                              const FormatArg& arg2);
    static std::string Format(std::string_view format, const std::vector<FormatArg>& args);

    /// The text with every `separator` character removed.
    static std::string SplitSplice(std::string_view split, char separator);
    /// The last `num` characters (code points of UTF-8 text). Throws std::out_of_range when `num` is negative
    /// or longer than the text.
    static std::string GetLastSubstring(std::string_view str, int num);
    /// True when a character from U+4E00 to U+9FA5 occurs (UTF-8 text; malformed bytes are skipped).
    static bool ContainsChinese(std::string_view input);
    /// A byte count as "{0:f2}MB", "{0:f2}KB" or "{0:f2}B".
    static std::string GetDisplaySize(float downloadSpeed);
    /// Short text for a count: 999, 1K, 1.5M, 2.147B (K with up to one decimal, M two, B three).
    static std::string ToKMB(int number);
};
