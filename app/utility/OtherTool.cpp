/*
 * Forwards to the string helpers and the log, plus the prefix that turns a path into a file
 * address.
 */
#include "app/utility/OtherTool.h"

#include "app/utility/StringUtility.h"
#include "app/utility/UtilityLog.h"

std::string OtherTool::GetPlatSavePath(std::string_view savePath) { return "file://" + std::string(savePath); }

std::string OtherTool::ToKMB(int number) { return UtilityTool::StringUtility::ToKMB(number); }

void OtherTool::SendScoresMessage(std::string_view v) { UtilityLog::Log(v); }
