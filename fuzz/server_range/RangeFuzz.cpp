// Parses arbitrary Range headers against arbitrary body sizes and checks the promised outcome.
#include "tools/server/ByteRange.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

using lt::server::ByteRange;

// Input: eight bytes of body size (small sizes are the interesting ones: only the low 40 bits are
// used), then the header text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    std::uint64_t bodySize = 0;
    std::memcpy(&bodySize, data, 8);
    bodySize &= (std::uint64_t{1} << 40) - 1;
    const std::string_view header(reinterpret_cast<const char*>(data + 8), size - 8);

    const ByteRange r = lt::server::parseByteRange(header, bodySize);
    switch (r.kind) {
    case ByteRange::Kind::Partial:
        if (r.length == 0 || r.first >= bodySize || r.length > bodySize - r.first) std::abort();
        break;
    case ByteRange::Kind::Unsatisfiable:
        break;
    case ByteRange::Kind::Whole:
        if (r.first != 0 || r.length != 0) std::abort();
        break;
    }
    // The front's syntax check must hold up to anything as well.
    static_cast<void>(lt::server::rangeHeaderWellFormed(header));
    return 0;
}
