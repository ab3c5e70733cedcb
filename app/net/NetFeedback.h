#pragma once
// What the request layers show the user, through the persistent controller when it exists (every call is a
// no-op without one): tips, the waiting overlay and the login-expired and no-network panels.
#include <string>

class NetFeedback {
public:
    NetFeedback() = delete;

    /// Writes `text` as a warning log line, then shows it as a status-bar tip.
    static void TipWarning(const std::string& text);
    static void WaitLoadActiveSet(bool isPopup);
    static void OpenLoginExpired();
    static void OpenNotReachable();
};
