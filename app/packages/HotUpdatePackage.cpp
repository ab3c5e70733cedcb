/*
 * Keeps the texts and fill of the loading view and copies them to the scene's widgets. Each setter
 * changes the stored values and then calls Refresh, which writes all of them out again, so the
 * members are the source and the widgets only show them. The error panel's buttons lead back into
 * AssetPackageRequest, either to repeat the last request or to go to the home page.
 */
#include "app/packages/HotUpdatePackage.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/Text.h"

#include "app/packages/AssetPackageRequest.h"
#include "app/core/PlatformUtility.h"

void HotUpdatePackage::describe(lt::TypeBuilder<HotUpdatePackage>& t) {
    // These strings are the names scene documents use, so they must stay the same when a member is
    // renamed.
    t.field("LoadSceneAsync", &HotUpdatePackage::LoadSceneAsync)
        .field("ProgressBar", &HotUpdatePackage::ProgressBar)
        .field("TextClassName", &HotUpdatePackage::TextClassName)
        .field("TextrVersion", &HotUpdatePackage::TextrVersion)
        .field("TextLoadTip", &HotUpdatePackage::TextLoadTip)
        .field("PackageMessage", &HotUpdatePackage::PackageMessage)
        .field("TextPackageMessage", &HotUpdatePackage::TextPackageMessage)
        // Earlier start-up scenes name the two panels this way.
        .field("Panel", &HotUpdatePackage::LoadSceneAsync)
        .field("ErrorPanel", &HotUpdatePackage::PackageMessage);
    t.method("OpenLoadSceneAsync", &HotUpdatePackage::OpenLoadSceneAsync)
        .method("CloseLoadSceneAsync", &HotUpdatePackage::CloseLoadSceneAsync)
        .method("BtnReload", &HotUpdatePackage::BtnReload)
        .method("BtnExit", &HotUpdatePackage::BtnExit)
        .method("BtnBackHome", &HotUpdatePackage::BtnBackHome);
}

void HotUpdatePackage::OpenLoadSceneAsync() {
    if (lt::SceneObject* p = LoadSceneAsync.get()) p->setActive(true);
    // Clears what the last request left behind. The error text is not reset here; ShowLogError
    // replaces it as a whole.
    tip_.clear();
    className_.clear();
    version_.clear();
    fill_ = 0;
    Refresh();
}

void HotUpdatePackage::CloseLoadSceneAsync() {
    if (lt::SceneObject* p = LoadSceneAsync.get()) p->setActive(false);
}

void HotUpdatePackage::SetSliderVersion(const std::string& ver) {
    if (ver.empty()) {
        className_.clear();
        version_.clear();
        Refresh();
        return;
    }
    // For example "A,12,x" gives the name "A" and the version "12". Without a comma the whole text
    // is the name, and the version label shows its prefix alone.
    const auto comma = ver.find(',');
    const std::string name = ver.substr(0, comma);
    std::string version;
    if (comma != std::string::npos) {
        // Only the part up to the next comma is the version, as a split would give.
        const auto next = ver.find(',', comma + 1);
        version = ver.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
    }
    className_ = "课程名称：" + name;
    version_ = "版本信息：" + version;
    Refresh();
}

void HotUpdatePackage::SetSliderProgress(const std::string& msg) {
    tip_ = msg;
    Refresh();
}

void HotUpdatePackage::SetSliderProgress(float progress) {
    fill_ = progress;
    Refresh();
}

void HotUpdatePackage::Refresh() {
    // An unset handle or an object without the widget is skipped, so a scene may leave out parts
    // of the view; the accessors still return the values.
    auto show = [](const lt::Handle<lt::SceneObject>& o, const std::string& text) {
        if (o)
            if (auto* label = o->getComponent<lt::Text>()) label->text = text;
    };
    show(TextClassName, className_);
    show(TextrVersion, version_);
    show(TextLoadTip, tip_);
    show(TextPackageMessage, message_);
    if (ProgressBar)
        if (auto* bar = ProgressBar->getComponent<lt::UiImage>()) bar->fillAmount = fill_;
}

void HotUpdatePackage::ShowLogError(const std::string& title, const std::string& content) {
    message_ = title + content;
    // The text is written before the panel opens, so the panel does not appear with the previous
    // error.
    Refresh();
    if (lt::SceneObject* p = PackageMessage.get()) p->setActive(true);
}

void HotUpdatePackage::BtnReload() {
    // Must be hidden before the new request: an error panel still active after the load would keep
    // the loading panel open.
    if (lt::SceneObject* p = PackageMessage.get()) p->setActive(false);
    if (AssetPackageRequest* request = AssetPackageRequest::Instance()) request->RestUpdatePackage();
}

void HotUpdatePackage::BtnExit() { UtilityTool::PlatformUtility::QuitSoftware(); }

void HotUpdatePackage::BtnBackHome() {
    if (lt::SceneObject* p = PackageMessage.get()) p->setActive(false);
    CloseLoadSceneAsync();
    // Passes no callback, so the action of the failed request does not run before the home page.
    // UpdatePackage opens the loading panel again.
    if (AssetPackageRequest* request = AssetPackageRequest::Instance()) request->UpdatePackage(kDefaultScene, nullptr);
}
