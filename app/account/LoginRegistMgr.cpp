#include "app/account/LoginRegistMgr.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/SetActiveRequest.h"
#include "app/packages/AssetPackageRequest.h"
#include "engine/storage/Preferences.h"

void LoginRegistMgr::DeleteMyUserInfoGameStatic() {
    GameStatic::IsLogin = false;
    if (App().prefs) App().prefs->deleteKey(MyUserAutomaticLogin);
    if (SetActiveRequest* stack = SetActiveRequest::Instance()) stack->ClearObject();
    if (AssetPackageRequest* request = AssetPackageRequest::Instance()) request->UpdatePackage("HomePage", nullptr);
}
