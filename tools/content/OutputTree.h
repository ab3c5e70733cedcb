#pragma once
// A folder's worth of output files held in memory, then brought onto disk in one pass. Writing from
// memory keeps the result independent of the order the parts are made in, lets a file that has not
// changed keep its time stamp (so whoever depends on it is not rebuilt), and lets files that the sources
// no longer make be removed.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace lt::content {

class OutputTree {
public:
    /// The marker a tool-owned folder carries; only a folder with it (or an empty one) is ever pruned.
    static constexpr const char* kMarkerName = ".lumitrek-content";

    /// Adds a file at the relative path `path` (forward slashes); false (reason in error()) when the path
    /// is not a plain relative path or is taken.
    bool add(const std::string& path, std::vector<std::uint8_t> bytes);
    bool addText(const std::string& path, const std::string& text);
    /// Adds every file below `folder` (sorted), placed under `prefix`.
    bool addFolder(const std::filesystem::path& folder, const std::string& prefix);

    const std::map<std::string, std::vector<std::uint8_t>>& files() const { return files_; }
    bool contains(const std::string& path) const { return files_.count(path) != 0; }

    /// Brings `folder` to hold exactly these files: changed files are rewritten through a temporary file
    /// and a rename, equal ones are left alone, files it does not hold are removed. A folder that is not
    /// empty and lacks the marker is only added to, never pruned: the tool does not delete what it did
    /// not make. Returns false (reason in error()) on the first failure.
    bool writeTo(const std::filesystem::path& folder);

    const std::string& error() const { return error_; }

private:
    std::map<std::string, std::vector<std::uint8_t>> files_;
    std::string error_;
};

/// Every regular file below `folder` as sorted relative paths with forward slashes; documentation
/// (README.md) and hidden files are left out. Empty when the folder does not exist.
std::vector<std::string> listSourceFiles(const std::filesystem::path& folder);

/// The bytes of a file; empty when it cannot be read (check `ok`).
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path, bool* ok = nullptr);

} // namespace lt::content
