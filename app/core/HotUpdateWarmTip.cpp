#include "app/core/HotUpdateWarmTip.h"

#include "app/core/GameStatic.h"
#include "app/core/SetActiveRequest.h"

void HotUpdateWarmTip::describe(lt::TypeBuilder<HotUpdateWarmTip>& t) {
    t.field("NotReachable", &HotUpdateWarmTip::NotReachable)
        .field("StatusBar", &HotUpdateWarmTip::StatusBar)
        .field("IsLogText", &HotUpdateWarmTip::IsLogText)
        .field("TextLogToScreen", &HotUpdateWarmTip::TextLogToScreen);
    t.method("StatusBarTip", &HotUpdateWarmTip::StatusBarTip).method("OpenNotReachable", &HotUpdateWarmTip::OpenNotReachable);
}

void HotUpdateWarmTip::InitWarmTipSet() {
    if (lt::SceneObject* log = TextLogToScreen.get()) log->setActive(IsLogText);
    if (subscription_) return;
    lt::Handle<HotUpdateWarmTip> self(this);
    subscription_ = lt::logger().subscribe([self](const lt::LogEntry& e) {
        if (HotUpdateWarmTip* tip = self.get()) tip->LogMessageReceived(e.message, e.trace, e.type);
    });
}

void HotUpdateWarmTip::onDestroy() {
    if (subscription_) lt::logger().unsubscribe(subscription_);
    subscription_ = 0;
}

void HotUpdateWarmTip::StatusBarTip(const std::string& conent) {
    if (showing_) {
        statusText_ = conent; // the running tip's timer stays in force
        return;
    }
    statusText_ = conent;
    engine().startCoroutine(*this, TipSequence());
}

lt::Task<> HotUpdateWarmTip::TipSequence() {
    showing_ = true;
    if (lt::SceneObject* bar = StatusBar.get()) bar->setActive(true);
    co_await lt::delayMs(1800);
    if (lt::SceneObject* bar = StatusBar.get()) bar->setActive(false);
    statusText_.clear();
    showing_ = false;
}

void HotUpdateWarmTip::OpenNotReachable() {
    if (SetActiveRequest* stack = SetActiveRequest::Instance()) stack->OpenObject(NotReachable.get());
}

void HotUpdateWarmTip::LogMessageReceived(const std::string&, const std::string&, lt::LogType type) {
    // Reports go out only after the user agreement was accepted, and only for errors and exceptions.
    if (!GameStatic::IsMyUserStatement) return;
    if (type != lt::LogType::Error && type != lt::LogType::Exception) return;
}
