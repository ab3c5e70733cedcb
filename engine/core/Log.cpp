/*
 * Formats each message once and sends it to stderr, the log file, a bounded history and the
 * subscribers, in that order. Subscribers may log from their callbacks, so nesting is limited.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace lt {

const char* logTypeName(LogType type) {
    switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

bool Logger::openFile(const std::string& path) {
    file_.close();
    // Truncates any earlier log at this path.
    file_.open(path, std::ios::out | std::ios::trunc);
    return file_.is_open();
}

Logger::SubscriptionId Logger::subscribe(Subscriber fn) {
    subscribers_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

void Logger::unsubscribe(SubscriptionId id) {
    std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
}

void Logger::write(LogType type, std::string message, std::string trace) {
    LogEntry entry{type, std::move(message), std::move(trace), clock_ ? clock_() : 0};
    char stamp[40];
    // The longest stamp, with a 20-character number and "Exception", needs 38 bytes including the
    // terminator. A time of 1500 prints as "[    1500 ms]".
    std::snprintf(stamp, sizeof stamp, "[%8lld ms] %s: ", static_cast<long long>(entry.timeMs),
                  logTypeName(type));
    std::string line = stamp + entry.message;
    if (!entry.trace.empty()) line += "\n" + entry.trace;
    line += '\n';
    if (stderr_) std::fputs(line.c_str(), stderr);
    if (file_.is_open()) {
        file_ << line;
        file_.flush(); // a log is read after crashes too
    }
    if (historyLimit_ > 0) {
        // Drops the oldest entry first; a limit of zero keeps no history.
        if (history_.size() >= historyLimit_) history_.erase(history_.begin());
        history_.push_back(entry);
    }
    // Notifies for the outer write and two nested levels; deeper writes are still printed and
    // stored, but stop the recursion.
    if (depth_ > 2) return;
    ++depth_;
    // Copy: a subscriber may subscribe or unsubscribe while being called.
    auto subs = subscribers_;
    for (auto& [id, fn] : subs) fn(entry);
    --depth_;
}

// Searches only messages still in the history, not traces.
bool Logger::contains(std::string_view text) const {
    return std::any_of(history_.begin(), history_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

Logger& logger() {
    static Logger instance;
    return instance;
}

} // namespace lt
