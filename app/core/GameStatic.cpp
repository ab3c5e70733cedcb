/*
 * Restores the shared state to the values its declarations start with, and names bundle groups for
 * content URLs.
 */
#include "app/core/GameStatic.h"

void GameStatic::ResetToDefaults() {
    IsLogin = false;
    IsGameMain = true;
    IsGameVRPause = false;
    IsSetActiveRequest = false;
    IsMyUserStatement = false;
    GameTrainDifficulty = 0;
    TainType = 0;
    User_uid.clear();
    User_token.clear();
    User_phone.clear();
    RasterCNName.clear();
    PackageName.clear();
    SigleCourse.reset();
    // The leading :: is needed because the member UpdateMode hides the enumeration of the same
    // name here.
    UpdateMode = ::UpdateMode::OfflinePlayMode;
}

const char* ToString(AssetBundleText group) {
    switch (group) {
    case AssetBundleText::Common: return "Common";
    case AssetBundleText::Theme: return "Theme";
    }
    // Reached by a cast value outside the enumeration.
    return "Common";
}
