#pragma once
// Reply texts are written to the log, and error log entries travel on to the log service, so the access
// token that sign-in replies carry must be taken out of any text before it is logged.
#include <string>

/// `text` with the value of every "token" field (any depth, key compared without case) emptied. Text that
/// is not JSON is scanned for "token": value pairs instead; anything else is returned unchanged.
std::string RedactTokens(const std::string& text);
