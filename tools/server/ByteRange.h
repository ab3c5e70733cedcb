#pragma once

#include <cstdint>
#include <string_view>

namespace lt::server {

// The outcome of a "Range" request header against a body of a known size.
struct ByteRange {
    enum class Kind {
        Whole,         // no usable single range: answer 200 with the whole body
        Partial,       // answer 206 with [first, first + length)
        Unsatisfiable, // answer 416
    };
    Kind kind = Kind::Whole;
    std::uint64_t first = 0;
    std::uint64_t length = 0;
};

// Understands one "bytes=a-b", "bytes=a-" or "bytes=-n" range. Malformed headers and lists of
// several ranges fall back to the whole body, which a server may always send instead.
ByteRange parseByteRange(std::string_view header, std::uint64_t size);

// Whether the header is range syntax at all: "bytes=" and a list of "a-b" / "a-" / "-n" with a <= b.
// Requests whose Range is not are refused with 416 before they are routed.
bool rangeHeaderWellFormed(std::string_view header);

} // namespace lt::server
