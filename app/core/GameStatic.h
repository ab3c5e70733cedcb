#pragma once
// Process-wide mutable state shared by every screen. Read and assigned directly; nothing here persists.
// Strings that may be "null" use the empty string for null.
#include "app/utility/Enums.h"

#include <cstdint>
#include <memory>
#include <string>

struct SigleCourseData;

struct GameStatic {
    static inline bool IsLogin = false;
    static inline bool IsGameMain = true;
    static inline bool IsGameVRPause = false;
    static inline bool IsSetActiveRequest = false;
    static inline bool IsMyUserStatement = false;
    static inline std::int32_t GameTrainDifficulty = 0;
    static inline std::int32_t TainType = 0;
    static inline std::string User_uid;
    static inline std::string User_token;
    static inline std::string User_phone;
    static inline std::string RasterCNName;
    static inline std::string PackageName;
    static inline std::shared_ptr<SigleCourseData> SigleCourse;
    static inline ::UpdateMode UpdateMode = ::UpdateMode::OfflinePlayMode;

    /// Back to the class defaults (a fresh process); for tests that run several starts in one process.
    static void ResetToDefaults();
};
