/*
 * Turns the course list JSON into plain structs without throwing on malformed text or wrong field
 * types.
 */
#include "app/training/course/CourseGameData.h"

#include <nlohmann/json.hpp>

CourseGameData CourseGameData::Parse(std::string_view text, std::string* error) {
    CourseGameData data;
    // The false argument turns parse exceptions off; bad text comes back as a discarded value,
    // which is tested first below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("CourseDataList") || !j["CourseDataList"].is_array()) {
        if (error) *error = "no CourseDataList";
        return data;
    }
    auto str = [](const nlohmann::json& o, const char* key) {
        return o.is_object() && o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : std::string();
    };
    for (const auto& m : j["CourseDataList"]) {
        CourseData module;
        module.Type = str(m, "Type");
        if (m.is_object() && m.contains("CourseList") && m["CourseList"].is_array())
            for (const auto& c : m["CourseList"]) {
                SigleCourseData course{str(c, "ChineseName"), str(c, "SceneName")};
                // A course without a scene name is dropped, since BtnStartTrain requests its
                // package by that name.
                if (!course.SceneName.empty()) module.CourseList.push_back(std::move(course));
            }
        // A malformed module still adds an empty entry, because its position is the module number
        // and leaving it out would shift those that follow.
        data.CourseDataList.push_back(std::move(module));
    }
    return data;
}
