#pragma once
// The latest home data record; it outlives the home page scene and is replaced by every successful
// home data request (a tourist never sends one, so it stays empty for them).
#include "app/account/HomePageConfig.h"
#include "app/utility/Singleton.h"

#include <optional>
#include <string>

class HomePageMgr : public Singleton<HomePageMgr> {
public:
    /// Decodes a home data reply and keeps its record; false (the old record kept) when it holds none.
    bool InitUserHomePage(const std::string& textContent);
    /// The record of the last successful request (a default record before the first one).
    const ::HomePageResult& HomePageResult() const { return _result; }
    bool HasResult() const { return _has; }

private:
    ::HomePageResult _result;
    bool _has = false;
};
