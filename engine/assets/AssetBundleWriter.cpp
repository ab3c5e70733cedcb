/*
 * Gathers assets in memory and turns them into one zip archive. Each add call checks its input
 * first and appends to pending_ as its last step, so a refusal leaves the list as it was. A sprite
 * looks up its texture in that list, which is why the texture has to be added first. build() turns
 * the list into an index plus one archive entry per non-sprite asset, and writeFile() puts the
 * result of build() on disk. Failures share error_, which a later success does not clear, so read
 * it only after a call has failed.
 */
#include "engine/assets/AssetBundleWriter.h"

#include "engine/assets/BundleLimits.h"
#include "engine/assets/EntryName.h"

#include <zip.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace lt {

namespace {

// 1 January 2000, 00:00 as MS-DOS date and time; written as raw fields so no time zone enters.
constexpr zip_uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint32_t kFileMode = 0100644u << 16; // regular file, rw-r--r--, in the Unix attribute field

// The size test comes first because s.size() - t.size() would wrap round for a short s. Case
// matters: "a.PNG" does not end with ".png", so addTexture stores it as textures/a.PNG.png.
bool endsWith(const std::string& s, const char* suffix) {
    const std::string t = suffix;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Pulls every byte of a finished in-memory archive out of its source.
std::vector<std::uint8_t> drain(zip_source_t* source, std::string& error) {
    std::vector<std::uint8_t> out;
    if (zip_source_open(source) != 0) {
        error = zip_error_strerror(zip_source_error(source));
        // The source never opened, so there is nothing to close on this path.
        return out;
    }
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_source_read(source, chunk, sizeof chunk);
        if (n < 0) {
            error = zip_error_strerror(zip_source_error(source));
            // Drop what was read so far: an empty result is how build() reports failure, and half
            // an archive must not pass for a whole one.
            out.clear();
            break;
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    zip_source_close(source);
    return out;
}

} // namespace

AssetBundleWriter::AssetBundleWriter(std::string bundleName) { index_.name = std::move(bundleName); }

// Names must be unique across kinds, so a text "a" blocks a sprite "a" although their entries
// would differ. A sprite passes an empty entry, which skips both entry checks and lets many
// sprites point at one picture.
bool AssetBundleWriter::admit(const std::string& name, const std::string& entry) {
    if (!isSafeEntryName(name) || (!entry.empty() && !isSafeEntryName(entry)) || !isValidUtf8(name)) {
        error_ = "asset name \"" + name + "\" is not a safe relative UTF-8 path";
        return false;
    }
    for (const Pending& p : pending_) {
        if (p.asset.name == name) {
            error_ = "asset name \"" + name + "\" used twice";
            return false;
        }
        // "a" and "a.png" would both be stored as textures/a.png.
        if (!entry.empty() && p.asset.kind != AssetKind::Sprite && p.asset.entry == entry) {
            error_ = "asset \"" + name + "\" would overwrite entry " + entry;
            return false;
        }
    }
    return true;
}

// The pointer goes into pending_ and may dangle after the next push_back, so use it before
// appending anything.
const AssetBundleWriter::Pending* AssetBundleWriter::findTexture(const std::string& name) const {
    for (const Pending& p : pending_) {
        if (p.asset.kind == AssetKind::Texture && p.asset.name == name) return &p;
    }
    return nullptr;
}

bool AssetBundleWriter::addTexture(const std::string& name, const Image& image, FilterMode filter, WrapMode wrap) {
    // Both "hero" and "hero.png" give textures/hero.png; admit() refuses the second of them.
    const std::string entry = "textures/" + name + (endsWith(name, ".png") ? "" : ".png");
    if (!admit(name, entry)) return false;
    Pending p;
    p.asset.name = name;
    p.asset.kind = AssetKind::Texture;
    p.asset.entry = entry;
    p.asset.filter = filter;
    p.asset.wrap = wrap;
    p.data = encodePng(image);
    p.compress = false; // PNG is deflated already
    if (p.data.empty()) {
        error_ = "texture \"" + name + "\": picture cannot be encoded";
        return false;
    }
    // Keep the size next to the data so sprites can be checked against it.
    p.asset.rect = {0, 0, float(image.width), float(image.height)};
    pending_.push_back(std::move(p));
    return true;
}

bool AssetBundleWriter::addSprite(const std::string& name, const std::string& textureName, Rect rect, Vec2 pivot,
                                  float pixelsPerUnit, Vec4 border) {
    const Pending* texture = findTexture(textureName);
    // The texture is looked up before the name is checked, so a sprite with both faults reports
    // the missing texture.
    if (!texture) {
        error_ = "sprite \"" + name + "\": no texture \"" + textureName + "\" added before it";
        return false;
    }
    if (!admit(name, {})) return false; // a sprite adds no entry of its own
    BundleAsset a;
    a.name = name;
    a.kind = AssetKind::Sprite;
    a.entry = texture->asset.entry;
    a.rect = rect;
    a.pivot = pivot;
    a.pixelsPerUnit = pixelsPerUnit;
    a.border = border;
    // NaN has to be caught here because a test such as pixelsPerUnit <= 0 is false for it. The
    // border is left out: a NaN or infinite inset already fails the comparisons in
    // spriteFitsTexture().
    const bool finite = std::isfinite(pivot.x) && std::isfinite(pivot.y) && std::isfinite(pixelsPerUnit) &&
                        std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                        std::isfinite(rect.height);
    if (!finite || pixelsPerUnit <= 0 ||
        !spriteFitsTexture(a, int(texture->asset.rect.width), int(texture->asset.rect.height))) {
        error_ = "sprite \"" + name + "\": rectangle, border or scale does not fit texture \"" + textureName + "\"";
        return false;
    }
    // Empty data marks an asset without an entry of its own. The texture pointer must not be used
    // after this push.
    pending_.push_back(Pending{std::move(a), {}, false});
    return true;
}

bool AssetBundleWriter::addText(const std::string& name, std::string text) {
    const std::string entry = "texts/" + name;
    if (!admit(name, entry)) return false;
    Pending p{{}, std::vector<std::uint8_t>(text.begin(), text.end()), true};
    p.asset.name = name;
    p.asset.kind = AssetKind::Text;
    p.asset.entry = entry;
    pending_.push_back(std::move(p));
    return true;
}

bool AssetBundleWriter::addAudio(const std::string& name, std::vector<std::uint8_t> encoded) {
    const std::string entry = "audio/" + name;
    if (!admit(name, entry)) return false;
    Pending p{{}, std::move(encoded), false}; // compressed audio does not deflate
    p.asset.name = name;
    p.asset.kind = AssetKind::Audio;
    p.asset.entry = entry;
    pending_.push_back(std::move(p));
    return true;
}

bool AssetBundleWriter::addBytes(const std::string& name, std::vector<std::uint8_t> bytes) {
    const std::string entry = "bytes/" + name;
    if (!admit(name, entry)) return false;
    Pending p{{}, std::move(bytes), true};
    p.asset.name = name;
    p.asset.kind = AssetKind::Bytes;
    p.asset.entry = entry;
    pending_.push_back(std::move(p));
    return true;
}

// Leaves pending_ untouched, so more assets can be added and build() called again. Every failure
// returns an empty vector.
std::vector<std::uint8_t> AssetBundleWriter::build() {
    if (!isValidUtf8(index_.name)) {
        error_ = "bundle name is not UTF-8";
        return {};
    }
    BundleIndex index;
    index.name = index_.name;
    // Sizes are checked before any libzip object exists, so this early return has nothing to
    // release.
    for (const Pending& p : pending_) {
        index.assets.push_back(p.asset); // a texture's rect (its size) is not written to the index
        if (p.data.size() > kMaxBundleEntryBytes) {
            error_ = "asset \"" + p.asset.name + "\" is larger than a bundle entry may be";
            return {};
        }
    }
    const std::string indexText = bundleIndexToJson(index);

    // One archive is written at a time: writers running on several threads at once (the content tool's
    // workers) were seen to fail now and then with a spurious "Read-only archive" from libzip.
    static std::mutex zipMutex;
    std::lock_guard<std::mutex> zipLock(zipMutex);
    zip_error_t err;
    zip_error_init(&err);
    // With no initial data this is an empty, growing memory buffer that libzip writes the archive
    // into.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (target == nullptr) {
        error_ = zip_error_strerror(&err);
        zip_error_fini(&err);
        return {};
    }
    zip_t* za = zip_open_from_source(target, ZIP_TRUNCATE, &err);
    if (za == nullptr) {
        error_ = zip_error_strerror(&err);
        zip_error_fini(&err);
        // A failed open does not take over the source, so it still has to be freed here.
        zip_source_free(target);
        return {};
    }
    zip_error_fini(&err);
    zip_source_keep(target); // survive zip_close so the finished bytes can be read back

    const auto addEntry = [&](const std::string& entry, const void* data, std::size_t size, bool compress) {
        // The final 0 tells libzip not to free the data; it keeps the pointer rather than a copy.
        zip_source_t* src = zip_source_buffer(za, data, size, 0);
        if (src == nullptr) return false;
        const zip_int64_t idx = zip_file_add(za, entry.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            // zip_file_add takes ownership of src only on success, so it is freed here on failure
            // and nowhere else.
            zip_source_free(src);
            return false;
        }
        const auto i = static_cast<zip_uint64_t>(idx);
        // The 9 is the deflate level. Date and attributes are set explicitly because libzip would
        // otherwise use the current time, and equal inputs would give different bytes.
        return zip_set_file_compression(za, i, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9) == 0 &&
               zip_file_set_dostime(za, i, kDosTime, kDosDate, 0) == 0 &&
               zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, kFileMode) == 0;
    };

    bool ok = addEntry(kBundleIndexEntry, indexText.data(), indexText.size(), true);
    for (const Pending& p : pending_) {
        if (!ok) break;
        // The picture is stored once, by the texture asset that owns the entry.
        if (p.asset.kind == AssetKind::Sprite) continue;
        ok = addEntry(p.asset.entry, p.data.data(), p.data.size(), p.compress);
    }
    if (!ok) {
        // Copy the message before zip_discard, which frees za and its error text.
        error_ = zip_strerror(za);
        zip_discard(za);
        // zip_discard gives up the archive's reference to target; this call gives up the one taken
        // by zip_source_keep.
        zip_source_free(target);
        return {};
    }
    // The sources above borrow pending_ and indexText, both alive until zip_close has written them.
    if (zip_close(za) != 0) {
        error_ = zip_strerror(za);
        // A failed zip_close leaves za open, so it still has to be discarded.
        zip_discard(za);
        zip_source_free(target);
        return {};
    }
    // zip_close has freed za by now, and the kept reference is what keeps target readable. If
    // draining fails, bytes is empty and error_ holds the reason.
    auto bytes = drain(target, error_);
    zip_source_free(target);
    return bytes;
}

bool AssetBundleWriter::writeFile(const std::string& path) {
    const auto bytes = build();
    if (bytes.empty()) return false;
    // The temporary file sits beside the target, so the rename normally stays within one file
    // system.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error_ = "cannot write " + temp;
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings out buffered write errors, such as a full disk, before the rename
        // can put a short file in place.
        if (!out.flush()) {
            error_ = "cannot write " + temp;
            // Close before removing, since some platforms refuse to delete an open file. On
            // success the end of the block closes the stream before the rename.
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error_ = "cannot rename " + temp + " to " + path;
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace lt
