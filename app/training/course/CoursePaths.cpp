/*
 * Maps module numbers to titles and gives the scenes AFTUglyDuckling and FTSnowWhite one common
 * tutorial name; other scene names pass through unchanged.
 */
#include "app/training/course/CoursePaths.h"

std::string CoursePaths::ModuleTitle(int module) {
    switch (module) {
    case 1: return "脱抑制";
    case 2: return "融合视";
    case 3: return "立体视";
    case 4: return "后像训练";
    case 5: return "放松训练";
    case 6: return "幼儿启蒙";
    case 7: return "同时视训练";
    case 8: return "绘本故事";
    default: return "精细目力";
    }
}

std::string CoursePaths::TutorialName(const std::string& sceneName) {
    return sceneName == "AFTUglyDuckling" || sceneName == "FTSnowWhite" ? "PictureBook" : sceneName;
}
