#pragma once
// Turns one fuzz input into bundle bytes. Input that starts with "PK" is taken as an archive as it is, so
// damaged zip structure gets explored. Anything else is packed into a valid archive first: a mutated
// index or entry inside a real archive would almost never survive the checksums, so without this step the
// fuzzer would hardly reach the index parser, the entry checks or the decoders.
//
// Packed form: chunks separated by "@@@@"; the first is the index document (stored as bundle.json),
// then pairs of entry name and entry data. Names are used as they come, hostile ones included.
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace lt::fuzz {

inline constexpr std::string_view kChunkSeparator = "@@@@";

inline std::vector<std::string_view> splitChunks(std::string_view text) {
    std::vector<std::string_view> chunks;
    for (;;) {
        const auto at = text.find(kChunkSeparator);
        chunks.push_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + kChunkSeparator.size());
    }
    return chunks;
}

/// A stored (uncompressed) archive of `entries` (name, data); empty if libzip refuses one of them.
inline std::vector<std::uint8_t> packEntries(const std::vector<std::pair<std::string, std::string_view>>& entries) {
    std::vector<std::uint8_t> out;
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_error_fini(&err);
    if (!target) return out;
    zip_t* za = zip_open_from_source(target, ZIP_TRUNCATE, nullptr);
    if (!za) {
        zip_source_free(target);
        return out;
    }
    zip_source_keep(target);
    bool ok = true;
    for (const auto& [name, data] : entries) {
        zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
        const zip_int64_t idx = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_RAW) : -1;
        if (idx < 0) {
            if (src) zip_source_free(src);
            ok = false;
            break;
        }
        zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
    }
    if (!ok || zip_close(za) != 0) {
        zip_discard(za);
        zip_source_free(target);
        return out;
    }
    if (zip_source_open(target) == 0) {
        std::uint8_t buf[4096];
        zip_int64_t n;
        while ((n = zip_source_read(target, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
        zip_source_close(target);
    }
    zip_source_free(target);
    return out;
}

inline std::vector<std::uint8_t> bundleBytes(const std::uint8_t* data, std::size_t size) {
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') return {data, data + size};
    const auto chunks = splitChunks({reinterpret_cast<const char*>(data), size});
    std::vector<std::pair<std::string, std::string_view>> entries;
    entries.emplace_back("bundle.json", chunks[0]);
    for (std::size_t i = 1; i + 1 < chunks.size(); i += 2) {
        // A NUL would cut the name short inside libzip; such names cannot be stored, so drop the pair.
        if (chunks[i].empty() || std::memchr(chunks[i].data(), 0, chunks[i].size())) continue;
        entries.emplace_back(std::string(chunks[i]), chunks[i + 1]);
    }
    return packEntries(entries);
}

} // namespace lt::fuzz
