// The text loader against the real reference server: disk cache or network, a 404 reply taken as text
// without touching the cache, and the previous text kept on failure.
#include "LoaderFixture.h"

#include "app/loaders/LoadTxtUrl.h"

namespace {
// Runs the TxtLoading task to its end and compares the text it yields, the server's hit count and
// the cache file. The text comes back as an optional, empty when there is nothing to give. A
// loader remembers its last text, so tests choose between a new loader and a used one on purpose.
struct LoadTxtUrlTest : LoaderFixture {
    LoadTxtUrl* MakeLoader() { return engine().createObject("Text")->addComponent<LoadTxtUrl>(); }
    // An empty result can also mean that the task did not end in time, but then Run has already
    // failed the test.
    std::optional<std::string> Load(LoadTxtUrl* l, const std::string& url) {
        return Run(*l, l->TxtLoading("协议", url));
    }
    std::string CacheFile(const std::string& name) { return PathStatic::PersistentDataPath::TEXTFILE + "/" + name; }
};
} // namespace

TEST_F(LoadTxtUrlTest, DiskCacheOrNetworkThatFillsIt) {
    Boot();
    const std::string rel = "Lumitrek/Text/agreement.txt";
    ServeFile(rel, "用户协议 v1");
    LoadTxtUrl* l = MakeLoader();
    EXPECT_EQ(Load(l, Url(rel)), "用户协议 v1");
    EXPECT_EQ(Hits(rel), 1);
    EXPECT_EQ(ReadFile(CacheFile("agreement.txt")), "用户协议 v1");

    // The server's text changes but the cached file is not compared with it, so even a new loader
    // gets v1 and no request is made.
    ServeFile(rel, "用户协议 v2");
    EXPECT_EQ(Load(MakeLoader(), Url(rel)), "用户协议 v1") << "the cached file is used as it is";
    EXPECT_EQ(Hits(rel), 1);
}

TEST_F(LoadTxtUrlTest, NotFoundReplyIsTakenAsTextButNotCached) {
    Boot();
    const std::string rel = "Lumitrek/Text/gone.txt";
    // An HTTP error with a body is still a complete reply, unlike the cut connection in the next
    // test.
    AddFault({{"path", "/" + rel}, {"status", 404}, {"body", "页面不存在"}});
    EXPECT_EQ(Load(MakeLoader(), Url(rel)), "页面不存在");
    EXPECT_FALSE(Exists(CacheFile("gone.txt")));
}

TEST_F(LoadTxtUrlTest, FailureGivesThePreviousText) {
    Boot();
    ServeFile("Lumitrek/Text/a.txt", "A");
    ServeFile("Lumitrek/Text/b.txt", "B");
    // The file exists, but the connection is dropped before any of its body is sent. The rule has
    // no count and so hits both loads of b.txt.
    AddFault({{"path", "/Lumitrek/Text/b.txt"}, {"drop_after_bytes", 0}});

    LoadTxtUrl* fresh = MakeLoader();
    EXPECT_EQ(Load(fresh, Url("Lumitrek/Text/b.txt")), std::nullopt) << "nothing before: nothing now";

    // The same loader has to load a.txt first: the fallback text belongs to the loader, not to the
    // URL or the disk cache.
    LoadTxtUrl* l = MakeLoader();
    EXPECT_EQ(Load(l, Url("Lumitrek/Text/a.txt")), "A");
    EXPECT_EQ(Load(l, Url("Lumitrek/Text/b.txt")), "A");
    EXPECT_FALSE(Exists(CacheFile("b.txt")));

    // An empty URL gives nothing even though this loader still holds "A"; the fallback applies to
    // failed fetches.
    EXPECT_EQ(Load(l, ""), std::nullopt);
    EXPECT_EQ(TipText(), "文本检测\n协议下载地址为空！");
}
