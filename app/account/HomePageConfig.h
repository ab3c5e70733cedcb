#pragma once
// The home page's backend records: the home data reply and the vision-situation request.
#include <cstdint>
#include <optional>
#include <string>

struct HomePageResult {
    std::int64_t loginTime = 0;
    std::int64_t createTime = 0;
    bool visionLabels = false; ///< the vision situation has been submitted
    bool longOut = false;
};

struct HomePageData {
    HomePageResult data;
    /// Nothing when `text` is not a JSON object with a `data` object.
    static std::optional<HomePageData> FromJson(const std::string& text);
};

struct UserVisionLabelsPlugin {
    std::string visionLabels; ///< "type,age,男|女"
    std::string ToJson() const;
    /// The three parts joined by "," with no spaces; the sex is "男" for a boy, else "女".
    static std::string Compose(const std::string& type, const std::string& age, bool boy);
};
