// lumitrek --scene NAME: a scene of the scene table opens through its package, fetched from the content
// server; a built-in scene opens directly; a name that is neither is refused.
#include "tests/e2e/AppRun.h"

namespace lt::test {
namespace {

TEST(SceneOption, TableScenesComeThroughTheirPackageAndBuiltInScenesOpenDirectly) {
    AppRun app("scene_option");
    EXPECT_EQ(app.play("login", "wait 10\nexpect-scene LoginRegist\nexpect-log 登录注册场景加载路径\n", {"--scene", "LoginRegist"}), 0)
        << app.log();
    // Brought up to date from the server: the package's bundle is in the data folder's package cache.
    EXPECT_TRUE(std::filesystem::exists(app.dir / "data/packages/LoginRegist/files/loginregist.bundle")) << app.log();
    EXPECT_EQ(app.log().find("HomePage.scene"), std::string::npos) << "the home page was not opened on the way";

    EXPECT_EQ(app.play("gallery", "expect-scene Gallery\n", {"--scene", "Gallery"}), 0) << app.log();
    EXPECT_NE(app.play("missing", "wait 1\n", {"--scene", "NoSuchScene"}), 0);
}

} // namespace
} // namespace lt::test
