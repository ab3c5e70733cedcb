#pragma once
// Engine log: entries of four kinds with a message and a trace text, delivered to subscribers on the main
// thread and written to standard error and, when asked, a file. Each written line starts with the virtual
// time in milliseconds and the kind, e.g. "[    3500 ms] Warning: text".
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lt {

enum class LogType { Log, Warning, Error, Exception };

const char* logTypeName(LogType type);

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string trace;
    std::int64_t timeMs = 0; ///< virtual time since start when written
};

class Logger {
public:
    using Subscriber = std::function<void(const LogEntry&)>;
    using SubscriptionId = std::uint64_t;

    /// Where the time stamp comes from (the frame loop's unscaled virtual clock).
    void setClock(std::function<std::int64_t()> nowMs) { clock_ = std::move(nowMs); }
    /// Also appends every line to `path` (truncates it first); false when it cannot be opened.
    bool openFile(const std::string& path);
    void setStderr(bool on) { stderr_ = on; }
    /// Keeps the last `n` entries for inspection (the headless harness reads them); 0 keeps none.
    void setHistoryLimit(std::size_t n) { historyLimit_ = n; }
    const std::vector<LogEntry>& history() const { return history_; }
    void clearHistory() { history_.clear(); }

    SubscriptionId subscribe(Subscriber fn);
    void unsubscribe(SubscriptionId id);

    void write(LogType type, std::string message, std::string trace = {});
    void log(std::string message) { write(LogType::Log, std::move(message)); }
    void warning(std::string message) { write(LogType::Warning, std::move(message)); }
    void error(std::string message, std::string trace = {}) {
        write(LogType::Error, std::move(message), std::move(trace));
    }
    void exception(std::string message, std::string trace = {}) {
        write(LogType::Exception, std::move(message), std::move(trace));
    }

    /// True when a kept entry's message contains `text`.
    bool contains(std::string_view text) const;

private:
    std::function<std::int64_t()> clock_;
    std::ofstream file_;
    bool stderr_ = true;
    std::size_t historyLimit_ = 0;
    std::vector<LogEntry> history_;
    std::vector<std::pair<SubscriptionId, Subscriber>> subscribers_;
    SubscriptionId nextId_ = 1;
    int depth_ = 0; // a subscriber that logs must not recurse forever
};

/// The process's logger. The engine owns its configuration; code that runs outside a scene (parsers,
/// loaders) logs here too, so there is exactly one stream of entries.
Logger& logger();

} // namespace lt
