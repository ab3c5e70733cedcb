#include "app/packages/HotUpdatePackage.h"

void HotUpdatePackage::describe(lt::TypeBuilder<HotUpdatePackage>& t) {
    t.field("Panel", &HotUpdatePackage::Panel).field("ErrorPanel", &HotUpdatePackage::ErrorPanel);
    t.method("OpenLoadSceneAsync", &HotUpdatePackage::OpenLoadSceneAsync)
        .method("CloseLoadSceneAsync", &HotUpdatePackage::CloseLoadSceneAsync);
}

void HotUpdatePackage::OpenLoadSceneAsync() {
    if (lt::SceneObject* p = Panel.get()) p->setActive(true);
}

void HotUpdatePackage::CloseLoadSceneAsync() {
    if (lt::SceneObject* p = Panel.get()) p->setActive(false);
}

void HotUpdatePackage::SetSliderVersion(const std::string& ver) { version_ = ver; }
void HotUpdatePackage::SetTip(const std::string& msg) { tip_ = msg; }
void HotUpdatePackage::SetFillAmount(float progress) { fill_ = progress; }

void HotUpdatePackage::ShowLogError(const std::string& title, const std::string& content) {
    lt::logger().error(title + content);
    if (lt::SceneObject* p = ErrorPanel.get()) p->setActive(true);
}
