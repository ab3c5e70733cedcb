/*
 * Collects output files in a sorted map, then brings a folder on disk in line with it. The add
 * calls fill the map, refusing a bad or repeated path; writeTo compares, replaces and finally
 * prunes against that same map, so it belongs after the last add. Each false return leaves its
 * reason in error_, and whatever was added or written before it stays in place.
 */
#include "tools/content/OutputTree.h"

#include "engine/assets/EntryName.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace lt::content {

std::vector<std::uint8_t> readFileBytes(const fs::path& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    // Tells an empty file from one that did not open, since both give back an empty vector.
    if (ok) *ok = static_cast<bool>(in);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> listSourceFiles(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string leaf = it->path().filename().string();
        if (leaf.starts_with(".")) {
            // Without this the walk would still go down into a folder such as ".git" and list the
            // visible files inside it.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || leaf == "README.md") continue;
        out.push_back(fs::relative(it->path(), folder).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool OutputTree::add(const std::string& path, std::vector<std::uint8_t> bytes) {
    // The marker's name is refused because writeTo writes that file itself.
    if (!isSafeEntryName(path) || path == kMarkerName) {
        error_ = "output path \"" + path + "\" is not a plain relative path";
        return false;
    }
    // On a repeat, emplace leaves the first file's bytes in the map.
    if (!files_.emplace(path, std::move(bytes)).second) {
        error_ = "output path \"" + path + "\" is made twice";
        return false;
    }
    return true;
}

bool OutputTree::addText(const std::string& path, const std::string& text) {
    return add(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool OutputTree::addFolder(const fs::path& folder, const std::string& prefix) {
    for (const std::string& rel : listSourceFiles(folder)) {
        bool ok = false;
        auto bytes = readFileBytes(folder / rel, &ok);
        if (!ok) {
            error_ = "cannot read " + (folder / rel).string();
            return false;
        }
        if (!add(prefix.empty() ? rel : prefix + "/" + rel, std::move(bytes))) return false;
    }
    return true;
}

bool OutputTree::writeTo(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error_ = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    const fs::path marker = folder / kMarkerName;
    // Must be settled before the first write: after it, a folder that began empty would no longer
    // look empty and would miss both the pruning and the marker.
    const bool owned = fs::exists(marker, ec) || fs::is_empty(folder, ec);

    for (const auto& [rel, bytes] : files_) {
        const fs::path target = folder / rel;
        bool same = false;
        // Comparing sizes first spares reading files that cannot match; a missing target sets ec
        // and so counts as changed.
        if (fs::file_size(target, ec) == bytes.size() && !ec) same = readFileBytes(target) == bytes;
        if (same) continue;
        fs::create_directories(target.parent_path(), ec);
        // Kept beside its target so that the rename does not have to cross file systems.
        const fs::path temp = target.string() + ".part";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                error_ = "cannot write " + temp.string();
                return false;
            }
        }
        fs::rename(temp, target, ec);
        if (ec) {
            error_ = "cannot move " + temp.string() + " into place: " + ec.message();
            return false;
        }
    }
    if (!owned) return true;

    // Prune: files we did not make this time, then folders left empty (deepest first).
    std::vector<fs::path> stale, folders;
    // Paths are gathered first and removed afterwards, since changing a folder during the walk
    // leaves it unspecified what the iterator still sees.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_directory() && !it->is_symlink()) {
            folders.push_back(it->path());
            continue;
        }
        const std::string rel = fs::relative(it->path(), folder).generic_string();
        if (rel != kMarkerName && !files_.count(rel)) stale.push_back(it->path());
    }
    for (const fs::path& p : stale) fs::remove(p, ec);
    // A parent's path is a prefix of its child's, so descending order puts "out/a/b" before
    // "out/a", which may then be empty by its turn.
    std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) { return a.string() > b.string(); });
    for (const fs::path& p : folders) {
        if (fs::is_empty(p, ec)) fs::remove(p, ec);
    }
    // With the marker present, the next run counts the folder as owned although it is no longer
    // empty.
    std::ofstream(marker, std::ios::trunc) << "This folder is made by lumitrek-content; it may remove any file here.\n";
    return true;
}

} // namespace lt::content
