#pragma once
// Percent-encoding for URL query values and form bodies.
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace lt {

/// Every byte except the unreserved ones (A-Z a-z 0-9 - _ . ~) as %XX with upper-case hex; UTF-8 text
/// is encoded byte by byte.
std::string percentEncode(std::string_view text);
/// "k1=v1&k2=v2" with keys and values percent-encoded, in the given order.
std::string formEncode(const HttpFields& fields);

} // namespace lt
