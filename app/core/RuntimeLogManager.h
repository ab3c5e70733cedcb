#pragma once
// The error messages already reported to the log service, so each is sent once until the list is cleared
// (when a course is left).
#include "app/utility/Singleton.h"

#include <string>
#include <vector>

class RuntimeLogManager : public Singleton<RuntimeLogManager> {
public:
    void AddLogData(const std::string& logData) { _logDataList.push_back(logData); }
    bool IsHaveLogData(const std::string& logData) const;
    void ClearLogData() { _logDataList.clear(); }

private:
    friend class Singleton<RuntimeLogManager>;
    RuntimeLogManager() = default;
    std::vector<std::string> _logDataList;
};
