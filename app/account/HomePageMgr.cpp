/*
 * Stores a home data reply after it decodes, so a bad one leaves _result and _has unchanged.
 */
#include "app/account/HomePageMgr.h"

#include "engine/core/Log.h"

bool HomePageMgr::InitUserHomePage(const std::string& textContent) {
    std::optional<HomePageData> data = HomePageData::FromJson(textContent);
    if (!data) {
        lt::logger().error("首页数据无法识别");
        return false;
    }
    _result = data->data;
    _has = true;
    return true;
}
