/*
 * Pins down text formatting, short number displays and character-based string cuts through tables
 * of inputs and exact expected texts. Formatting is checked in three steps: composing items,
 * rejecting malformed formats, then number output for each value type. The string helpers are held
 * to whole characters rather than UTF-8 bytes.
 */
#include "app/utility/StringUtility.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace {

using Str = UtilityTool::StringUtility;

TEST(StringUtilityFormat, ComposesItemsEscapesAndAlignment) {
    EXPECT_EQ(Str::Format("{0}/{1}", "a", "b"), "a/b");
    EXPECT_EQ(Str::Format("{1}{0}{1}", 1, "x"), "x1x");
    // The outer pairs are escapes for one literal brace each; the inner {0} is the item.
    EXPECT_EQ(Str::Format("{{{0}}}", 7), "{7}");
    // A positive width pads on the left and a negative one on the right. A space between the comma
    // and the width is accepted.
    EXPECT_EQ(Str::Format("[{0,4}][{0,-4}][{1, 3}]", "ab", 5), "[  ab][ab  ][  5]");
    EXPECT_EQ(Str::Format("{0}-{1}-{2}", true, 'c', nullptr), "True-c-");
    // The braced list passes all four arguments as one value. Items 1 and 0 print 2.5 and 1 side
    // by side, hence the "2.51".
    EXPECT_EQ(Str::Format("{3}{2}{1}{0}", {1, 2.5, "z", std::string("w")}), "wz2.51");
    // The shared builder grows past its initial size and is emptied between calls.
    const std::string big(5000, 'q');
    EXPECT_EQ(Str::Format("{0}!", big), big + "!");
    EXPECT_EQ(Str::Format("{0}", "short"), "short");
}

TEST(StringUtilityFormat, RejectsBadFormats) {
    // An empty format is refused too. "{1}" fails because a single argument leaves only index 0.
    for (const char* bad : {"", "{1}", "{0", "x}", "{a}", "{0:F2", "{0,}"})
        EXPECT_THROW(Str::Format(bad, 1), std::invalid_argument) << bad;
    EXPECT_THROW(Str::Format("{0:Q}", 1), std::invalid_argument);
    // D takes whole numbers only: 1.5 is refused, not rounded.
    EXPECT_THROW(Str::Format("{0:D2}", 1.5), std::invalid_argument);
}

// FormatArg lets one table mix integer and floating types. The type matters as well as the value:
// -1 prints eight hex digits as an int but four as a short.
struct NumberCase {
    FormatArg value;
    const char* format;
    const char* expected;
};

TEST(StringUtilityFormat, NumbersUseTheInvariantCulture) {
    // 1.125 is an exact tie and goes to the even 1.12, while 2.675 is stored slightly below the
    // tie and gives 2.67. In a custom pattern the exact tie 0.125 goes up to 0.13.
    const NumberCase cases[] = {
        {5, "{0:D2}", "05"},
        {-5, "{0:D3}", "-005"},
        {255, "{0:X}", "FF"},
        {255, "{0:x4}", "00ff"},
        {-1, "{0:X}", "FFFFFFFF"},
        {static_cast<short>(-1), "{0:X}", "FFFF"},
        {1234567, "{0:N0}", "1,234,567"},
        {-1234.5, "{0:N2}", "-1,234.50"},
        {12, "{0:F2}", "12.00"},
        {0.5, "{0:P1}", "50.0 %"},
        // Standard formats round the exact binary value, ties to even.
        {1.125, "{0:F2}", "1.12"},
        {1.375, "{0:f2}", "1.38"},
        {2.675, "{0:F2}", "2.67"},
        {-0.5, "{0:F0}", "-0"},
        {1234.5678, "{0:E3}", "1.235E+003"},
        // Custom patterns round half away from zero.
        {7, "{0:00}", "07"},
        {123, "{0:00}", "123"},
        {2.5, "{0:0}", "3"},
        {0.125, "{0:0.##}", "0.13"},
        {1.0, "{0:0.##}", "1"},
        {0.5, "{0:#.#}", ".5"},
        {1234.5678, "{0:#,##0.00}", "1,234.57"},
        {-1234567, "{0:#,#}", "-1,234,567"},
        {3, "{0:0.0%}", "300.0%"},
        {5, "{0:'#'0}", "#5"},
        {-3, "{0:0;(0)}", "(3)"},
        {0, "{0:0;(0);zero}", "zero"},
        // Default text: shortest round trip, exponent outside 1e-5 .. 1e15.
        {0.1 + 0.2, "{0}", "0.30000000000000004"},
        {0.1f, "{0}", "0.1"},
        {1e15, "{0}", "1E+15"},
        {123456789012345.0, "{0}", "123456789012345"},
        {1e-5, "{0}", "1E-05"},
        {-2.5e20, "{0}", "-2.5E+20"},
        {1e7f, "{0}", "1E+07"},
        {0.0001, "{0}", "0.0001"},
        {std::numeric_limits<double>::infinity(), "{0}", "Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "{0:F2}", "NaN"},
        {std::numeric_limits<long long>::min(), "{0}", "-9223372036854775808"},
        {std::numeric_limits<unsigned long long>::max(), "{0:N0}", "18,446,744,073,709,551,615"},
    };
    // The format is printed on failure to tell the rows apart, since one test runs them all.
    for (const NumberCase& c : cases) EXPECT_EQ(Str::Format(c.format, c.value), c.expected) << c.format;
}

TEST(StringUtility, DisplaySizeAndAbbreviations) {
    // The unit is chosen before rounding: 1048575 is still under 1024 KB, so it stays in KB
    // although it rounds to 1024.00. 1152 / 1024 = 1.125 is shown as 1.12.
    const std::pair<float, const char*> sizes[] = {
        {0, "0.00B"}, {1023, "1023.00B"}, {1024, "1.00KB"}, {1536, "1.50KB"}, {1152, "1.12KB"},
        {1048575, "1024.00KB"}, {1048576, "1.00MB"}, {5.5f * 1048576, "5.50MB"},
    };
    for (auto [bytes, text] : sizes) EXPECT_EQ(Str::GetDisplaySize(bytes), text) << bytes;

    // Up to one decimal is kept for K, two for M and three for B, with trailing zeros dropped:
    // 1250 gives 1.25, then 1.3K. Rounding does not move a value to the next unit, so 999999 is
    // 1000K. INT_MIN is listed because its magnitude does not fit in an int.
    const std::pair<int, const char*> counts[] = {
        {0, "0"}, {999, "999"}, {-999, "-999"}, {1000, "1K"}, {-1000, "-1K"}, {1001, "1K"}, {1050, "1.1K"},
        {1250, "1.3K"}, {999999, "1000K"}, {1000000, "1M"}, {1500000, "1.5M"}, {1234567, "1.23M"},
        {-999999999, "-1000M"}, {1234567890, "1.235B"}, {INT_MAX, "2.147B"}, {INT_MIN, "-2.147B"},
    };
    for (auto [n, text] : counts) EXPECT_EQ(Str::ToKMB(n), text) << n;
}

TEST(StringUtility, SplitSpliceAndLastSubstring) {
    EXPECT_EQ(Str::SplitSplice("2.10.3", '.'), "2103");
    EXPECT_EQ(Str::SplitSplice("..", '.'), "");
    EXPECT_EQ(Str::SplitSplice("abc", '.'), "abc");

    EXPECT_EQ(Str::GetLastSubstring("abcdef", 2), "ef");
    EXPECT_EQ(Str::GetLastSubstring("abc", 0), "");
    EXPECT_EQ(Str::GetLastSubstring("abc", 3), "abc");
    EXPECT_EQ(Str::GetLastSubstring("训练中文字", 2), "文字"); // whole characters, not bytes
    // The limit counts characters: this text has six bytes but only two characters, so asking for
    // three throws.
    EXPECT_THROW(Str::GetLastSubstring("中文", 3), std::out_of_range);
    EXPECT_THROW(Str::GetLastSubstring("abc", -1), std::out_of_range);
}

TEST(StringUtility, ContainsChinese) {
    // The escaped bytes spell the characters on both sides of each range end, so a bound that is
    // off by one fails here.
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"abc 123", false},
        {"abc中", true},
        {"\xE4\xB8\x80", true},  // U+4E00, first of the range
        {"\xE9\xBE\xA5", true},  // U+9FA5, last
        {"\xE9\xBE\xA6", false}, // U+9FA6
        {"\xE4\xB7\xBF", false}, // U+4DFF
        {"\xE4\xB8", false},     // cut short
        {"ｶﾀｶﾅ", false},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(Str::ContainsChinese(text), expected) << text;
}

} // namespace
