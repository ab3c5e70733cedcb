// The download cache against the real content server: cut downloads leave nothing, cached files make no
// request, parallel loads of one URL share one transfer, and unusable file names are never cached.
#include "NetFixture.h"

#include "app/core/PathStatic.h"
#include "app/net/DownloadCache.h"
#include "app/net/HttpWeb.h"
#include "app/net/WebTask.h"
#include "engine/assets/Image.h"

namespace fs = std::filesystem;

using DownloadCacheTest = NetFixture;

namespace {
// Byte i is 'a' + (7i mod 26), giving a, h, o, v, c and so on. As 7 and 26 share no factor, all 26
// letters come up before the text repeats, so a body that is cut short or shifted by a few bytes
// does not compare equal.
std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
    return s;
}
// The iterator's order is unspecified, so callers compare only with an empty or a one-name list.
// Names starting with a dot are listed too, which lets a leftover temporary file show up. The
// folder must exist, or the iterator throws.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}
} // namespace

TEST_F(DownloadCacheTest, CutDownloadFailsAndLeavesNoFileThenTheNextLoadStoresItWhole) {
    Boot();
    const std::string body = Pattern(200'000);
    ServeFile("Lumitrek/AudioPlayer/song.mp3", body);
    const std::string url = server->baseUrl() + "/Lumitrek/AudioPlayer/song.mp3";
    // The rule has no count, so it stays in force for the retry and for the awaitable load further
    // down, until ResetServer drops it. Each try gets 50,000 of the 200,000 bytes.
    AddFault({{"path", "/Lumitrek/AudioPlayer/song.mp3"}, {"drop_after_bytes", 50'000}});

    std::string savePath;
    // Though it returns false here, the call still fills savePath with the place the file will
    // take, and the config and the later checks depend on that value.
    ASSERT_FALSE(DownloadCache::IsFileExists(url, DownloadFileType::AUDIOFILE, savePath));
    int success = 0, fail = 0;
    auto config = std::make_shared<HttpFromConfig>(
        "song", url, savePath, [&](HttpFromConfig&) { ++success; }, [&](HttpFromConfig&) { ++fail; });
    // This returns before the transfer ends. Waiting on the sum of both counters lets a wrong
    // success end the wait at once instead of running into the time limit.
    HttpWeb::DownFileDate(config);
    ASSERT_TRUE(WaitFor([&] { return success + fail > 0; }));
    EXPECT_EQ(fail, 1);
    EXPECT_FALSE(fs::exists(savePath));
    EXPECT_TRUE(FolderEntries(PathStatic::PersistentDataPath::AUDIOFILE).empty()) << "no temporary file left";
    // Two requests but one fail callback: the first cut is retried silently and only the last one
    // is reported.
    EXPECT_EQ(Hits("/Lumitrek/AudioPlayer/song.mp3"), 2) << "one retry";

    // The awaitable layer fails the same way and hands back the network address.
    const std::string first = Run(WebTask::GetLocalFile(url, DownloadFileType::AUDIOFILE));
    EXPECT_EQ(first, url);
    EXPECT_TRUE(FolderEntries(PathStatic::PersistentDataPath::AUDIOFILE).empty());

    // Drops the fault but not the served file, so the same URL now goes through. The failed tries
    // must have left nothing behind that blocks this load.
    ResetServer();
    const std::string local = Run(WebTask::GetLocalFile(url, DownloadFileType::AUDIOFILE));
    EXPECT_EQ(local, "file://" + savePath);
    EXPECT_EQ(ReadFile(savePath), body);
    EXPECT_EQ(FolderEntries(PathStatic::PersistentDataPath::AUDIOFILE), std::vector<std::string>{"song.mp3"});
}

TEST_F(DownloadCacheTest, CachedFileIsServedWithoutAnyRequest) {
    Boot();
    lt::Image red(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) red.at(x, y)[0] = red.at(x, y)[3] = 255;
    const auto png = lt::encodePng(red);
    ServeFile("Lumitrek/Texture/a/pic.png", std::string(png.begin(), png.end()));
    const std::string url = server->baseUrl() + "/Lumitrek/Texture/a/pic.png";

    // Every call builds a new config, so the first texture is still there to compare with the
    // second. Run returns only when the task has ended, so the success count is final when it is
    // checked.
    auto load = [&](const std::string& u) {
        int success = 0;
        auto config = std::make_shared<HttpFromConfig>("pic", u, [&](HttpFromConfig&) { ++success; });
        Run(WebTask::GetTexture(config));
        EXPECT_EQ(success, 1);
        return config;
    };
    auto first = load(url);
    ASSERT_TRUE(first->Texture2D);
    EXPECT_EQ(first->Texture2D->width(), 3);
    EXPECT_EQ(Hits("/Lumitrek/Texture/a/pic.png"), 1);

    // Empties the hit counts, so the closing check on the statistics covers both of the loads that
    // follow.
    ResetServer();
    auto second = load(url);
    ASSERT_TRUE(second->Texture2D);
    EXPECT_EQ(second->Texture2D->image().pixels, first->Texture2D->image().pixels);
    // The config was built with the network address; a cache hit rewrites its Url to the local
    // file.
    EXPECT_EQ(second->Url, "file://" + PathStatic::PersistentDataPath::TEXTUREFILE + "/pic.png");
    // Another folder's pic.png shares the cache file: still no request.
    load(server->baseUrl() + "/Lumitrek/Texture/b/pic.png");
    // Compares the whole table instead of one path, so a request for either folder's picture would
    // fail the test. Control calls such as this one are not counted.
    EXPECT_EQ(ControlGet("/__test/stats"), nlohmann::json::object());
}

TEST_F(DownloadCacheTest, TwoLoadsOfOneUrlShareOneDownload) {
    Boot();
    const std::string body = Pattern(300'000);
    ServeFile("Lumitrek/AssetBundle/Common/Android/skins", body);
    const std::string url = server->baseUrl() + "/Lumitrek/AssetBundle/Common/Android/skins";
    // The delay holds the first transfer open while the second load starts. Without it the second
    // could find a finished file, and the test would show caching instead of sharing.
    AddFault({{"path", "/Lumitrek/AssetBundle/"}, {"delay_ms", 300}});

    auto a = std::make_shared<std::optional<std::string>>();
    auto b = std::make_shared<std::optional<std::string>>();
    // The arguments are taken by value because a coroutine keeps its parameters in its own frame.
    // The shared pointer keeps the result slot alive even if the wait fails and the test returns
    // while a load is still running.
    auto load = [](std::string u, std::shared_ptr<std::optional<std::string>> out) -> lt::Task<> {
        *out = co_await WebTask::GetLocalFile(u, DownloadFileType::ASSETBUNDLE);
    };
    // Both loads are started before the wait steps any frame, so neither can have completed when
    // the other begins.
    engine().scheduler().start(load(url, a), nullptr);
    engine().scheduler().start(load(url, b), nullptr);
    ASSERT_TRUE(WaitFor([&] { return a->has_value() && b->has_value(); }));
    const std::string path = PathStatic::PersistentDataPath::ASSETBUNDLE + "/skins";
    EXPECT_EQ(**a, "file://" + path);
    EXPECT_EQ(**b, "file://" + path);
    EXPECT_EQ(ReadFile(path), body);
    EXPECT_EQ(Hits("/Lumitrek/AssetBundle/Common/Android/skins"), 1);
}

TEST_F(DownloadCacheTest, OnlyPlainFileNamesInsideTheFolderAreCached) {
    Boot();
    const std::string folder = PathStatic::PersistentDataPath::TEXTUREFILE;
    // An empty path means the name is refused. Otherwise the name is whatever follows the last
    // slash, query included: x.png?v=2 is stored under exactly that name.
    struct Case {
        std::string url;
        std::optional<std::string> path;
    } cases[] = {
        {"http://h/Texture/a/pic.png", folder + "/pic.png"},
        {"http://h/Texture/b/pic.png", folder + "/pic.png"},
        {"http://h/Texture/x.png?v=2", folder + "/x.png?v=2"},
        {"http://h/Texture/a%2Fb.png", folder + "/a%2Fb.png"}, // nothing is decoded
        {"http://h/Texture/", std::nullopt},
        {"http://h/Texture/.", std::nullopt},
        {"http://h/Texture/..", std::nullopt},
        {"http://h/Texture/..\\..\\x", std::nullopt},
        {"http://h/Texture/.lt-download-1-0.part", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DownloadCache::CachePath(c.url, DownloadFileType::TEXTUREFILE), c.path) << c.url;
    // A type value made by a cast falls back to the OTHERFILE folder and is not refused.
    EXPECT_EQ(DownloadCache::CachePath("http://h/f.bin", static_cast<DownloadFileType>(9)),
              PathStatic::PersistentDataPath::OTHERFILE + "/f.bin");

    // A URL that cannot be cached is fetched from the network: GetLocalFile hands it back untouched and
    // makes no request of its own.
    const std::string dir = server->baseUrl() + "/Lumitrek/Texture/";
    EXPECT_EQ(Run(WebTask::GetLocalFile(dir, DownloadFileType::TEXTUREFILE)), dir);
    EXPECT_EQ(Run(WebTask::GetLocalFile(dir + "..", DownloadFileType::TEXTUREFILE)), dir + "..");
    EXPECT_EQ(ControlGet("/__test/stats"), nlohmann::json::object());
    EXPECT_TRUE(FolderEntries(folder).empty());
}

TEST_F(DownloadCacheTest, TextAnsweredWithAnErrorStatusRunsSuccessAndLeavesTheCacheFileAlone) {
    Boot();
    const std::string savePath = PathStatic::PersistentDataPath::TEXTFILE + "/notes.txt";
    int success = 0;
    auto config = std::make_shared<HttpFromConfig>("notes", server->baseUrl() + "/Lumitrek/TextAsset/notes.txt",
                                                   savePath, [&](HttpFromConfig&) { ++success; });
    // Nothing is served yet, so the server answers 404. The success callback runs all the same
    // with the error page as text, so the callback alone does not tell a caller that the file was
    // found.
    Run(HttpWeb::GetTxtDate(config));
    EXPECT_EQ(success, 1);
    EXPECT_FALSE(config->TextContent.empty()); // the server's 404 page
    EXPECT_FALSE(fs::exists(savePath));

    ServeFile("Lumitrek/TextAsset/notes.txt", "第一行\n第二行");
    // The same config is run again; its counter goes from 1 to 2, and this time the body is
    // written to savePath.
    Run(HttpWeb::GetTxtDate(config));
    EXPECT_EQ(success, 2);
    EXPECT_EQ(ReadFile(savePath), "第一行\n第二行");
}
