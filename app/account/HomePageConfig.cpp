/*
 * Turns the home page's reply text into a record and its vision form into request text.
 */
#include "app/account/HomePageConfig.h"

#include <nlohmann/json.hpp>

std::optional<HomePageData> HomePageData::FromJson(const std::string& text) {
    // With exceptions off, malformed text parses to a discarded value, which is not an object and
    // so ends at the same return.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto d = j.find("data");
    if (d == j.end() || !d->is_object()) return std::nullopt;
    HomePageData out;
    // Absent or non-integer values read as 0, so 1.5 and "12" both give 0.
    auto num = [&](const char* key) -> std::int64_t {
        auto it = d->find(key);
        return it != d->end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
    };
    // The number 1 and the string "true" read as false.
    auto flag = [&](const char* key) {
        auto it = d->find(key);
        return it != d->end() && it->is_boolean() && it->get<bool>();
    };
    out.data.loginTime = num("loginTime");
    out.data.createTime = num("createTime");
    out.data.visionLabels = flag("visionLabels");
    out.data.longOut = flag("longOut");
    return out;
}

std::string UserVisionLabelsPlugin::ToJson() const { return nlohmann::json{{"visionLabels", visionLabels}}.dump(); }

std::string UserVisionLabelsPlugin::Compose(const std::string& type, const std::string& age, bool boy) {
    return type + "," + age + "," + (boy ? "男" : "女");
}
