// The package view on its own, and the host addresses built from the content roots.
#include "app/core/App.h"
#include "app/packages/AssetPackageTool.h"
#include "app/packages/HotUpdatePackage.h"
#include "engine/core/AppInfo.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

// The view runs with just two plain objects as its panels, both switched off first, so that a
// panel found active later must have been opened by the view.
TEST(HotUpdatePackage, VersionTextsPanelsAndExit) {
    lt::Harness h;
    lt::SceneObject* root = h.engine().createObject("Package");
    lt::SceneObject* panel = h.engine().createObject("LoadPanel", root);
    lt::SceneObject* error = h.engine().createObject("ErrorPanel", root);
    panel->setActive(false);
    error->setActive(false);
    auto* view = root->addComponent<HotUpdatePackage>();
    view->LoadSceneAsync = lt::Handle<lt::SceneObject>(panel);
    view->PackageMessage = lt::Handle<lt::SceneObject>(error);

    // One string carries both parts: the text before the comma becomes the class name and the text
    // after it the version.
    view->SetSliderVersion("首页,12");
    EXPECT_EQ(view->ClassNameText(), "课程名称：首页");
    EXPECT_EQ(view->VersionText(), "版本信息：12");
    view->SetSliderVersion("首页");
    EXPECT_EQ(view->VersionText(), "版本信息：") << "no version part is an empty one, not a fault";
    // The number sets the bar and the string sets the tip. Both are given values here so that the
    // reset in OpenLoadSceneAsync has something to clear.
    view->SetSliderProgress(0.5f);
    view->SetSliderProgress(std::string("正在加载"));

    view->OpenLoadSceneAsync();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(view->ClassNameText(), "");
    EXPECT_EQ(view->VersionText(), "");
    EXPECT_EQ(view->TipText(), "");
    EXPECT_EQ(view->FillAmount(), 0.f);

    view->ShowLogError("请检查网络或重试！", "\n线上服务器资源请求失败！");
    EXPECT_TRUE(error->activeSelf());
    EXPECT_EQ(view->PackageMessageText(), "请检查网络或重试！\n线上服务器资源请求失败！");
    view->BtnReload(); // no request object here: only the panel goes
    EXPECT_FALSE(error->activeSelf());
    view->CloseLoadSceneAsync();
    EXPECT_FALSE(panel->activeSelf());

    // BtnExit finds the engine through the global App(), so it is set first. It is emptied again
    // at the end because the harness and its engine die with this test, and the global would keep
    // a dangling pointer.
    App().engine = &h.engine();
    view->BtnExit();
    EXPECT_TRUE(h.engine().quitRequested());
    App() = AppServices{};
}

// "1.2.3" becomes the folder 123. A root that already ends in the whole suffix comes back
// unchanged, so building the address twice doesn't double it.
TEST(AssetPackageTool, HostAddressesFollowTheVersionWithoutDots) {
    lt::AppInfo info;
    info.version = "1.2.3";
    App().info = &info;
    const std::string suffix = "/Dravel/Android/123/HomePage";
    EXPECT_EQ(AssetPackageTool::HostServer("http://cdn/Lumitrek", "HomePage"), "http://cdn/Lumitrek" + suffix);
    EXPECT_EQ(AssetPackageTool::HostServer("http://cdn/Lumitrek" + suffix, "HomePage"), "http://cdn/Lumitrek" + suffix);
    App() = AppServices{};
}

} // namespace
