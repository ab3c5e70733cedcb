#pragma once
// Reply texts are written to the log, and error log entries travel on to the log service, so the access
// token that sign-in replies carry must be taken out of any text before it is logged.
#include <cstddef>
#include <string>

/// `text` with the value of every "token" field (any depth, key compared without case) emptied. Text that
/// is not JSON is scanned for "token": value pairs instead; anything else is returned unchanged.
std::string RedactTokens(const std::string& text);

/// Longest reply text that goes into the log whole; longer ones are cut (at a character boundary) and
/// say how long they were, so a huge reply can never flood the log file and the console.
constexpr std::size_t kLoggedReplyBytes = 4096;

/// `text` as a log line shows a reply: tokens redacted, cut to kLoggedReplyBytes.
std::string LoggedReply(const std::string& text);
