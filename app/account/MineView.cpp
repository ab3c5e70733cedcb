/*
 * Runs the profile page: it shows the version, nickname and avatar and handles the buttons of the
 * panels opened from it. A changed nickname or avatar number goes into the preferences under
 * UserName or UserHead, and the page is then repainted. start() does the first fill; later
 * RefreshHead() repaints the avatar images and SaveNickName() the name texts. Logging out and
 * cancelling the account both end in LoginRegistMgr's sign-out, the latter only from the success
 * callback of its request.
 */
#include "app/account/MineView.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginRegistMgr.h"
#include "app/content/ResourcesManager.h"
#include "app/core/App.h"
#include "app/core/PathStatic.h"
#include "app/net/HttpWeb.h"
#include "app/net/HttpsConfig.h"
#include "app/core/OtherTool.h"
#include "engine/core/AppInfo.h"
#include "engine/storage/Preferences.h"

#include <cstdlib>

void MineView::describe(lt::TypeBuilder<MineView>& t) {
    t.field("versionText", &MineView::versionText)
        .field("NickNamePanel", &MineView::NickNamePanel)
        .field("SetHeadPanel", &MineView::SetHeadPanel)
        .field("ReportPanel", &MineView::ReportPanel)
        .field("UserNameTexts", &MineView::UserNameTexts)
        .field("HeadSprites", &MineView::HeadSprites)
        .field("HeadSpritesList", &MineView::HeadSpritesList)
        .field("HeadGroup", &MineView::HeadGroup)
        .field("InputFieldName", &MineView::InputFieldName)
        .field("InputFieldReport", &MineView::InputFieldReport)
        .field("CancelAccountToggle", &MineView::CancelAccountToggle);
    t.method("RefreshHead", &MineView::RefreshHead)
        .method("BackHomeBtnOnClick", &MineView::BackHomeBtnOnClick)
        .method("OpenObject", &MineView::OpenObject)
        .method("CloseObject", &MineView::CloseObject)
        .method("OpenSetNickNamePanel", &MineView::OpenSetNickNamePanel)
        .method("RandomNickName", &MineView::RandomNickName)
        .method("SaveNickName", &MineView::SaveNickName)
        .method("TextActive", &MineView::TextActive)
        .method("SetHeadConfirmBtnOnClick", &MineView::SetHeadConfirmBtnOnClick)
        .method("ReportSubmitBtnOnClick", &MineView::ReportSubmitBtnOnClick)
        .method("CancelAccountBtnOnClick", &MineView::CancelAccountBtnOnClick)
        .method("ButtonQuitLogin", &MineView::ButtonQuitLogin)
        .method("ButTouchTeacher", &MineView::ButTouchTeacher);
}

// Cuts at each comma and keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text gives
// one empty string. The result therefore holds at least one entry, which lets OpenSetNickNamePanel
// tell a loaded list from an unloaded one.
std::vector<std::string> MineView::SplitNicknames(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        out.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

void MineView::start() {
    if (versionText) versionText->text = "V" + (App().info ? App().info->version : std::string());
    const std::string name = AccountUi::UserName();
    for (auto& text : UserNameTexts)
        if (text) text->text = name;
    RefreshHead();
}

void MineView::RefreshHead() {
    const int head = AccountUi::UserHead();
    lt::SpritePtr sprite = AccountUi::HeadSprite(HeadSpritesList, head);
    // A number without a sprite leaves the images as they are instead of blanking them.
    if (!sprite) {
        lt::logger().warning("头像编号没有对应的图片:" + std::to_string(head));
        return;
    }
    for (auto& image : HeadSprites)
        if (image) image->sprite = sprite;
}

void MineView::BackHomeBtnOnClick() { AccountUi::OpenScene("HomePage"); }
void MineView::OpenObject(lt::SceneObject* go) { AccountUi::OpenPanel(go); }
void MineView::CloseObject(lt::SceneObject* go) { AccountUi::ClosePanel(go); }

void MineView::OpenSetNickNamePanel() {
    AccountUi::OpenPanel(NickNamePanel.get());
    // An empty list means not loaded yet, so after a success the text is not read again by this
    // component. After a failure the next opening asks again, but ResourcesManager remembers the
    // null until its caches are cleared.
    if (_nickname.empty()) {
        if (auto text = ResourcesManager::GetInstance()->Load<lt::TextAsset>(PathStatic::Resources::ChangeNickname))
            _nickname = SplitNicknames(text->text);
        else lt::logger().error("昵称列表无法读取:" + PathStatic::Resources::ChangeNickname);
    }
    if (InputFieldName) InputFieldName->setText("");
}

void MineView::RandomNickName() {
    if (_nickname.empty() || !InputFieldName) return;
    // Both bounds are inclusive, so 5 names give indexes 0 to 4. With an empty list the unsigned
    // size() - 1 would wrap to a huge bound, hence the check above.
    std::uniform_int_distribution<std::size_t> pick(0, _nickname.size() - 1);
    InputFieldName->setText(_nickname[pick(random_)]);
}

void MineView::SaveNickName() {
    const std::string name = InputFieldName ? InputFieldName->text() : std::string();
    if (name.empty()) return AccountUi::Tip("检测昵称为空!");
    if (App().prefs) App().prefs->setString("UserName", name);
    AccountUi::ClosePanel(NickNamePanel.get());
    AccountUi::Tip("昵称修改成功!");
    for (auto& text : UserNameTexts)
        if (text) text->text = name;
}

void MineView::TextActive(lt::SceneObject* inputFieldPassword) { AccountUi::SwitchPasswordVisible(inputFieldPassword); }

void MineView::SetHeadConfirmBtnOnClick() {
    if (lt::SceneObject* group = HeadGroup.get()) {
        std::vector<lt::Toggle*> toggles;
        group->getComponentsInChildren<lt::Toggle>(toggles);
        // A toggle that is on overwrites the stored number, so if several are on the last one in
        // the list wins; with none on, the stored number stays.
        for (lt::Toggle* toggle : toggles) {
            if (!toggle->isOn()) continue;
            const std::string& name = toggle->object().name();
            char* end = nullptr;
            const long value = std::strtol(name.c_str(), &end, 10);
            // strtol stops at the first character it cannot use: "12" ends on the terminator and
            // passes, while "12a" stops at "a" and is skipped. An empty name also ends on the
            // terminator and would read as 0, so it is tested separately.
            if (name.empty() || *end != '\0') {
                lt::logger().error("头像选项的名字不是编号:" + toggle->object().path());
                continue;
            }
            if (App().prefs) App().prefs->setInt("UserHead", static_cast<int>(value));
        }
    }
    RefreshHead();
    AccountUi::ClosePanel(SetHeadPanel.get());
}

void MineView::ReportSubmitBtnOnClick() {
    if (!InputFieldReport || InputFieldReport->text().empty()) return AccountUi::Tip("检测举报留言输入框为空！");
    AccountUi::Tip("感谢您的宝贵反馈！\n我们将尽快采取措施进行改进");
    AccountUi::ClosePanel(ReportPanel.get());
}

void MineView::CancelAccountBtnOnClick() {
    if (!CancelAccountToggle || !CancelAccountToggle->isOn()) return AccountUi::Tip("请先同意注销协议！");
    // Captures nothing, so it does not depend on this view still existing when the reply arrives.
    auto success = [](HttpFromConfig&) {
        OtherTool::TipWarning("您已注销账号成功！\n感谢您的信任与陪伴！");
        LoginRegistMgr::GetInstance()->DeleteMyUserInfoGameStatic();
    };
    HttpWeb::PostJson(std::make_shared<HttpFromConfig>("修改个人信息", HttpsConfig::UserWriteOff, HttpStream(), success, nullptr));
}

void MineView::ButtonQuitLogin() {
    OtherTool::TipWarning("您已退出登录！\n感谢您的信任与陪伴！");
    LoginRegistMgr::GetInstance()->DeleteMyUserInfoGameStatic();
}

void MineView::ButTouchTeacher() { AccountUi::OpenCustomerService(); }
