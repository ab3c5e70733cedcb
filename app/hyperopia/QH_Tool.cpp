/*
 * Turns the captions and positions chosen for a drill into numbers, and keeps the drill records as
 * JSON text in the preferences. Level lookups all go through one table search, whose miss becomes
 * 0, and the picture size is built from the distance and acuity found that way. Saving reads the
 * stored text back, puts the new records in front, cuts the list to the limit and writes the whole
 * text again, so the writer and the reader here must agree on keys and value kinds.
 */
#include "app/hyperopia/QH_Tool.h"

#include "app/core/App.h"
#include "app/stimulus/DeviceCalibration.h"
#include "app/stimulus/TrueSizeTool.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

struct Level {
    const char* caption;
    float value;
    int pictures;
};

// The brackets are the full-width U+FF08 and U+FF09.
constexpr std::array<Level, 13> kLevels{{
    {"0.1（4.0）", 0.1f, 2},  {"0.12（4.1）", 0.12f, 2}, {"0.15（4.2）", 0.15f, 2}, {"0.2（4.3）", 0.2f, 3},
    {"0.25（4.4）", 0.25f, 3}, {"0.3（4.5）", 0.3f, 3},  {"0.4（4.6）", 0.4f, 4},   {"0.5（4.7）", 0.5f, 4},
    {"0.6（4.8）", 0.6f, 5},  {"0.8（4.9）", 0.8f, 5},  {"1.0（5.0）", 1.0f, 6},   {"1.2（5.1）", 1.2f, 6},
    {"1.5（5.2）", 1.5f, 7},
}};

struct Skin {
    const char* name;
    int seconds;
};
// The position in this table is the drop-down value, so reordering entries changes which skin a
// number selects: 1 gives "graph" with 5 seconds.
constexpr std::array<Skin, 6> kSkins{{
    {"standard", 3}, {"graph", 5}, {"fruits", 5}, {"alphanumeric", 5}, {"ctable", 3}, {"concavetable", 3}}};

// Compares the whole caption byte for byte, so one typed with ASCII brackets finds nothing. The
// pointer refers to the constant table and stays valid for the whole run.
const Level* findLevel(std::string_view caption) {
    for (const Level& l : kLevels)
        if (caption == l.caption) return &l;
    return nullptr;
}

// Fetched anew on each use and possibly null; both history functions check it first.
lt::Preferences* prefs() { return App().prefs; }

} // namespace

std::string QH_Tool::GetSkinName(int VersionDropdown) {
    // The negative test has to come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (VersionDropdown < 0 || VersionDropdown >= int(kSkins.size())) return "请检查数据";
    return kSkins[std::size_t(VersionDropdown)].name;
}

int QH_Tool::GetSkinTime(int VersionDropdown) {
    if (VersionDropdown < 0 || VersionDropdown >= int(kSkins.size())) return 0;
    return kSkins[std::size_t(VersionDropdown)].seconds;
}

float QH_Tool::GetEyeDate(std::string_view planCaption) {
    const Level* l = findLevel(planCaption);
    return l ? l->value : 0.f;
}
float QH_Tool::GetEyeDate(const QH_Data& data) { return GetEyeDate(data.planDropdown); }

int QH_Tool::GeTLoadNumber(std::string_view planCaption) {
    const Level* l = findLevel(planCaption);
    return l ? l->pictures : 0;
}
int QH_Tool::GeTLoadNumber(const QH_Data& data) { return GeTLoadNumber(data.planDropdown); }

bool QH_Tool::IsLevelCaption(std::string_view planCaption) { return findLevel(planCaption) != nullptr; }

const std::vector<std::string>& QH_Tool::LevelCaptions() {
    // Built on the first call only; later calls return the same vector, so the reference stays
    // good.
    static const std::vector<std::string> captions = [] {
        std::vector<std::string> v;
        for (const Level& l : kLevels) v.emplace_back(l.caption);
        return v;
    }();
    return captions;
}

float QH_Tool::GetDistanceDate(std::string_view DistanceDropdown) {
    if (DistanceDropdown == "二米（中）") return 200.f;
    if (DistanceDropdown == "三米（大）") return 300.f;
    return 100.f; // "一米（小）" and anything else
}

float QH_Tool::GetEyeSizeTexture(const QH_Data& data) {
    std::optional<float> mmPerUnit;
    // Without a stored calibration the optional stays empty and the overload below falls back to
    // the fixed scale.
    if (auto c = DeviceCalibration::Load()) mmPerUnit = c->MillimetresPerUnit();
    return GetEyeSizeTexture(data, mmPerUnit);
}

float QH_Tool::GetEyeSizeTexture(const QH_Data& data, std::optional<float> mmPerUnit) {
    const float D = GetDistanceDate(data.distanceDropdown);
    const float V = GetEyeDate(data);
    // An unknown caption arrives here as 0 and must stop before the division by V; written this
    // way the test would also catch a NaN.
    if (!(V > 0.f)) {
        lt::logger().error("远视量化视力等级无效:" + data.planDropdown);
        return 0.f;
    }
    if (mmPerUnit) return TrueSizeTool::OptotypeUnits(D, V, *mmPerUnit);
    // Five times the minimum angle of resolution, seen from D, scaled so that level 1.0 at 300 cm is 130 units.
    const float a = (1.f / V) / 60.f * 0.017453292f;
    // D is in centimetres, so h is too. Level 0.5 at 100 cm gives a height of about 0.291 cm,
    // which the next line turns into about 86.7 units.
    const float h = D * std::tan(a) * 5.f;
    return h / 4.363335f * 1300.f;
}

std::string QH_Tool::GetDateTime(const std::tm& local) {
    char buf[32];
    // tm_mon counts from 0, hence the + 1: 7 March, 9:05 becomes "03/07 09:05 ", with the trailing
    // space and no year.
    std::snprintf(buf, sizeof buf, "%02d/%02d %02d:%02d ", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min);
    return buf;
}

std::string QH_Tool::GetDateTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return GetDateTime(local);
}

std::string QH_Tool::ToJson(const QH_Response& response) {
    // Written by hand so that the keys keep their order and nothing else is added.
    std::string out = "{\"datas\":[";
    bool first = true;
    for (const QH_Data& d : response.datas) {
        if (!first) out += ',';
        first = false;
        // Quotes and escapes one string; invalid UTF-8 is replaced, where the default handler
        // would throw and the save would fail.
        auto str = [](const std::string& s) { return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
        out += "{\"versionDropdown\":" + str(d.versionDropdown);
        out += ",\"distanceDropdown\":" + str(d.distanceDropdown);
        out += ",\"planDropdown\":" + str(d.planDropdown);
        out += ",\"eyeDropdown\":" + str(d.eyeDropdown);
        out += ",\"eyeDistanceDropdown\":" + str(d.eyeDistanceDropdown);
        out += ",\"textureCount\":" + std::to_string(d.textureCount);
        out += ",\"trueCount\":" + std::to_string(d.trueCount);
        out += ",\"falseCount\":" + std::to_string(d.falseCount);
        out += ",\"dateTime\":" + str(d.dateTime) + "}";
    }
    out += "]}";
    return out;
}

std::optional<QH_Response> QH_Tool::FromJson(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which is no object and
    // so ends in nullopt below.
    const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_object()) return std::nullopt;
    QH_Response r;
    const auto datas = j.find("datas");
    // An object without "datas" counts as a valid, empty history, not as an unreadable one.
    if (datas == j.end() || datas->is_null()) return r;
    if (!datas->is_array()) return std::nullopt;
    for (const nlohmann::json& e : *datas) {
        if (!e.is_object()) return std::nullopt;
        QH_Data d;
        // Missing fields keep their defaults; a field of the wrong kind makes the text unreadable.
        auto s = [&](const char* key, std::string& into) {
            const auto it = e.find(key);
            if (it == e.end() || it->is_null()) return true;
            if (!it->is_string()) return false;
            into = it->get<std::string>();
            return true;
        };
        auto n = [&](const char* key, std::int32_t& into) {
            const auto it = e.find(key);
            if (it == e.end() || it->is_null()) return true;
            // A number written as 3.0 is parsed as floating point and refused here.
            if (!it->is_number_integer()) return false;
            const auto v = it->get<std::int64_t>();
            // Checked in 64 bits first, since the narrowing cast would silently change a larger
            // value.
            if (v < INT32_MIN || v > INT32_MAX) return false;
            into = std::int32_t(v);
            return true;
        };
        // One bad field rejects the whole text, not just its record, so a caller never gets a
        // partial history.
        if (!(s("versionDropdown", d.versionDropdown) && s("distanceDropdown", d.distanceDropdown) &&
              s("planDropdown", d.planDropdown) && s("eyeDropdown", d.eyeDropdown) &&
              s("eyeDistanceDropdown", d.eyeDistanceDropdown) && n("textureCount", d.textureCount) &&
              n("trueCount", d.trueCount) && n("falseCount", d.falseCount) && s("dateTime", d.dateTime)))
            return std::nullopt;
        r.datas.push_back(std::move(d));
    }
    return r;
}

std::vector<QH_Data> QH_Tool::GetHistoryData() {
    lt::Preferences* p = prefs();
    if (!p) return {};
    const std::string text = p->getString(HistoryKey, "");
    if (text.empty()) return {};
    // Unreadable text shows as an empty history here and is left in place; only saving moves it
    // aside.
    if (auto r = FromJson(text)) return std::move(r->datas);
    return {};
}

void QH_Tool::SetHistoryData(const std::vector<QH_Data>& Datas) {
    lt::Preferences* p = prefs();
    if (!p) return;
    const std::string text = p->getString(HistoryKey, "");
    std::optional<QH_Response> stored;
    if (!text.empty()) {
        stored = FromJson(text);
        if (!stored) {
            // Never lose a history silently: keep the unreadable text where it can still be recovered.
            p->setString(CorruptHistoryKey, text);
            lt::logger().error("远视量化历史记录无法读取，已另存为 " + CorruptHistoryKey);
        }
    }
    QH_Response out;
    // Taken from the front, so a drill with more records than the limit loses its last ones and
    // leaves no room for stored ones.
    const std::size_t fresh = std::min(Datas.size(), MaxHistory);
    out.datas.assign(Datas.begin(), Datas.begin() + std::ptrdiff_t(fresh));
    if (stored) {
        // Keep the newest stored records that still fit; never a negative count however long the drill.
        const std::size_t keep = std::min(stored->datas.size(), MaxHistory - fresh);
        // With 3 new and 199 stored records, 197 stored ones are kept and the 2 at the end, the
        // oldest, drop out.
        out.datas.insert(out.datas.end(), stored->datas.begin(), stored->datas.begin() + std::ptrdiff_t(keep));
    }
    p->setString(HistoryKey, ToJson(out));
}
