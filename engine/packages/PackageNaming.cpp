/*
 * Decides which names may become path segments and forms the names of the version and manifest
 * files.
 */
#include "engine/packages/PackageNaming.h"

namespace lt {

bool isSafePackageName(std::string_view name) {
    // Refusing a leading dot also rules out "." and "..".
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    // "a.part" is refused because it is the name under which "a" is written before its rename.
    return !(name.size() >= kPartialSuffix.size() && name.substr(name.size() - kPartialSuffix.size()) == kPartialSuffix);
}

std::string packageVersionFileName(std::string_view package) { return std::string(package) + ".version"; }

std::string packageManifestFileName(std::string_view package, std::string_view version) {
    return std::string(package) + "_" + std::string(version) + ".manifest.json";
}

} // namespace lt
