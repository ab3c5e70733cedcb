#pragma once
// The start-up component: prepares global state and the cache folders, then after the start-up wait asks
// for the home page's package.
#include "engine/core/Engine.h"

class AppInit : public lt::Component {
public:
    void awake() override;
    void start() override;

    /// The cache folders in creation order.
    static std::vector<std::string> CacheFolders();

private:
    lt::Task<> OpenHomePage();
};
