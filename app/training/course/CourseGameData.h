#pragma once
// The modules and their courses as the course list shows them: one CourseData per module number, each
// course with its Chinese name (also the name of its cover, tutorial and relaxation files) and scene.
#include <string>
#include <string_view>
#include <vector>

struct SigleCourseData {
    std::string ChineseName;
    std::string SceneName;
};

struct CourseData {
    std::string Type; // a label; nothing reads it
    std::vector<SigleCourseData> CourseList;
};

struct CourseGameData {
    std::vector<CourseData> CourseDataList;

    /// Decodes {"CourseDataList": [{"Type", "CourseList": [{"ChineseName", "SceneName"}]}]} by field name.
    /// Text that is not such JSON gives an empty list and `error`; entries of the wrong shape are skipped.
    static CourseGameData Parse(std::string_view text, std::string* error = nullptr);
};
