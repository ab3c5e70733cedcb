/*
 * Turns the level list's JSON text into level records, filling absent fields with defaults. It is
 * all or nothing: an exception at any level discards the levels already read, so callers get
 * either the full list or an empty one.
 */
#include "games/RedeZuZid/SMPLevelData.h"

#include <nlohmann/json.hpp>

namespace RedeZuZid {
namespace {

using nlohmann::json;

// A missing or too short pair becomes the origin, but a pair holding something other than numbers
// throws.
lt::Vec2 vec(const json& j) { return j.is_array() && j.size() >= 2 ? lt::Vec2(j[0].get<float>(), j[1].get<float>()) : lt::Vec2(0); }

std::vector<SMPBox> boxes(const json& level, const char* key) {
    std::vector<SMPBox> out;
    // Needed because operator[] on a const json object requires the key to exist.
    if (!level.contains(key)) return out;
    for (const json& b : level[key]) {
        SMPBox box;
        box.at = vec(b.value("at", json::array()));
        box.size = vec(b.value("size", json::array({1, 1})));
        box.angle = b.value("angle", 0.f);
        out.push_back(box);
    }
    return out;
}

} // namespace

std::vector<SMPLevelData> ParseLevels(const std::string& text, std::string* error) {
    std::vector<SMPLevelData> out;
    try {
        const json doc = json::parse(text);
        // Unlike the optional fields, "levels" is read with at(), which throws when it is absent.
        for (const json& l : doc.at("levels")) {
            SMPLevelData d;
            d.time = l.value("time", 10.f);
            for (const json& p : l.value("dogs", json::array())) d.dogs.push_back(vec(p));
            for (const json& h : l.value("hives", json::array()))
                d.hives.push_back({vec(h.value("at", json::array())), h.value("bees", 5), h.value("delay", 1.f)});
            d.bricks = boxes(l, "bricks");
            d.water = boxes(l, "water");
            d.lava = boxes(l, "lava");
            d.spikes = boxes(l, "spikes");
            d.glass = boxes(l, "glass");
            for (const json& p : l.value("solution", json::array())) d.solution.push_back(vec(p));
            out.push_back(std::move(d));
        }
    } catch (const std::exception& e) {
        // Written on failure only, so a caller's string keeps its old content after a success.
        if (error) *error = e.what();
        out.clear();
    }
    return out;
}

} // namespace RedeZuZid
