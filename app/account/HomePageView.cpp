/*
 * Shows or hides the parts of the home page and routes its buttons to scenes and links. The stored
 * consent flag drives the prompt, while the user corner and the vision form are set up separately,
 * once home data is there.
 */
#include "app/account/HomePageView.h"

#include "app/account/AccountUi.h"
#include "app/account/HomePageMgr.h"
#include "app/account/HomeTypeChoice.h"
#include "app/account/HomeUserGroup.h"
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/OtherTool.h"
#include "engine/storage/Preferences.h"

void HomePageView::describe(lt::TypeBuilder<HomePageView>& t) {
    t.field("UserGroup", &HomePageView::UserGroup)
        .field("TypeChoice", &HomePageView::TypeChoice)
        .field("AgreeObj", &HomePageView::AgreeObj);
    t.method("ButAgreeProtocolPolicy", &HomePageView::ButAgreeProtocolPolicy)
        .method("BtnMineCenter", &HomePageView::BtnMineCenter)
        .method("BtnRasterSet", &HomePageView::BtnRasterSet)
        .method("BtnQuantitativeHyperopia", &HomePageView::BtnQuantitativeHyperopia)
        .method("BtnTrainModule", &HomePageView::BtnTrainModule)
        .method("OpenURL", &HomePageView::OpenURL)
        .method("ButTouchTeacher", &HomePageView::ButTouchTeacher);
}

void HomePageView::InitView() {
    // A missing preference reads as 0 and a missing store counts as not agreed, so in both cases
    // the prompt shows.
    const bool agreed = App().prefs && App().prefs->getInt("MyUserStatement", 0) == 1;
    if (lt::SceneObject* prompt = AgreeObj.get()) prompt->setActive(!agreed);
}

// HomePageMgr must already hold the reply: TypeChoice reads visionLabels from it, and the default
// record's false would open the form.
void HomePageView::InitUserHomePage() {
    _mgr = HomePageMgr::GetInstance();
    if (UserGroup) UserGroup->InitPanel();
    if (TypeChoice) TypeChoice->InitPanel();
}

// Writes the key InitView reads; the static flag is set even without a preference store.
void HomePageView::ButAgreeProtocolPolicy() {
    if (App().prefs) App().prefs->setInt("MyUserStatement", 1);
    GameStatic::IsMyUserStatement = true;
}

void HomePageView::BtnMineCenter() {
    if (OtherTool::IsBackLoginRegist()) AccountUi::OpenScene("MineCenter");
}
void HomePageView::BtnRasterSet() {
    if (OtherTool::IsBackLoginRegist()) AccountUi::OpenScene("RasterSet");
}
void HomePageView::BtnQuantitativeHyperopia() {
    if (OtherTool::IsBackLoginRegist()) AccountUi::OpenScene("QuantitativeHyperopia");
}
void HomePageView::BtnTrainModule() { AccountUi::OpenScene("TrainModule"); }
void HomePageView::OpenURL(std::string url) { AccountUi::OpenUrl(url); }
void HomePageView::ButTouchTeacher() { AccountUi::OpenCustomerService(); }
