/*
 * Empties token values in reply text and shortens it for the log. LoggedReply redacts before it
 * cuts, so the parser gets the whole reply rather than a broken piece of it. RedactTokens walks
 * the parsed tree, and only text that fails to parse goes through the character scan.
 */
#include "app/net/TokenRedaction.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace {

bool IsTokenKey(const std::string& key) {
    return key.size() == 5 && std::equal(key.begin(), key.end(), "token", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// Reports whether a value was emptied, so the caller can keep the original text, layout included,
// when none was. A matching key loses its whole value, even an object or array.
bool RedactJson(nlohmann::json& j) {
    bool changed = false;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (IsTokenKey(it.key())) {
                it.value() = "";
                changed = true;
            } else {
                changed |= RedactJson(it.value());
            }
        }
    } else if (j.is_array()) {
        for (auto& v : j) changed |= RedactJson(v);
    }
    return changed;
}

/// End of the JSON value starting at `i` (a string with escapes, or a bare scalar up to , } ] or space).
std::size_t ValueEnd(const std::string& s, std::size_t i) {
    if (i < s.size() && s[i] == '"') {
        for (std::size_t k = i + 1; k < s.size(); ++k) {
            // Steps over the escaped character, so the inner quote of "a\"b" does not end the
            // string.
            if (s[k] == '\\') ++k;
            else if (s[k] == '"') return k + 1;
        }
        return s.size(); // unterminated: hide the rest
    }
    std::size_t k = i;
    while (k < s.size() && s[k] != ',' && s[k] != '}' && s[k] != ']' && !std::isspace(static_cast<unsigned char>(s[k])))
        ++k;
    return k;
}

std::string RedactText(std::string s) {
    // Lowercasing byte by byte keeps the length, so an offset found in lower also fits s. Both get
    // the same replacement below to stay aligned.
    std::string lower = s;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::size_t from = 0;
    while (true) {
        const std::size_t at = lower.find("\"token\"", from);
        if (at == std::string::npos) return s;
        std::size_t k = at + 7;
        while (k < s.size() && std::isspace(static_cast<unsigned char>(s[k]))) ++k;
        if (k >= s.size() || s[k] != ':') {
            from = at + 7;
            continue;
        }
        ++k;
        while (k < s.size() && std::isspace(static_cast<unsigned char>(s[k]))) ++k;
        const std::size_t end = ValueEnd(s, k);
        s.replace(k, end - k, "\"\"");
        lower.replace(k, end - k, "\"\"");
        from = k + 2;
    }
}

} // namespace

std::string RedactTokens(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_discarded()) return RedactJson(j) ? j.dump() : text;
    return RedactText(text);
}

std::string LoggedReply(const std::string& text) {
    std::string shown = RedactTokens(text);
    if (shown.size() <= kLoggedReplyBytes) return shown;
    const std::size_t total = shown.size();
    // The limit covers the kept text only; the suffix with the full byte count comes on top.
    std::size_t cut = kLoggedReplyBytes;
    // Never split a UTF-8 sequence: back up over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    shown.resize(cut);
    shown += "…(共" + std::to_string(total) + "字节)";
    return shown;
}
