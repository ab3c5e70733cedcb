#include "engine/assets/ZipArchive.h"

#include "engine/assets/BundleLimits.h"
#include "engine/assets/EntryName.h"

#include <zip.h>

#include <algorithm>

namespace lt {

namespace {

std::string zipErrorText(zip_error_t* err) {
    std::string text = zip_error_strerror(err);
    zip_error_fini(err);
    return text;
}

// A directory record ("textures/") holds no data; its name is checked without the trailing slash.
bool isDirectoryEntry(const std::string& name) { return !name.empty() && name.back() == '/'; }

} // namespace

ZipArchive::~ZipArchive() {
    if (zip_) zip_discard(zip_);
}

std::unique_ptr<ZipArchive> ZipArchive::openFile(const std::string& path, std::string& error) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &err);
    if (source == nullptr) {
        error = path + ": " + zipErrorText(&err);
        return nullptr;
    }
    zip_error_fini(&err);
    return open(std::unique_ptr<ZipArchive>(new ZipArchive), source, error);
}

std::unique_ptr<ZipArchive> ZipArchive::openBytes(std::vector<std::uint8_t> bytes, std::string& error) {
    std::unique_ptr<ZipArchive> archive(new ZipArchive);
    archive->bytes_ = std::move(bytes);
    zip_error_t err;
    zip_error_init(&err);
    // freep = 0: the source borrows bytes_, which lives as long as the archive.
    zip_source_t* source = zip_source_buffer_create(archive->bytes_.data(), archive->bytes_.size(), 0, &err);
    if (source == nullptr) {
        error = zipErrorText(&err);
        return nullptr;
    }
    zip_error_fini(&err);
    return open(std::move(archive), source, error);
}

std::unique_ptr<ZipArchive> ZipArchive::open(std::unique_ptr<ZipArchive> archive, zip_source_t* source,
                                             std::string& error) {
    zip_error_t err;
    zip_error_init(&err);
    // CHECKCONS compares every local header with its directory record, which catches archives whose
    // two views of an entry disagree (a classic way to show one tool different data than another).
    archive->zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (archive->zip_ == nullptr) {
        zip_source_free(source);
        error = "not a readable zip archive: " + zipErrorText(&err);
        return nullptr;
    }
    zip_error_fini(&err);

    const zip_int64_t count = zip_get_num_entries(archive->zip_, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > kMaxBundleEntries) {
        error = "too many entries";
        return nullptr;
    }
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive->zip_, i, ZIP_FL_ENC_RAW, &st) != 0 || (st.valid & ZIP_STAT_NAME) == 0 ||
            (st.valid & ZIP_STAT_SIZE) == 0) {
            error = "unreadable directory record";
            return nullptr;
        }
        std::string name = st.name;
        const std::string checked = isDirectoryEntry(name) ? name.substr(0, name.size() - 1) : name;
        if (!isSafeEntryName(checked)) {
            error = "entry name \"" + name + "\" refused";
            return nullptr;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && st.encryption_method != ZIP_EM_NONE) {
            error = "encrypted entry \"" + name + "\"";
            return nullptr;
        }
        if (st.size > kMaxBundleEntryBytes) {
            error = "entry \"" + name + "\" too large";
            return nullptr;
        }
        total += st.size;
        if (total > kMaxBundleTotalBytes) {
            error = "archive too large";
            return nullptr;
        }
        if (isDirectoryEntry(name)) continue;
        // Two records of one name would let different readers see different data; refuse the archive.
        if (!archive->entries_.emplace(std::move(name), Entry{i, st.size}).second) {
            error = "entry name appears twice";
            return nullptr;
        }
    }
    return archive;
}

std::uint64_t ZipArchive::claimedSize(const std::string& entry) const {
    const auto it = entries_.find(entry);
    return it == entries_.end() ? 0 : it->second.size;
}

std::optional<std::vector<std::uint8_t>> ZipArchive::read(const std::string& entry, std::uint64_t limit) const {
    const auto it = entries_.find(entry);
    if (it == entries_.end() || it->second.size > limit) return std::nullopt;
    zip_file_t* file = zip_fopen_index(zip_, it->second.index, 0);
    if (file == nullptr) return std::nullopt;

    // Grow with the data actually inflated instead of trusting the claimed size with one allocation.
    const std::uint64_t expected = it->second.size;
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(expected, 1u << 20)));
    std::uint8_t chunk[64 * 1024];
    bool ok = true;
    for (;;) {
        const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
        if (n < 0) { // includes a checksum mismatch, reported at the end of the data
            ok = false;
            break;
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::uint64_t>(n) > expected) {
            ok = false;
            break;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    if (zip_fclose(file) != 0) ok = false;
    if (!ok || out.size() != expected) return std::nullopt;
    return out;
}

} // namespace lt
