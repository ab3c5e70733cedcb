#pragma once
// Status-bar tips, the no-network panel and error reporting, shared by every scene.
#include "engine/core/Engine.h"

#include <string>

class HotUpdateWarmTip : public lt::Component {
public:
    lt::Handle<lt::SceneObject> NotReachable;
    lt::Handle<lt::SceneObject> StatusBar;
    bool IsLogText = false;
    lt::Handle<lt::SceneObject> TextLogToScreen;

    /// Run once at start-up: shows the on-screen log only when IsLogText, and starts watching log entries.
    void InitWarmTipSet();
    /// Shows a tip for 1800 ms; a tip arriving while one is shown only replaces the text.
    void StatusBarTip(const std::string& conent);
    /// Opens the no-network panel through the panel stack.
    void OpenNotReachable();
    /// The log-entry handler behind error reporting.
    void LogMessageReceived(const std::string& logString, const std::string& stackTrace, lt::LogType type);

    /// The text the status bar shows now (empty when hidden).
    const std::string& StatusBarText() const { return statusText_; }

    void onDestroy() override;
    static void describe(lt::TypeBuilder<HotUpdateWarmTip>& t);

private:
    lt::Task<> TipSequence();
    std::string statusText_;
    bool showing_ = false;
    lt::Logger::SubscriptionId subscription_ = 0;
};
