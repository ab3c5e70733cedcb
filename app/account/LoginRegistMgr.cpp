/*
 * Moves the signed-in user between the login reply, the GameStatic fields and the protected store.
 * A login reply fills the fields and then writes the record; at construction the record is read
 * back and fills the same fields. Signing out clears the flag and deletes both possible copies of
 * the record. Storage problems are logged and don't undo a sign-in.
 */
#include "app/account/LoginRegistMgr.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginRegistConfig.h"
#include "app/account/ProtectedStore.h"
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/SetActiveRequest.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

std::filesystem::path LoginRegistMgr::StoreFolder() {
    // An empty path means there is no data folder; callers test for it before they build a store.
    if (!App().info || App().info->persistentDataPath.empty()) return {};
    return App().info->persistentDataPath / "protected";
}

void LoginRegistMgr::ResetInstance() {
    delete instance;
    instance = nullptr;
}

bool LoginRegistMgr::IsMyUserInfoGameStatic() const { return GameStatic::IsLogin; }

std::string LoginRegistMgr::ReadRecord() {
    const std::filesystem::path folder = StoreFolder();
    if (folder.empty()) return {};
    ProtectedStore store(folder);
    lt::Preferences* prefs = App().prefs;
    // A plain copy takes precedence over the protected one and overwrites it when it is moved.
    if (prefs && prefs->hasKey(MyUserAutomaticLogin)) {
        const std::string plain = prefs->getString(MyUserAutomaticLogin);
        // The plain copy goes only once the protected one is safely written, so the user stays signed in.
        if (store.Set(MyUserAutomaticLogin, plain)) {
            prefs->deleteKey(MyUserAutomaticLogin);
            lt::logger().log("登录信息已移入受保护的存储");
        } else {
            lt::logger().error("登录信息无法移入受保护的存储");
        }
        // The text is returned whether or not the move worked, so a failed move still signs the
        // user in and is tried again at the next read.
        return plain;
    }
    return store.Get(MyUserAutomaticLogin).value_or(std::string());
}

void LoginRegistMgr::AutomaticLogin() {
    const std::string text = ReadRecord();
    if (text.empty()) return;
    std::optional<MyUserInfoGameStatic> record = MyUserInfoGameStatic::FromJson(text);
    // Only text that isn't a JSON object ends up here; the fields stay untouched and the user
    // continues as a guest.
    if (!record) {
        lt::logger().error("登录信息无法识别，已按游客处理");
        return;
    }
    GameStatic::User_uid = record->Uid;
    GameStatic::User_token = record->Token;
    GameStatic::User_phone = record->Phone;
    GameStatic::IsLogin = true;
}

bool LoginRegistMgr::InitLoginRegist(const std::string& data) {
    std::optional<LoginRegistData> reply = LoginRegistData::FromJson(data);
    if (!reply) {
        lt::logger().error("登录返回的数据无法识别");
        return false;
    }
    const LoginRegistResult& r = reply->data;
    GameStatic::User_uid = r.uid;
    GameStatic::User_token = r.token;
    GameStatic::User_phone = r.phone;
    GameStatic::IsLogin = true;
    const std::filesystem::path folder = StoreFolder();
    // A failed save is only logged: the user is signed in for this run and the method still
    // returns true. The empty-folder test comes first, so no store is built on an empty path.
    if (folder.empty() || !ProtectedStore(folder).Set(MyUserAutomaticLogin, MyUserInfoGameStatic{r.uid, r.token, r.phone}.ToJson()))
        lt::logger().error("登录信息无法保存，下次启动需要重新登录");
    return true;
}

void LoginRegistMgr::DeleteMyUserInfoGameStatic() {
    GameStatic::IsLogin = false;
    if (const std::filesystem::path folder = StoreFolder(); !folder.empty())
        ProtectedStore(folder).Delete(MyUserAutomaticLogin);
    // The plain copy has to go too, since ReadRecord looks there first and would sign the user in
    // again at the next start.
    if (App().prefs) App().prefs->deleteKey(MyUserAutomaticLogin);
    if (SetActiveRequest* stack = SetActiveRequest::Instance()) stack->ClearObject();
    AccountUi::OpenScene("HomePage");
}
