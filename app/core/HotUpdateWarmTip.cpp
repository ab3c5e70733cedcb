/*
 * Shows short tips and an on-screen log, and turns logged errors into web reports. InitWarmTipSet
 * subscribes to the logger; from then on each entry passes through LogMessageReceived, which
 * filters it, optionally prints it on screen, and sends a message not yet recorded in
 * RuntimeLogManager. Tips and screen text are cleared by coroutines started on this component. The
 * subscription ends in onDestroy, and the record of reported messages is emptied by
 * HotUpdateCtr::InitGlobalConfig.
 */
#include "app/core/HotUpdateWarmTip.h"

#include "app/core/GameStatic.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/RuntimeLogManager.h"
#include "app/core/ScenesUtility.h"
#include "app/core/SetActiveRequest.h"
#include "app/core/VersionOSManager.h"
#include "app/net/HttpWeb.h"
#include "engine/net/UrlEncoding.h"

#include <mutex>

namespace {
constexpr std::size_t kPieceChars = 120;
constexpr std::size_t kMaxPieces = 50;

/// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte, so bad text still advances).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // The 4-byte range was taken above, so a lead of 0xF8 or more counts as a stray byte here;
    // 0xE6 gives 3.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}
} // namespace

void HotUpdateWarmTip::describe(lt::TypeBuilder<HotUpdateWarmTip>& t) {
    t.field("NotReachable", &HotUpdateWarmTip::NotReachable)
        .field("StatusBar", &HotUpdateWarmTip::StatusBar)
        .field("TextStatusBar", &HotUpdateWarmTip::TextStatusBar)
        .field("IsLogText", &HotUpdateWarmTip::IsLogText)
        .field("TextLogToScreen", &HotUpdateWarmTip::TextLogToScreen);
    t.method("StatusBarTip", &HotUpdateWarmTip::StatusBarTip).method("OpenNotReachable", &HotUpdateWarmTip::OpenNotReachable);
}

void HotUpdateWarmTip::InitWarmTipSet() {
    // One flag for the whole process: the reset list only grows, so a component created again must
    // not add the same clear twice.
    static std::once_flag resetRegistered;
    std::call_once(resetRegistered,
                   [] { HotUpdateCtr::AddGlobalReset(HotUpdateCtr::GlobalReset::ReportedErrors, [] { RuntimeLogManager::GetInstance()->ClearLogData(); }); });
    if (lt::Text* log = TextLogToScreen.get()) log->object().setActive(IsLogText);
    // A second subscription would overwrite the first id, and onDestroy could then no longer
    // remove the first one.
    if (subscription_) return;
    // A handle instead of `this`, so an entry arriving after the component is destroyed finds null
    // and is ignored.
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
    // A tip arriving 1000 ms into the first is visible for the remaining 800 ms, since no second
    // timer is started.
    if (showing_) {
        ShowStatusText(conent); // the running tip's timer stays in force
        return;
    }
    ShowStatusText(conent);
    engine().startCoroutine(*this, TipSequence());
}

lt::Task<> HotUpdateWarmTip::TipSequence() {
    showing_ = true;
    if (lt::SceneObject* bar = StatusBar.get()) bar->setActive(true);
    co_await lt::delayMs(1800);
    // The handle is read again after the wait because the bar may have been destroyed meanwhile.
    if (lt::SceneObject* bar = StatusBar.get()) bar->setActive(false);
    ShowStatusText({});
    showing_ = false;
}

void HotUpdateWarmTip::OpenNotReachable() {
    if (SetActiveRequest* stack = SetActiveRequest::Instance()) stack->OpenObject(NotReachable.get());
}

void HotUpdateWarmTip::LogMessageReceived(const std::string& logString, const std::string& stackTrace, lt::LogType type) {
    // Reports go out only after the user agreement was accepted, and only for errors and exceptions.
    if (!GameStatic::IsMyUserStatement) return;
    if (type != lt::LogType::Error && type != lt::LogType::Exception) return;
    // Comes before the duplicate check, so a repeated error still appears on screen although it is
    // reported once.
    if (IsLogText) ScreenLog(std::string(lt::logTypeName(type)) + "日志:\n" + logString + "跟踪:\n" + stackTrace);

    RuntimeLogManager* reported = RuntimeLogManager::GetInstance();
    // Only the message is compared: the same text with a different stack trace counts as already
    // reported.
    if (reported->IsHaveLogData(logString)) return;
    reported->AddLogData(logString);

    const std::string query = ReportQuery(GameStatic::User_phone, UtilityTool::ScenesUtility::GetActiveScene(),
                                          logString, stackTrace, VersionOSManager::GetInstance()->VersionStart());
    HttpWeb::GetDate(std::make_shared<HttpFromConfig>("Tarvo报错日志", query));
}

std::string HotUpdateWarmTip::ReportQuery(const std::string& phone, const std::string& sceneName,
                                          const std::string& message, const std::string& stackTrace,
                                          const std::string& versionOS) {
    // Escaping each value keeps an "&" or "=" inside a message or trace from being read as a field
    // separator.
    return "Phone=" + lt::percentEncode(phone) + "&SceneName=" + lt::percentEncode(sceneName) +
           "&Message=" + lt::percentEncode(message) + "&StackTrace=" + lt::percentEncode(stackTrace) +
           "&VersionOS=" + lt::percentEncode(versionOS);
}

std::vector<std::string> HotUpdateWarmTip::ScreenLogPieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t lineStart = 0;
    while (true) {
        // Without a further newline, find returns npos and min turns it into the text's end. A
        // trailing newline yields a final empty piece: "a\n" gives "a" and "".
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        // Count characters, not bytes: a piece never splits a UTF-8 sequence.
        std::size_t pieceStart = lineStart, chars = 0, i = lineStart;
        while (i < lineEnd) {
            // Tested before the next character is taken, so a line of exactly 120 stays one piece
            // with no empty tail, and 250 characters give 120, 120 and 10.
            if (chars == kPieceChars) {
                pieces.push_back(text.substr(pieceStart, i - pieceStart));
                pieceStart = i;
                chars = 0;
            }
            // The cap stops a sequence cut short at the line's end from running past the newline.
            i = std::min(i + SequenceLength(static_cast<unsigned char>(text[i])), lineEnd);
            ++chars;
        }
        pieces.push_back(text.substr(pieceStart, lineEnd - pieceStart));
        if (lineEnd >= text.size()) break;
        lineStart = lineEnd + 1;
    }
    // Drops the oldest pieces: of 53, the first 3 go.
    if (pieces.size() > kMaxPieces) pieces.erase(pieces.begin(), pieces.end() - kMaxPieces);
    return pieces;
}

void HotUpdateWarmTip::ScreenLog(const std::string& logString) {
    const auto pieces = ScreenLogPieces(logString);
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i) joined += "\n";
        joined += pieces[i];
    }
    ShowScreenLog(joined);
    engine().startCoroutine(*this, ScreenLogSequence());
}

lt::Task<> HotUpdateWarmTip::ScreenLogSequence() {
    co_await lt::delayMs(15000);
    ShowScreenLog({}); // also when a later call has written newer text
}

void HotUpdateWarmTip::ShowStatusText(const std::string& text) {
    // Stored even when no label is attached, so StatusBarText() still answers.
    statusText_ = text;
    if (lt::Text* label = TextStatusBar.get()) label->text = text;
}

void HotUpdateWarmTip::ShowScreenLog(const std::string& text) {
    screenLogText_ = text;
    if (lt::Text* label = TextLogToScreen.get()) label->text = text;
}
