#pragma once
// Where tests find the source tree (fixtures, content) and the built executables (servers, tools).
#include <cstdlib>
#include <string>

namespace lt::test {

inline std::string sourceDir() {
    if (const char* e = std::getenv("LT_SOURCE_DIR"); e && *e) return e;
#ifdef LT_SOURCE_DIR_DEFAULT
    return LT_SOURCE_DIR_DEFAULT;
#else
    return ".";
#endif
}

inline std::string binDir() {
    if (const char* e = std::getenv("LT_BIN_DIR"); e && *e) return e;
#ifdef LT_BIN_DIR_DEFAULT
    return LT_BIN_DIR_DEFAULT;
#else
    return ".";
#endif
}

} // namespace lt::test
