/*
 * Shows one of several legal texts by number. OpenPanel activates the panel and the matching
 * child, then starts OpenRoutine, which waits for the download, fills the text and scrolls it back
 * to the top.
 */
#include "app/account/ProtocolPolicy.h"

#include "app/account/AccountUi.h"
#include "app/loaders/LoadTxtUrl.h"
#include "app/net/HttpsConfig.h"
#include "engine/anim/TweenManager.h"

void ProtocolPolicy::describe(lt::TypeBuilder<ProtocolPolicy>& t) {
    t.field("ContentText", &ProtocolPolicy::ContentText)
        .field("Panel", &ProtocolPolicy::Panel)
        .field("LoadTxtUrl", &ProtocolPolicy::LoadTxtUrl);
    t.method("OpenPanel", &ProtocolPolicy::OpenPanel).method("ClosePanel", &ProtocolPolicy::ClosePanel);
}

std::string ProtocolPolicy::FileName(int index) {
    switch (index) {
    case 1: return "privacy";
    case 2: return "member";
    case 3: return "logout";
    // Index 0 and every unknown number share this name, so TextUrl always yields a usable address.
    default: return "agreement";
    }
}

std::string ProtocolPolicy::TextUrl(int index) {
    return HttpsConfig::ResourceUrl() + "/TextAsset/AgreementPolicy/" + FileName(index) + ".txt";
}

void ProtocolPolicy::OpenPanel(int index) {
    // Shown first: the loading sequence runs on this object, which must be active to run it.
    AccountUi::OpenPanel(&object());
    if (lt::SceneObject* panel = Panel.get()) {
        for (lt::SceneObject* child : panel->childrenSnapshot()) child->setActive(false);
        // The bounds check covers numbers without a child: with four children, index 7 leaves them
        // all hidden while the agreement text still loads.
        if (index >= 0 && static_cast<std::size_t>(index) < panel->childCount()) panel->child(index)->setActive(true);
    }
    engine().startCoroutine(*this, OpenRoutine(index));
}

void ProtocolPolicy::ClosePanel() { AccountUi::ClosePanel(&object()); }

lt::Task<> ProtocolPolicy::OpenRoutine(int index) {
    if (!LoadTxtUrl) co_return;
    std::optional<std::string> text = co_await LoadTxtUrl->TxtLoading("隐私协议", TextUrl(index));
    // A failed load clears the text, so the previous agreement does not stay on screen under the
    // new heading.
    if (ContentText) ContentText->text = text.value_or(std::string());
    co_await lt::waitFrames(1);
    // Back to the top of the text: the scroll content's world height goes to 0.
    if (ContentText)
        if (auto* tweens = engine().service<lt::TweenManager>()) tweens->moveY(ContentText->object(), 0.f, 0.01f);
}
