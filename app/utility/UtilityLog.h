#pragma once
// Where the utility library's log lines go. The application points this at its logger at start-up; until
// then lines go to standard error, so nothing is lost in tools and tests.
#include <functional>
#include <string>
#include <string_view>

class UtilityLog {
public:
    enum class Level { Log, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    UtilityLog() = delete;

    /// Replaces the destination; an empty sink restores standard error.
    static void SetSink(Sink sink);
    static void Write(Level level, std::string_view message);
    static void Log(std::string_view message) { Write(Level::Log, message); }
    static void Warning(std::string_view message) { Write(Level::Warning, message); }
    static void Error(std::string_view message) { Write(Level::Error, message); }
};
