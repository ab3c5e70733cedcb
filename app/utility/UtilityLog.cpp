/*
 * Passes each log line to the sink that was set, or to standard error while there is none.
 */
#include "app/utility/UtilityLog.h"

#include <iostream>

namespace {

// Built on first call, so logging from another static's initializer finds it ready.
UtilityLog::Sink& sink() {
    static UtilityLog::Sink s;
    return s;
}

const char* levelName(UtilityLog::Level level) {
    switch (level) {
    case UtilityLog::Level::Warning: return "Warning";
    case UtilityLog::Level::Error: return "Error";
    default: return "Log";
    }
}

} // namespace

void UtilityLog::SetSink(Sink s) { sink() = std::move(s); }

void UtilityLog::Write(Level level, std::string_view message) {
    if (sink()) {
        sink()(level, message);
        return;
    }
    std::cerr << levelName(level) << ": " << message << '\n';
}
