#pragma once
// Entry names inside a bundle archive are relative paths in the archive's own tree.
#include <string_view>

namespace lt {

/// True for a relative, forward-slash path whose every segment is a plain name: not empty, not
/// absolute, no "." or ".." segment, no backslash, no drive letter or other colon, no control byte,
/// at most kMaxEntryNameBytes long. Such a name cannot reach outside the tree it is extracted into.
bool isSafeEntryName(std::string_view name);

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF): the
/// only names a JSON index can carry.
bool isValidUtf8(std::string_view text);

} // namespace lt
