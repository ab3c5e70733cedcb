/*
 * Turns the catalogue text into records. Parse cuts it into lines and fields, which stay views
 * into the caller's text until a record copies the names, and converts the last two fields with
 * ParseInt and ParseFloat. A malformed line costs one warning and does not stop the lines after
 * it.
 */
#include "app/training/raster/RasterCatalogueText.h"

#include <charconv>
#include <cmath>

namespace {

bool isBlank(char c) {
    // The carriage return counts as blank, so lines ending in CR LF still parse in their last
    // field.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// from_chars takes no leading '+', while hand-written data may carry one.
std::string_view dropPlus(std::string_view s) {
    // "+-5" keeps its plus and is therefore refused; with the plus dropped it would read as -5.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

// Empty pieces are kept, so n separators give n + 1 pieces: "a,,b" gives three, and an empty text
// gives one. The field count in Parse relies on this.
std::vector<std::string_view> splitAt(std::string_view s, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = s.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(s.substr(start));
            return pieces;
        }
        pieces.push_back(s.substr(start, end - start));
        start = end + 1;
    }
}

void report(const RasterWarningSink& warn, std::size_t lineNumber, const char* what) {
    if (warn) warn("光栅数据第" + std::to_string(lineNumber) + "行" + what + "，已跳过");
}

} // namespace

std::optional<std::int32_t> RasterCatalogueText::ParseInt(std::string_view field) {
    std::string_view s = dropPlus(trimBlanks(field));
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end test refuses trailing characters: "12x" converts to 12 but stops at the x. A number
    // beyond 32 bits fails through ec.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

std::optional<float> RasterCatalogueText::ParseFloat(std::string_view field) {
    std::string_view s = dropPlus(trimBlanks(field));
    float value = 0;
    // The general format takes both "1.5" and "1e2", and from_chars ignores the locale, so the
    // separator is a point on every system.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    // An infinite or NaN speed would turn every offset of the player into NaN.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::vector<RasterReceiveData> RasterCatalogueText::Parse(std::string_view text,
                                                          const RasterWarningSink& warn) {
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first display name, and the byte-for-byte
    // search for that name would fail.
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());

    std::vector<RasterReceiveData> records;
    std::vector<std::string_view> lines = splitAt(text, '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::size_t lineNumber = i + 1;
        // A text that ends with a line feed has an empty last piece, which is reported here too.
        if (trimBlanks(lines[i]).empty()) {
            report(warn, lineNumber, "为空");
            continue;
        }
        std::vector<std::string_view> fields = splitAt(lines[i], ',');
        if (fields.size() != 4) {
            report(warn, lineNumber, "不是四个字段");
            continue;
        }
        std::optional<std::int32_t> type = ParseInt(fields[2]);
        std::optional<float> speed = ParseFloat(fields[3]);
        if (!type || !speed) {
            report(warn, lineNumber, "的数字无法解析");
            continue;
        }
        // The names are stored untrimmed, so a blank beside a comma belongs to the name and counts
        // in look-ups.
        records.push_back({std::string(fields[0]), std::string(fields[1]), *type, *speed});
    }
    return records;
}
