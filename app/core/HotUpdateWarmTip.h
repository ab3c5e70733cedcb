#pragma once
// Status-bar tips, the no-network panel and error reporting, shared by every scene.
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class HotUpdateWarmTip : public lt::Component {
public:
    lt::Handle<lt::SceneObject> NotReachable;
    lt::Handle<lt::SceneObject> StatusBar;
    lt::Handle<lt::Text> TextStatusBar;
    bool IsLogText = false;
    lt::Handle<lt::Text> TextLogToScreen;

    /// Run once at start-up: shows the on-screen log only when IsLogText, and starts watching log entries.
    void InitWarmTipSet();
    /// Shows a tip for 1800 ms; a tip arriving while one is shown only replaces the text.
    void StatusBarTip(const std::string& conent);
    /// Opens the no-network panel through the panel stack.
    void OpenNotReachable();
    /// The log-entry handler behind error reporting: errors and exceptions, after the user agreement, each
    /// distinct message once.
    void LogMessageReceived(const std::string& logString, const std::string& stackTrace, lt::LogType type);
    /// Shows `logString` in the on-screen log for 15000 ms.
    void ScreenLog(const std::string& logString);

    /// The text the status bar shows now (empty when hidden).
    const std::string& StatusBarText() const { return statusText_; }
    /// The text the on-screen log shows now.
    const std::string& ScreenLogText() const { return screenLogText_; }

    /// The on-screen log's lines: `text` split at "\n", lines longer than 120 characters cut into pieces
    /// of 120 (the last holds the rest), at most the last 50 pieces.
    static std::vector<std::string> ScreenLogPieces(const std::string& text);
    /// The report's query: the fields URL-escaped and joined by "&" in the log service's order.
    static std::string ReportQuery(const std::string& phone, const std::string& sceneName, const std::string& message,
                                   const std::string& stackTrace, const std::string& versionOS);

    void onDestroy() override;
    static void describe(lt::TypeBuilder<HotUpdateWarmTip>& t);

private:
    lt::Task<> TipSequence();
    lt::Task<> ScreenLogSequence();
    void ShowStatusText(const std::string& text);
    void ShowScreenLog(const std::string& text);
    std::string statusText_;
    std::string screenLogText_;
    bool showing_ = false;
    lt::Logger::SubscriptionId subscription_ = 0;
};
