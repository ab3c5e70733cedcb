/*
 * Opens the vision form when the kept home record lacks a submission, and turns its fields into
 * one label to send. An unset text field contributes an empty part.
 */
#include "app/account/HomeTypeChoice.h"

#include "app/account/AccountUi.h"
#include "app/account/HomePageConfig.h"
#include "app/account/HomePageCtr.h"
#include "app/account/HomePageMgr.h"
#include "app/core/OtherTool.h"

void HomeTypeChoice::InitPanel() {
    if (!HomePageMgr::GetInstance()->HomePageResult().visionLabels) AccountUi::OpenPanel(&object());
}

std::string HomeTypeChoice::VisionLabels() const {
    return UserVisionLabelsPlugin::Compose(TextType ? TextType->text : std::string(),
                                           TextAge ? TextAge->text : std::string(), Toggle0 && Toggle0->isOn());
}

void HomeTypeChoice::ButChoice() {
    UserVisionLabelsPlugin plugin{VisionLabels()};
    lt::logger().warning(plugin.visionLabels);
    HomePageCtr* ctr = HomePageCtr::Instance();
    if (!ctr) return;
    // The reply may come after the form is destroyed, so the callback holds a handle; the tip
    // shows either way.
    lt::Handle<HomeTypeChoice> self(this);
    ctr->PostUserVisionLabels(plugin, [self] {
        OtherTool::TipWarning("感谢一路有你！\n视力情况提交成功!");
        if (HomeTypeChoice* form = self.get()) AccountUi::ClosePanel(&form->object());
    });
}
