#pragma once
// Builds zip archives with libzip directly, with whatever entry names a test needs (our writer refuses
// the hostile ones), and patches header fields that libzip would never write wrongly.
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace lt::test {

struct RawEntry {
    std::string name;
    std::string data;
    bool directory = false;
};

inline std::vector<std::uint8_t> makeZip(const std::vector<RawEntry>& entries, bool deflate = true) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(target, ZIP_TRUNCATE, &err);
    zip_source_keep(target);
    for (const RawEntry& e : entries) {
        if (e.directory) {
            zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_RAW);
            continue;
        }
        zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
        const zip_int64_t idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW);
        zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9);
    }
    zip_close(za);
    std::vector<std::uint8_t> out;
    zip_source_open(target);
    std::uint8_t buf[4096];
    zip_int64_t n;
    while ((n = zip_source_read(target, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&err);
    return out;
}

inline std::uint32_t readU16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

inline void writeU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Visits the local header (signature PK\3\4) and the central record (PK\1\2) of every entry called
// `name`. The visitor gets the offset of the record and whether it is the central one.
template <typename Fn>
void forEachHeader(std::vector<std::uint8_t>& b, const std::string& name, Fn fn) {
    for (std::size_t i = 0; i + 46 < b.size(); ++i) {
        if (b[i] != 'P' || b[i + 1] != 'K') continue;
        const bool local = b[i + 2] == 3 && b[i + 3] == 4;
        const bool central = b[i + 2] == 1 && b[i + 3] == 2;
        if (!local && !central) continue;
        const std::size_t nameLen = readU16(b, i + (local ? 26 : 28));
        const std::size_t nameAt = i + (local ? 30 : 46);
        if (nameLen == name.size() && nameAt + nameLen <= b.size() &&
            std::memcmp(b.data() + nameAt, name.data(), nameLen) == 0) {
            fn(i, central);
        }
    }
}

/// Sets the uncompressed size both headers of `name` claim, keeping them consistent with each other.
inline void patchUncompressedSize(std::vector<std::uint8_t>& b, const std::string& name, std::uint32_t size) {
    forEachHeader(b, name, [&](std::size_t at, bool central) { writeU32(b, at + (central ? 24 : 22), size); });
}

/// Renames entry `from` to `to` (same length) in both headers, e.g. to make two entries of one name.
inline void patchName(std::vector<std::uint8_t>& b, const std::string& from, const std::string& to) {
    forEachHeader(b, from, [&](std::size_t at, bool central) {
        std::memcpy(b.data() + at + (central ? 46 : 30), to.data(), to.size());
    });
}

} // namespace lt::test
