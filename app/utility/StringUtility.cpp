/*
 * Composite formatting and small UTF-8 text helpers. Each Format overload passes its arguments as
 * an array and a count to compose, which reads the format from left to right, lets the FormatArg
 * named by an item append its text, and pads it. GetDisplaySize and ToKMB pick a unit by magnitude
 * and leave the digits to Format. The builder is shared within a thread, so compose must not be
 * entered again while it is running.
 */
#include "app/utility/StringUtility.h"

#include <cstdint>
#include <stdexcept>

namespace {

constexpr std::size_t kBuilderCapacity = 2048;

// Cleared but not released between calls, so later calls reuse its capacity. compose returns a
// copy, so no caller holds a reference to text that the next call overwrites.
std::string& builder() {
    thread_local std::string text = [] {
        std::string s;
        s.reserve(kBuilderCapacity);
        return s;
    }();
    return text;
}

[[noreturn]] void formatError(std::string_view why, std::string_view format) {
    throw std::invalid_argument("StringUtility::Format: " + std::string(why) + " in \"" + std::string(format) + "\"");
}

// Reads decimal digits from position i and leaves i on the first character after them; at least
// one digit is required. The limit is checked after every digit, so value reaches at most 10000009
// before the throw and cannot overflow even a 32-bit long.
int readNumber(std::string_view f, std::size_t& i, bool allowSign) {
    bool negative = false;
    if (allowSign && i < f.size() && f[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= f.size() || f[i] < '0' || f[i] > '9') formatError("a number is missing", f);
    long value = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
        value = value * 10 + (f[i++] - '0');
        if (value > 1000000) formatError("a number is too large", f);
    }
    return static_cast<int>(negative ? -value : value);
}

void skipSpaces(std::string_view f, std::size_t& i) {
    while (i < f.size() && f[i] == ' ') ++i;
}

// Copies literal text and expands items in a single pass; a malformed item throws, and the partial
// text left in the builder is dropped by the clear at the next call.
std::string compose(std::string_view f, const FormatArg* args, std::size_t count) {
    if (f.empty()) throw std::invalid_argument("StringUtility::Format: format is null or empty");
    std::string& out = builder();
    out.clear();
    std::string item;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        // A closing brace seen here is outside an item, so it must be doubled: "{{0}}" comes out
        // as the literal text "{0}". The extra step of i skips the second brace of the pair.
        if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            formatError("a lone '}'", f);
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        ++i;
        // No sign is accepted here, so the index is never negative and the cast in the next check
        // cannot wrap.
        const int index = readNumber(f, i, false);
        if (static_cast<std::size_t>(index) >= count) formatError("an item names a missing argument", f);
        skipSpaces(f, i);
        int alignment = 0;
        if (i < f.size() && f[i] == ',') {
            ++i;
            skipSpaces(f, i);
            alignment = readNumber(f, i, true);
            skipSpaces(f, i);
        }
        std::string_view itemFormat;
        if (i < f.size() && f[i] == ':') {
            // The first closing brace ends the item, so a format text cannot contain one. Leaving
            // i on that brace lets the check below serve items with and without a format.
            const auto close = f.find('}', i);
            if (close == std::string_view::npos) formatError("an item is not closed", f);
            itemFormat = f.substr(i + 1, close - i - 1);
            i = close;
        }
        if (i >= f.size() || f[i] != '}') formatError("an item is not closed", f);
        // The item is built apart from the output because left padding has to be written before
        // it, once its length is known.
        item.clear();
        args[index].AppendTo(item, itemFormat);
        // The sign picks the side: "ab" with alignment 5 gets three spaces in front, with -5 three
        // behind. Text already as wide as asked is never cut.
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        if (item.size() < width && alignment > 0) out.append(width - item.size(), ' ');
        out += item;
        if (item.size() < width && alignment < 0) out.append(width - item.size(), ' ');
    }
    return out;
}

// Length of the UTF-8 sequence starting with `lead`, 1 for bytes that cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    // Bytes from 0xF5 up fail this test and get 1 from the next line. Bytes 0x80 to 0xC1 fall
    // through to the last return: they are continuation bytes or leads of overlong forms.
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::string UtilityTool::StringUtility::Format(std::string_view format, const FormatArg& arg0) {
    return compose(format, &arg0, 1);
}

std::string UtilityTool::StringUtility::Format(std::string_view format, const FormatArg& arg0,
                                               const FormatArg& arg1) {
    // compose needs the arguments side by side in memory, so the separate references are copied
    // into a local array.
    const FormatArg args[] = {arg0, arg1};
    return compose(format, args, 2);
}

std::string UtilityTool::StringUtility::Format(std::string_view format, const FormatArg& arg0,
                                               const FormatArg& arg1, const FormatArg& arg2) {
    const FormatArg args[] = {arg0, arg1, arg2};
    return compose(format, args, 3);
}

std::string UtilityTool::StringUtility::Format(std::string_view format, const std::vector<FormatArg>& args) {
    return compose(format, args.data(), args.size());
}

std::string UtilityTool::StringUtility::SplitSplice(std::string_view split, char separator) {
    std::string out;
    out.reserve(split.size());
    for (char c : split)
        if (c != separator) out += c;
    return out;
}

// For "a中" (4 bytes) and num 1, start moves from 4 to 3, then back over the continuation bytes to
// 1, and the three bytes of "中" are returned. A num of 0 gives an empty string.
std::string UtilityTool::StringUtility::GetLastSubstring(std::string_view str, int num) {
    if (num < 0) throw std::out_of_range("StringUtility::GetLastSubstring: negative length");
    // Walk back over whole characters: a continuation byte never starts one.
    std::size_t start = str.size();
    for (int taken = 0; taken < num; ++taken) {
        // Must come before the decrement, because start is unsigned and would wrap below zero.
        if (start == 0) throw std::out_of_range("StringUtility::GetLastSubstring: longer than the text");
        --start;
        while (start > 0 && isContinuation(static_cast<unsigned char>(str[start]))) --start;
    }
    return std::string(str.substr(start));
}

bool UtilityTool::StringUtility::ContainsChinese(std::string_view input) {
    for (std::size_t i = 0; i < input.size();) {
        const auto lead = static_cast<unsigned char>(input[i]);
        const std::size_t n = sequenceLength(lead);
        // The range sought is encoded in three bytes only, so everything else advances by one
        // byte; the bounds test keeps a sequence cut off at the end from being read past it.
        if (n == 3 && i + 2 < input.size() && isContinuation(static_cast<unsigned char>(input[i + 1])) &&
            isContinuation(static_cast<unsigned char>(input[i + 2]))) {
            // Joins 4, 6 and 6 payload bits: E4 B8 AD gives 0x4000 + 0xE00 + 0x2D = 0x4E2D.
            const std::uint32_t cp = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(input[i + 1]) & 0x3Fu) << 6) |
                                     (static_cast<unsigned char>(input[i + 2]) & 0x3Fu);
            if (cp >= 0x4E00 && cp <= 0x9FA5) return true;
            i += 3;
        } else {
            ++i;
        }
    }
    return false;
}

std::string UtilityTool::StringUtility::GetDisplaySize(float downloadSpeed) {
    // Units step by 1024, so 1536 gives "1.50KB".
    if (downloadSpeed >= 1048576.0f) return Format("{0:f2}MB", downloadSpeed / 1048576.0f);
    if (downloadSpeed >= 1024.0f) return Format("{0:f2}KB", downloadSpeed / 1024.0f);
    return Format("{0:f2}B", downloadSpeed);
}

std::string UtilityTool::StringUtility::ToKMB(int number) {
    const std::int64_t n = number;
    if (n >= -999 && n <= 999) return Format("{0}", number);
    // Each comma after the 0 divides by 1000 and # drops a trailing zero: 1500 gives "1.5K", 1000
    // gives "1K". Both bounds are tested because the lowest int has no positive counterpart to
    // compare.
    if (n >= -999999 && n <= 999999) return Format("{0:0,.#K}", number);
    if (n >= -999999999 && n <= 999999999) return Format("{0:0,,.##M}", number);
    return Format("{0:0,,,.###B}", number);
}
