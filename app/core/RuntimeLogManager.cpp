/*
 * Finds a message by exact text, scanning the list from its start.
 */
#include "app/core/RuntimeLogManager.h"

#include <algorithm>

bool RuntimeLogManager::IsHaveLogData(const std::string& logData) const {
    return std::find(_logDataList.begin(), _logDataList.end(), logData) != _logDataList.end();
}
