#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lt::server {

// Decodes one query component: "%XY" becomes that byte and "+" a blank; a "%" not followed by two
// hex digits stays as it is.
std::string decodeQueryComponent(std::string_view text);

// Splits a raw query (the part after "?") at "&", each piece at its first "="; keys and values are
// decoded after splitting, so escaped "&" and "=" survive inside values. Order is kept.
std::vector<std::pair<std::string, std::string>> parseQuery(std::string_view query);

} // namespace lt::server
