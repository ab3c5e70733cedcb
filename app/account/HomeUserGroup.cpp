/*
 * Fills the user corner from stored preferences once home data has arrived, and opens the login
 * scene from its button.
 */
#include "app/account/HomeUserGroup.h"

#include "app/account/AccountUi.h"

void HomeUserGroup::InitPanel() {
    if (lt::SceneObject* login = BtnLoginRegistObj.get()) login->setActive(false);
    if (TextName) TextName->text = AccountUi::UserName();
    if (!HeadImage) return;
    const int head = AccountUi::UserHead();
    // With five sprites, number 5 yields null and the old picture stays.
    if (lt::SpritePtr sprite = AccountUi::HeadSprite(HeadSprites, head)) HeadImage->sprite = sprite;
    else lt::logger().warning("头像编号没有对应的图片:" + std::to_string(head));
}

void HomeUserGroup::BtnLoginRegist() { AccountUi::OpenScene("LoginRegist"); }
