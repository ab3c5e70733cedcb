#pragma once
// The grating categories of the settings screen and of the automatic pick.
#include <string>
#include <vector>

struct RasterCategoryConfig {
    struct Category {
        std::string RasterType;              // the category's label; nothing reads it
        std::vector<std::string> RasterName; // Chinese display names: catalogue records or combinations
    };

    std::vector<Category> RasterList;
};
