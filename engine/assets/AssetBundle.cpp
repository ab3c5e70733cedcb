/*
 * Opens a zip archive with an index and hands out its textures, sprites, texts and audio clips by
 * name. Opening checks the index and the presence of its entries, but content is read and decoded
 * only when first asked for. Each loader resolves the name through find(), looks in a cache, then
 * reads the archive and stores the result, so repeated loads share one object. unload() drops the
 * archive, index and caches together, after which find() returns null and the loaders stop before
 * touching the archive.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/assets/BundleLimits.h"
#include "engine/assets/Image.h"
#include "engine/assets/ZipArchive.h"
#include "engine/core/Log.h"

namespace lt {

namespace {

// "ui/icons/gold.png" gives "gold.png"; a name without a slash comes back whole.
std::string lastSegment(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// "a.b.png" gives "a.b", and a leading dot is kept, so ".cfg" stays whole. Pass a last segment
// only: in "v1.2/icon" the cut would fall inside the folder name.
std::string withoutExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string asString(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Opening reports through its error text; an asset that fails later has only a null to show, so the
// reason goes to the log for whoever built the content.
void warnAsset(const std::string& bundle, const std::string& asset, const char* why) {
    logger().warning("asset bundle \"" + bundle + "\": asset \"" + asset + "\" " + why);
}

} // namespace

AssetBundle::~AssetBundle() = default;

// `error` may be null and is written only on failure, so a caller should look at the returned
// pointer first.
std::shared_ptr<AssetBundle> AssetBundle::loadFromFile(const std::string& path, std::string* error) {
    std::string why;
    auto archive = ZipArchive::openFile(path, why);
    if (!archive) {
        if (error) *error = why;
        return nullptr;
    }
    return open(std::move(archive), error);
}

std::shared_ptr<AssetBundle> AssetBundle::loadFromMemory(std::vector<std::uint8_t> bytes, std::string* error) {
    std::string why;
    auto archive = ZipArchive::openBytes(std::move(bytes), why);
    if (!archive) {
        if (error) *error = why;
        return nullptr;
    }
    return open(std::move(archive), error);
}

std::shared_ptr<AssetBundle> AssetBundle::open(std::unique_ptr<ZipArchive> archive, std::string* error) {
    std::string why;
    const auto fail = [&](std::string text) -> std::shared_ptr<AssetBundle> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    // The size limit goes into the read itself, and the index has its own, separate from the one
    // for asset entries.
    const auto indexBytes = archive->read(kBundleIndexEntry, kMaxBundleIndexBytes);
    if (!indexBytes) return fail(std::string("no readable ") + kBundleIndexEntry);
    auto index = parseBundleIndex(asString(*indexBytes), why);
    if (!index) return fail(why);

    std::shared_ptr<AssetBundle> bundle(new AssetBundle);
    // The index must be in its final place before the loop, because textureSettings_ keeps
    // pointers into its asset list. That list must not grow or be reordered while the bundle is
    // open.
    bundle->index_ = std::move(*index);
    for (std::size_t i = 0; i < bundle->index_.assets.size(); ++i) {
        const BundleAsset& asset = bundle->index_.assets[i];
        // Every entry the index names must be there now, so a listed asset never turns out to be missing.
        if (!archive->contains(asset.entry)) return fail("asset \"" + asset.name + "\": entry " + asset.entry + " missing");
        bundle->byName_.emplace(asset.name, i);
        // Keyed by archive entry, not asset name, so a sprite cut from the same picture finds
        // these settings too.
        if (asset.kind == AssetKind::Texture) bundle->textureSettings_.emplace(asset.entry, &asset);
    }
    // Moved last, since the loop above still asks the archive about its entries.
    bundle->archive_ = std::move(archive);
    return bundle;
}

std::vector<std::string> AssetBundle::assetNames() const {
    std::vector<std::string> names;
    if (isUnloaded()) return names;
    names.reserve(index_.assets.size());
    for (const auto& a : index_.assets) names.push_back(a.name);
    return names;
}

std::vector<std::string> AssetBundle::assetNames(AssetKind kind) const {
    std::vector<std::string> names;
    if (isUnloaded()) return names;
    for (const auto& a : index_.assets) {
        if (a.kind == kind) names.push_back(a.name);
    }
    return names;
}

std::optional<AssetKind> AssetBundle::kindOf(const std::string& name) const {
    const BundleAsset* asset = find(name);
    if (!asset) return std::nullopt;
    return asset->kind;
}

// Tries the full name, then the last segment, then the last segment without extension, so
// "ui/gold.png", "gold.png" and "gold" can all find one asset. A looser match never beats a
// stricter one, and among equals the first in the index wins. The pointer is valid until unload()
// clears the index.
const BundleAsset* AssetBundle::find(const std::string& name) const {
    if (isUnloaded()) return nullptr;
    if (const auto it = byName_.find(name); it != byName_.end()) return &index_.assets[it->second];
    for (const auto& a : index_.assets) {
        if (lastSegment(a.name) == name) return &a;
    }
    for (const auto& a : index_.assets) {
        if (withoutExtension(lastSegment(a.name)) == name) return &a;
    }
    return nullptr;
}

// The cache key is the entry, so all sprites of one atlas share one decoded texture. Failures are
// not cached: asking again reads again and logs again.
TexturePtr AssetBundle::textureForEntry(const std::string& entry) {
    if (const auto it = textures_.find(entry); it != textures_.end()) return it->second;
    const auto bytes = archive_->read(entry, kMaxBundleEntryBytes);
    if (!bytes) {
        warnAsset(index_.name, entry, "cannot be read (damaged archive)");
        return nullptr;
    }
    Image image = decodeImage(bytes->data(), bytes->size());
    if (image.empty()) {
        warnAsset(index_.name, entry, "is not a picture that can be decoded");
        return nullptr;
    }

    auto texture = std::make_shared<Texture>(std::move(image));
    // Looked up here rather than in loadTexture(), so filter and wrap are the same whether a
    // texture or a sprite request comes first. A picture listed only by sprites has no settings
    // and is named after its entry.
    if (const auto it = textureSettings_.find(entry); it != textureSettings_.end()) {
        texture->name = it->second->name;
        texture->filter = it->second->filter;
        texture->wrap = it->second->wrap;
    } else {
        texture->name = withoutExtension(lastSegment(entry));
    }
    textures_.emplace(entry, texture);
    return texture;
}

TexturePtr AssetBundle::loadTexture(const std::string& name) {
    const BundleAsset* asset = find(name);
    // A sprite name is accepted too and yields the whole picture, not the sprite's rectangle.
    if (!asset || (asset->kind != AssetKind::Texture && asset->kind != AssetKind::Sprite)) return nullptr;
    return textureForEntry(asset->entry);
}

SpritePtr AssetBundle::loadSprite(const std::string& name) {
    const BundleAsset* asset = find(name);
    if (!asset || (asset->kind != AssetKind::Sprite && asset->kind != AssetKind::Texture)) return nullptr;
    // Cached under the asset's full name, not the name passed in, so "gold" and "ui/gold.png"
    // return the same sprite.
    if (const auto it = sprites_.find(asset->name); it != sprites_.end()) return it->second;
    TexturePtr texture = textureForEntry(asset->entry);
    if (!texture) return nullptr;

    SpritePtr sprite;
    if (asset->kind == AssetKind::Texture) {
        sprite = Sprite::fromTexture(texture);
    } else {
        // The rectangle is only checkable against the decoded picture; one outside it would make
        // renderers sample beyond the texture.
        if (!spriteFitsTexture(*asset, texture->width(), texture->height())) {
            // Only the sprite is refused; the decoded texture stays cached for other sprites of
            // that picture.
            warnAsset(index_.name, asset->name, "has a rectangle or border outside its picture");
            return nullptr;
        }
        sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->rect = asset->rect;
        sprite->pivot = asset->pivot;
        sprite->pixelsPerUnit = asset->pixelsPerUnit;
        sprite->border = asset->border;
    }
    sprite->name = asset->name;
    sprites_.emplace(asset->name, sprite);
    return sprite;
}

TextAssetPtr AssetBundle::loadText(const std::string& name) {
    const BundleAsset* asset = find(name);
    // Text and Bytes assets load alike: the raw bytes go into a string with no conversion, and
    // zero bytes survive because the string keeps its length.
    if (!asset || (asset->kind != AssetKind::Text && asset->kind != AssetKind::Bytes)) return nullptr;
    if (const auto it = texts_.find(asset->name); it != texts_.end()) return it->second;
    const auto bytes = archive_->read(asset->entry, kMaxBundleEntryBytes);
    if (!bytes) {
        warnAsset(index_.name, asset->name, "cannot be read (damaged archive)");
        return nullptr;
    }
    auto text = std::make_shared<TextAsset>();
    text->name = asset->name;
    text->text = asString(*bytes);
    texts_.emplace(asset->name, text);
    return text;
}

AudioClipPtr AssetBundle::loadAudio(const std::string& name) {
    const BundleAsset* asset = find(name);
    if (!asset || asset->kind != AssetKind::Audio) return nullptr;
    if (const auto it = clips_.find(asset->name); it != clips_.end()) return it->second;
    auto bytes = archive_->read(asset->entry, kMaxBundleEntryBytes);
    if (!bytes) {
        warnAsset(index_.name, asset->name, "cannot be read (damaged archive)");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = asset->name;
    // The clip receives the file's bytes still encoded; nothing is decoded at this point.
    clip->encoded = std::move(*bytes);
    clips_.emplace(asset->name, clip);
    return clip;
}

// With false, objects already handed out keep their data and live as long as their holders; the
// bundle only lets go of them. The caches are emptied either way, so a later call with true no
// longer reaches objects given out earlier.
void AssetBundle::unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        // Sprites keep pointing at their (now empty) texture: a holder reads zero size, never a dangling pointer.
        for (auto& [entry, texture] : textures_) texture->unload();
        for (auto& [n, text] : texts_) {
            // clear() alone keeps the capacity, so shrink_to_fit() asks for the memory back while
            // holders still own the object.
            text->text.clear();
            text->text.shrink_to_fit();
            text->unloaded = true;
        }
        for (auto& [n, clip] : clips_) {
            clip->encoded.clear();
            clip->encoded.shrink_to_fit();
            clip->decoded.reset();
            clip->length = 0;
            clip->unloaded = true;
        }
    }
    textures_.clear();
    sprites_.clear();
    texts_.clear();
    clips_.clear();
    // These pointers lead into index_.assets, so they go before the list they point to.
    textureSettings_.clear();
    byName_.clear();
    index_.assets.clear();
    archive_.reset();
}

bool isAssetBundleFile(const std::string& path) {
    try {
        // Opens the bundle in full and discards it, so true means a readable index with all its
        // entries present. Pictures are not decoded, so a single asset may still fail to load
        // later.
        return AssetBundle::loadFromFile(path) != nullptr;
    } catch (...) {
        // Only allocation failure can throw here; a file we cannot take in is not a usable bundle.
        return false;
    }
}

} // namespace lt
