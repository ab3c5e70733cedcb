// The scene table (first match, the missing-scene tip, scene paths) and the device-information text.
#include "NetFixture.h"

#include "app/core/NativeSceneManager.h"
#include "app/core/VersionOSManager.h"
#include "engine/core/AppInfo.h"
#include "engine/net/DeviceInfo.h"

using SceneTableTest = NetFixture;

// Each lookup has two visible results, the returned pointer and the tip text. The test therefore
// reads both after a hit and again after a miss, in that order, because the miss is what fills the
// tip.
TEST_F(SceneTableTest, FirstEntryWinsAndAMissingSceneShowsTheTip) {
    Boot();
    const auto table = NativeSceneConfig::FromJson(R"({"Configs":[
        {"ChinaSceneName":"甲","SceneName":"Dup","PackageName":"P1","SceneFilePath":"a.scene","type":2},
        "not an entry",
        {"ChinaSceneName":"乙","SceneName":"Dup","PackageName":"P2","SceneFilePath":"b.scene","type":3}]})");
    // Of the three array elements only the two objects become entries. The bare string is dropped
    // without failing the whole table.
    ASSERT_EQ(table.Configs.size(), 2u);
    NativeSceneManager manager(table.Configs);
    // Both kept entries are named "Dup", so table order decides: "P1" comes back and "P2" can't be
    // reached by name.
    const auto* hit = manager.UpdateNativeScene("Dup");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->PackageName, "P1");
    EXPECT_EQ(TipText(), "");

    EXPECT_EQ(manager.UpdateNativeScene("dup"), nullptr); // names match exactly
    EXPECT_EQ(TipText(), NativeSceneManager::kMissingSceneTip);

    // The built-in table, read through the app's resources.
    const auto* home = NativeSceneManager::GetInstance()->UpdateNativeScene("HomePage");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->PackageName, "HomePage");
}

// The category folder follows from the type, and an empty sub folder adds no segment and no second
// slash: Other with "P" and "F" gives .../Other/P/F, but with "" it gives .../Other/F. A type
// value outside the enum, such as 42, falls back to the Other folder.
TEST(ScenePath, CategoryFolderThenOptionalSubFolderThenFile) {
    using T = NativeSceneConfig::Type;
    struct Case {
        T type;
        const char* sub;
        const char* expected;
    } cases[] = {
        {T::Amblyopia, "", "Assets/HotUpdateAsset/Amblyopia/F"},
        {T::Other, "P", "Assets/HotUpdateAsset/Other/P/F"},
        {T::Enlightenment, "Enli_0", "Assets/HotUpdateAsset/Enlightenment/Enli_0/F"},
        {static_cast<T>(42), "", "Assets/HotUpdateAsset/Other/F"},
    };
    lt::logger().setHistoryLimit(1000);
    for (const auto& c : cases) {
        NativeSceneConfig::Config config;
        config.ChinaSceneName = "课程";
        config.SceneFilePath = "F";
        config.SubcontractingName = c.sub;
        config.type = c.type;
        // GetScenePath must run before the log check, since it writes the line looked for next.
        // The log isn't cleared between cases, but the four expected paths differ, so an earlier
        // case can't satisfy a later one.
        EXPECT_EQ(NativeSceneManager::GetScenePath(config), c.expected);
        EXPECT_TRUE(lt::logger().contains(std::string("课程场景加载路径:") + c.expected));
    }
}

// Build gives the same data twice, as the returned text and through the config it fills. The test
// checks the text by line number and then holds the config's JSON against those lines.
TEST(VersionOS, TwentyThreeLinesAndTheRecordAsOrderedJson) {
    lt::DeviceInfo d;
    d.deviceModel = "Model X";
    d.deviceName = "box";
    d.deviceType = lt::DeviceType::Handheld;
    d.systemMemoryMB = 7800;
    d.processorCount = 8;
    d.graphicsMultiThreaded = true;
    // The device fields not set here keep their defaults and still get their lines, which is why
    // the count of 23 doesn't depend on how many are filled in.
    d.supportedRenderTargetCount = 4;
    lt::AppInfo app;
    app.version = "2.3.1";
    VersionOSConfig config;
    const std::string text = VersionOSManager::Build(d, app, 1080, 2340, "13800138000", config);

    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    // The loop takes only text that ends in a newline, so the remainder is added here: 22 newlines
    // make 23 lines, and a trailing newline would make a 24th, empty one.
    lines.push_back(text.substr(from));
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[0], "用户手机:13800138000");
    EXPECT_EQ(lines[1], "软件名称:Lumitrek");
    EXPECT_EQ(lines[2], "获取平台:Android");
    EXPECT_EQ(lines[3], "软件版本号:2.3.1");
    EXPECT_EQ(lines[5], "显卡分辨率:1080*2340");
    EXPECT_EQ(lines[8], "设备类型:Handheld");
    EXPECT_EQ(lines[9], "系统内存（M）:7800");
    EXPECT_EQ(lines[12], "CPU处理核数:8");
    EXPECT_EQ(lines[21], "显卡是否支持多线程渲染:True");
    EXPECT_EQ(lines[22], "支持的渲染目标数量:4");

    // An ordered_json keeps the keys as they were written. A plain nlohmann::json would sort them,
    // and the key order could no longer be compared.
    const auto j = nlohmann::ordered_json::parse(VersionOSManager::ToJson(config));
    const std::vector<std::string> keys = {
        "version", "platform", "productName", "deviceModel", "deviceName", "deviceType", "systemMemorySize",
        "operatingSystem", "deviceUniqueIdentifier", "processorType", "processorCount", "processorFrequency",
        "graphicsDeviceID", "graphicsDeviceName", "graphicsMemorySize", "graphicsDeviceType", "graphicsDeviceVendor",
        "graphicsDeviceVendorID", "graphicsDeviceVersion", "graphicsMultiThreaded", "supportedRenderTargetCount",
        "Screen"};
    std::vector<std::string> got;
    for (auto it = j.begin(); it != j.end(); ++it) got.push_back(it.key());
    EXPECT_EQ(got, keys);
    // A field holds the whole labelled line, not the bare value, and key order isn't line order:
    // "Screen" is the last key but matches line index 5.
    EXPECT_EQ(j["Screen"], lines[5]);
    EXPECT_EQ(j["version"], lines[3]);
    EXPECT_EQ(j["supportedRenderTargetCount"], lines[22]);
    // Every record field is one of the text's lines (line 1, the phone, has no field).
    for (const auto& [k, v] : j.items())
        EXPECT_NE(std::find(lines.begin() + 1, lines.end(), v.get<std::string>()), lines.end()) << k;
}
