/*
 * Decodes the JSON configurations of combinations, overlays and categories into plain structs.
 * parseObject delivers the root, forEachItem walks an array in it, and the read helpers fill the
 * fields of one entry. Damage stays local: a bad step drops that step, a bad entry drops that
 * entry, and a bad root gives an empty configuration. The warnings name the place by a path that
 * grows with the nesting.
 */
#include "app/training/raster/RasterConfigJson.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

using nlohmann::json;

namespace {

// Each reader leaves `out` alone when the key is absent (the record's default stands) and returns false
// only when the key is present with a value of the wrong type.
bool readString(const json& obj, const char* key, std::string& out) {
    // Callers test is_object first. On any other kind of value find returns end, and the item
    // would pass as an entry made of defaults.
    auto it = obj.find(key);
    // An explicit null counts as an absent key, here and in the other readers.
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool readFloat(const json& obj, const char* key, float& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_number()) return false;
    double value = it->get<double>();
    // Tested as a double before narrowing, because casting a value outside the float range is
    // undefined. For example 1e39 is refused, the largest float being about 3.4e38.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

bool readSportsType(const json& obj, const char* key, SportsType& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    // A number written with a fraction is refused even when it is whole: 1 passes, 1.0 does not.
    if (!it->is_number_integer()) return false;
    auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    // The number is not compared with the named kinds, so users of the type can meet a value that
    // has no enumerator.
    out = static_cast<SportsType>(static_cast<std::int32_t>(value));
    return true;
}

bool readStringList(const json& obj, const char* key, std::vector<std::string>& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    // Gathered in a local list, so a wrong item late in the array leaves `out` unchanged. One such
    // item fails the whole list.
    std::vector<std::string> values;
    for (const json& item : *it) {
        if (!item.is_string()) return false;
        values.push_back(item.get<std::string>());
    }
    out = std::move(values);
    return true;
}

// Calls `decode(item, index)` for each element of the array at `key`; a non-array is one warning.
template <typename Decode>
void forEachItem(const json& obj, const char* key, const std::string& where, const RasterWarningSink& warn,
                 Decode decode) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    if (!it->is_array()) {
        // `where` already ends with a dot, so the key can be appended directly.
        if (warn) warn(where + key + " 不是列表，已忽略");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i)
        decode((*it)[i], i);
}

std::string entryLabel(const std::string& where, const char* key, std::size_t index) {
    return where + key + "[" + std::to_string(index) + "]";
}

bool decodeStep(const json& item, OldRaster& step) {
    // The chain stops at the first wrong field and can leave the step half filled, so the caller
    // discards it on false.
    return item.is_object() && readString(item, "Name", step.Name) &&
           readString(item, "RasterName", step.RasterName) && readSportsType(item, "Type", step.Type) &&
           readFloat(item, "Speed", step.Speed) && readFloat(item, "Timer", step.Timer);
}

std::optional<json> parseObject(std::string_view text, const char* asset, const RasterWarningSink& warn) {
    // The last argument switches parse exceptions off; malformed text comes back as a discarded
    // value, which the next line tests together with a root that is not an object.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (warn) warn(std::string(asset) + " 不是有效的配置，已忽略");
        return std::nullopt;
    }
    return root;
}

} // namespace

RasterTypeConfig RasterConfigJson::ParseTypeConfig(std::string_view text, const RasterWarningSink& warn) {
    RasterTypeConfig config;
    std::optional<json> root = parseObject(text, "RasterTypeConfig", warn);
    if (!root) return config;
    const std::string where = "RasterTypeConfig.";

    forEachItem(*root, "OldRasterOrderConfigs", where, warn, [&](const json& item, std::size_t i) {
        // Built before the checks because the step warnings extend it, as in
        // "RasterTypeConfig.OldRasterOrderConfigs[0].OldRasterConfigs[2]".
        std::string label = entryLabel(where, "OldRasterOrderConfigs", i);
        OldRasterOrder order;
        if (!item.is_object() || !readString(item, "Name", order.Name)) {
            if (warn) warn(label + " 格式错误，已跳过");
            return;
        }
        forEachItem(item, "OldRasterConfigs", label + ".", warn, [&](const json& stepItem, std::size_t j) {
            OldRaster step;
            if (!decodeStep(stepItem, step)) {
                // The index j is the position in the JSON array, which differs from the position
                // in the decoded list once a step was skipped.
                if (warn) warn(entryLabel(label + ".", "OldRasterConfigs", j) + " 格式错误，已跳过");
                return;
            }
            order.OldRasterConfigs.push_back(std::move(step));
        });
        // Added even when no step survived. NameFindOldRasterOrder then finds the name and returns
        // an empty list without its not-found warning.
        config.OldRasterOrderConfigs.push_back(std::move(order));
    });

    forEachItem(*root, "OutergBallConfigs", where, warn, [&](const json& item, std::size_t i) {
        OutergBallRaster entry;
        // Only a wrong type rejects the entry; without "RasterNames" it is kept with an empty
        // overlay list.
        if (!item.is_object() || !readString(item, "Name", entry.Name) ||
            !readStringList(item, "RasterNames", entry.RasterNames)) {
            if (warn) warn(entryLabel(where, "OutergBallConfigs", i) + " 格式错误，已跳过");
            return;
        }
        config.OutergBallConfigs.push_back(std::move(entry));
    });
    return config;
}

RasterCategoryConfig RasterConfigJson::ParseCategoryConfig(std::string_view text,
                                                           const RasterWarningSink& warn) {
    RasterCategoryConfig config;
    std::optional<json> root = parseObject(text, "RasterCategoryConfig", warn);
    if (!root) return config;
    const std::string where = "RasterCategoryConfig.";

    forEachItem(*root, "RasterList", where, warn, [&](const json& item, std::size_t i) {
        RasterCategoryConfig::Category category;
        // As with the overlays, absent keys are accepted, so a category can come out with no names
        // in it.
        if (!item.is_object() || !readString(item, "RasterType", category.RasterType) ||
            !readStringList(item, "RasterName", category.RasterName)) {
            if (warn) warn(entryLabel(where, "RasterList", i) + " 格式错误，已跳过");
            return;
        }
        config.RasterList.push_back(std::move(category));
    });
    return config;
}
