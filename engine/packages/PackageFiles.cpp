/*
 * Reads whole files into strings and replaces files by way of a partial sibling, reporting failure
 * through the return value and an optional message.
 */
#include "engine/packages/PackageFiles.h"

#include "engine/packages/PackageNaming.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lt {

namespace fs = std::filesystem;

std::optional<std::string> readPackageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

bool writePackageFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    std::error_code ec;
    const fs::path target(path);
    // An error here is not reported at once; it surfaces when the partial file below cannot be
    // opened.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string partial = path + std::string(kPartialSuffix);
    {
        // The inner scope closes the stream before the rename, since Windows can refuse to rename
        // a file that is still open.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + partial;
            fs::remove(partial, ec);
            return false;
        }
    }
    fs::rename(partial, target, ec);
    if (ec) {
        if (error) *error = "cannot rename " + partial + ": " + ec.message();
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

} // namespace lt
