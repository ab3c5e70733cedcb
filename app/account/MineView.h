#pragma once
// The profile centre: version, nickname and avatar (local settings, never sent), the nickname, avatar and
// feedback panels, logging out, cancelling the account and customer service.
#include "engine/core/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

#include <random>
#include <string>
#include <vector>

class MineView : public lt::Component {
public:
    lt::Handle<lt::Text> versionText;
    lt::Handle<lt::SceneObject> NickNamePanel;
    lt::Handle<lt::SceneObject> SetHeadPanel;
    lt::Handle<lt::SceneObject> ReportPanel;
    std::vector<lt::Handle<lt::Text>> UserNameTexts;
    std::vector<lt::Handle<lt::UiImage>> HeadSprites;
    std::vector<lt::SpritePtr> HeadSpritesList;
    /// Holds the avatar toggles; each toggle's object is named by its avatar number.
    lt::Handle<lt::SceneObject> HeadGroup;
    lt::Handle<lt::InputField> InputFieldName;
    lt::Handle<lt::InputField> InputFieldReport;
    lt::Handle<lt::Toggle> CancelAccountToggle;
    /// Candidate nicknames, loaded on the first opening of the nickname panel.
    std::vector<std::string> _nickname;

    void start() override;
    void RefreshHead();
    void BackHomeBtnOnClick();
    void OpenObject(lt::SceneObject* go);
    void CloseObject(lt::SceneObject* go);
    void OpenSetNickNamePanel();
    void RandomNickName();
    void SaveNickName();
    void TextActive(lt::SceneObject* inputFieldPassword);
    void SetHeadConfirmBtnOnClick();
    void ReportSubmitBtnOnClick();
    void CancelAccountBtnOnClick();
    void ButtonQuitLogin();
    void ButTouchTeacher();

    /// The candidate list of a comma-separated text: every piece, empty ones included.
    static std::vector<std::string> SplitNicknames(const std::string& text);

    static void describe(lt::TypeBuilder<MineView>& t);

private:
    std::mt19937 random_{std::random_device{}()};
};
