#pragma once
// Read-only zip archive for bundles, on libzip. Opening checks the whole central directory up front
// (entry names, sizes, encryption, duplicates), so later reads only meet data errors.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct zip;
struct zip_source;

namespace lt {

class ZipArchive {
public:
    /// Opens the archive at `path`; null (with `error` set) when it is missing, damaged or refused.
    static std::unique_ptr<ZipArchive> openFile(const std::string& path, std::string& error);
    /// Opens an archive held in memory; the archive keeps the bytes.
    static std::unique_ptr<ZipArchive> openBytes(std::vector<std::uint8_t> bytes, std::string& error);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool contains(const std::string& entry) const { return entries_.count(entry) != 0; }
    /// The uncompressed size the directory claims for `entry`; 0 when absent.
    std::uint64_t claimedSize(const std::string& entry) const;
    /// The whole entry, at most `limit` bytes; none when absent, larger than `limit`, shorter or longer
    /// than its directory record claims, or failing its checksum.
    std::optional<std::vector<std::uint8_t>> read(const std::string& entry, std::uint64_t limit) const;

private:
    ZipArchive() = default;
    static std::unique_ptr<ZipArchive> open(std::unique_ptr<ZipArchive> archive, ::zip_source* source,
                                            std::string& error);

    struct Entry {
        std::uint64_t index = 0;
        std::uint64_t size = 0;
    };
    // Declared before zip_ so the bytes outlive the archive that reads them.
    std::vector<std::uint8_t> bytes_;
    ::zip* zip_ = nullptr;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace lt
