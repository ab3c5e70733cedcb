#pragma once
// The home page's user corner: nickname, avatar and (for tourists, as the scene lays it out) the login
// button. Only a signed-in user's home data reply changes it.
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <vector>

class HomeUserGroup : public lt::Component {
public:
    lt::Handle<lt::Text> TextName;
    std::vector<lt::SpritePtr> HeadSprites;
    lt::Handle<lt::UiImage> HeadImage;
    lt::Handle<lt::SceneObject> BtnLoginRegistObj;

    /// Hides the login button and shows the stored nickname and avatar.
    void InitPanel();
    void BtnLoginRegist();

    static void describe(lt::TypeBuilder<HomeUserGroup>& t) {
        t.field("TextName", &HomeUserGroup::TextName)
            .field("HeadSprites", &HomeUserGroup::HeadSprites)
            .field("HeadImage", &HomeUserGroup::HeadImage)
            .field("BtnLoginRegistObj", &HomeUserGroup::BtnLoginRegistObj);
        t.method("InitPanel", &HomeUserGroup::InitPanel).method("BtnLoginRegist", &HomeUserGroup::BtnLoginRegist);
    }
};
