/*
 * Converts the bundle index between JSON text and BundleIndex, in both directions. Parsing checks
 * the document head, then each asset in order, and stops at the first problem: one bad asset
 * refuses the whole index, with the reason in `error`. The writing side emits the keys and words
 * that the parser accepts, so the two have to change together. The index holds no picture sizes,
 * so parsing cannot tell whether a sprite lies inside its picture; spriteFitsTexture() checks that
 * once the size is known.
 */
#include "engine/assets/BundleIndex.h"

#include "engine/assets/BundleLimits.h"
#include "engine/assets/EntryName.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <unordered_set>

namespace lt {

namespace {

using nlohmann::json;

// A name's position is the numeric value of its AssetKind, and both conversions below rely on
// that. A new kind needs its name at the matching position and a higher loop bound in
// parseAssetKind().
constexpr const char* kKindNames[] = {"sprite", "texture", "text", "audio", "bytes"};

bool finite(float v) { return std::isfinite(v); }

// Reads `count` numbers from the array at `key`; the numbers must fit a float.
bool readFloats(const json& obj, const char* key, float* out, std::size_t count) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true; // optional; the caller's default stays
    // The count must match exactly: a rect of three or five numbers is refused, not padded or cut.
    if (!it->is_array() || it->size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const json& v = (*it)[i];
        if (!v.is_number()) return false;
        // Test after narrowing: 1e39 is a finite double but too large for a float. On failure the
        // earlier elements of out are already overwritten, so callers must discard it.
        out[i] = static_cast<float>(v.get<double>());
        if (!finite(out[i])) return false;
    }
    return true;
}

// A missing optional key succeeds and leaves `out` at the caller's default. A key with the wrong
// type fails even when it is optional.
bool readString(const json& obj, const char* key, std::string& out, bool required) {
    const auto it = obj.find(key);
    if (it == obj.end()) return !required;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool validAssetName(const std::string& name) {
    if (name.empty() || name.size() > kMaxEntryNameBytes) return false;
    for (const char c : name) {
        // Without the cast, a signed char would make UTF-8 bytes such as 0xC3 negative, and
        // non-ASCII names would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

std::optional<BundleAsset> parseAsset(const json& obj, std::string& error) {
    if (!obj.is_object()) {
        error = "asset is not an object";
        return std::nullopt;
    }
    BundleAsset asset;
    std::string kind;
    // The name is read first because the later messages, built by fail(), quote it.
    if (!readString(obj, "name", asset.name, true) || !validAssetName(asset.name)) {
        error = "asset without a valid name";
        return std::nullopt;
    }
    const auto fail = [&](const std::string& why) {
        error = "asset \"" + asset.name + "\": " + why;
        return std::nullopt;
    };
    if (!readString(obj, "kind", kind, true)) return fail("no kind");
    const auto parsedKind = parseAssetKind(kind);
    if (!parsedKind) return fail("unknown kind \"" + kind + "\"");
    asset.kind = *parsedKind;
    if (!readString(obj, "entry", asset.entry, true)) return fail("no entry");
    // An asset may not claim the index's own entry as its data.
    if (!isSafeEntryName(asset.entry) || asset.entry == kBundleIndexEntry) {
        return fail("entry name \"" + asset.entry + "\" refused");
    }

    if (asset.kind == AssetKind::Sprite) {
        float rect[4] = {0, 0, 0, 0};
        // Starts from the default pivot, which stays when the key is absent.
        float pivot[2] = {asset.pivot.x, asset.pivot.y};
        float border[4] = {0, 0, 0, 0};
        // readFloats() accepts a missing key, so the one required array needs its own test.
        if (obj.find("rect") == obj.end()) return fail("sprite without a rect");
        if (!readFloats(obj, "rect", rect, 4) || !readFloats(obj, "pivot", pivot, 2) ||
            !readFloats(obj, "border", border, 4)) {
            return fail("bad sprite numbers");
        }
        asset.rect = {rect[0], rect[1], rect[2], rect[3]};
        asset.pivot = {pivot[0], pivot[1]};
        asset.border = {border[0], border[1], border[2], border[3]};
        if (const auto it = obj.find("pixelsPerUnit"); it != obj.end()) {
            if (!it->is_number()) return fail("bad pixelsPerUnit");
            asset.pixelsPerUnit = static_cast<float>(it->get<double>());
        }
        // Checked after narrowing to float: 1e-50 becomes 0 and is refused here, as is a value
        // that became infinite.
        if (!finite(asset.pixelsPerUnit) || asset.pixelsPerUnit <= 0) return fail("pixelsPerUnit must be positive");
    } else if (asset.kind == AssetKind::Texture) {
        // These defaults apply when the keys are absent. A key that is present must match one of
        // the known words exactly.
        std::string filter = "bilinear", wrap = "clamp";
        if (!readString(obj, "filter", filter, false) || !readString(obj, "wrap", wrap, false)) {
            return fail("bad texture settings");
        }
        if (filter == "point") asset.filter = FilterMode::Point;
        else if (filter == "bilinear") asset.filter = FilterMode::Bilinear;
        else return fail("unknown filter \"" + filter + "\"");
        if (wrap == "clamp") asset.wrap = WrapMode::Clamp;
        else if (wrap == "repeat") asset.wrap = WrapMode::Repeat;
        else return fail("unknown wrap \"" + wrap + "\"");
    }
    return asset;
}

std::optional<BundleIndex> parseDocument(const json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "index is not an object";
        return std::nullopt;
    }
    const auto format = doc.find("format");
    // The type is tested before the value is read, and a number written with a fraction, such as
    // 1.0, does not count as an integer.
    if (format == doc.end() || !format->is_number_integer() || format->get<long long>() != kBundleIndexFormat) {
        error = "unsupported index format";
        return std::nullopt;
    }
    BundleIndex index;
    if (!readString(doc, "name", index.name, false)) {
        error = "bundle name is not a string";
        return std::nullopt;
    }
    const auto assets = doc.find("assets");
    if (assets == doc.end() || !assets->is_array()) {
        error = "index without an asset list";
        return std::nullopt;
    }
    std::unordered_set<std::string> names;
    index.assets.reserve(assets->size());
    for (const json& item : *assets) {
        auto asset = parseAsset(item, error);
        if (!asset) return std::nullopt;
        // The set takes its own copy of the name, so moving the asset into the list afterwards is
        // harmless. Names are compared byte for byte, so "A" and "a" are different assets.
        if (!names.insert(asset->name).second) {
            error = "asset name \"" + asset->name + "\" appears twice";
            return std::nullopt;
        }
        index.assets.push_back(std::move(*asset));
    }
    return index;
}

// Floats widen to double without loss, so 0.1f is written as roughly 0.100000001 and narrows back
// to the same float when parsed.
json floats(std::initializer_list<float> values) {
    json a = json::array();
    for (const float v : values) a.push_back(v);
    return a;
}

} // namespace

const char* assetKindName(AssetKind kind) { return kKindNames[static_cast<int>(kind)]; }

std::optional<AssetKind> parseAssetKind(std::string_view name) {
    for (int i = 0; i < 5; ++i) {
        if (name == kKindNames[i]) return static_cast<AssetKind>(i);
    }
    return std::nullopt;
}

std::optional<BundleIndex> parseBundleIndex(std::string_view text, std::string& error) {
    // With exceptions off, a syntax error yields a discarded value instead of a throw.
    const json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "index is not valid JSON";
        return std::nullopt;
    }
    try {
        return parseDocument(doc, error);
    } catch (const json::exception& e) {
        // The checks above test every type before reading it; this is the backstop for what they miss.
        error = std::string("bad index: ") + e.what();
        return std::nullopt;
    }
}

std::string bundleIndexToJson(const BundleIndex& index) {
    json assets = json::array();
    for (const BundleAsset& a : index.assets) {
        // Every inner pair starts with a string, which makes nlohmann build an object here and not
        // an array. Keys that belong to one kind are added below.
        json item = {{"name", a.name}, {"kind", assetKindName(a.kind)}, {"entry", a.entry}};
        if (a.kind == AssetKind::Sprite) {
            item["rect"] = floats({a.rect.x, a.rect.y, a.rect.width, a.rect.height});
            item["pivot"] = floats({a.pivot.x, a.pivot.y});
            item["pixelsPerUnit"] = a.pixelsPerUnit;
            item["border"] = floats({a.border.x, a.border.y, a.border.z, a.border.w});
        } else if (a.kind == AssetKind::Texture) {
            item["filter"] = a.filter == FilterMode::Point ? "point" : "bilinear";
            item["wrap"] = a.wrap == WrapMode::Repeat ? "repeat" : "clamp";
        }
        assets.push_back(std::move(item));
    }
    // nlohmann's object keeps keys sorted, so the text depends only on the values.
    const json doc = {{"format", kBundleIndexFormat}, {"name", index.name}, {"assets", std::move(assets)}};
    // dump() throws on invalid UTF-8, so names and entries must be valid before they get here;
    // AssetBundleWriter checks its names and the bundle name for this.
    return doc.dump(1);
}

// For a 100x50 picture, a rect at (60, 10) of 40x40 just fits, as 60 + 40 = 100 and 10 + 40 = 50;
// a width of 41 would reach 101 and fail.
bool spriteFitsTexture(const BundleAsset& s, int textureWidth, int textureHeight) {
    const Rect& r = s.rect;
    const Vec4& b = s.border;
    // Written as a negated "all good" test so that NaN, which fails every comparison, is refused.
    if (!(r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0)) return false;
    if (r.x + r.width > float(textureWidth) || r.y + r.height > float(textureHeight)) return false;
    if (b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0) return false;
    // Opposite insets may meet but not overlap: in a rect 40 wide, left 15 and right 25 pass,
    // while 15 and 26 do not. A NaN inset gets past the sign test above and fails here.
    return b.x + b.z <= r.width && b.y + b.w <= r.height;
}

} // namespace lt
