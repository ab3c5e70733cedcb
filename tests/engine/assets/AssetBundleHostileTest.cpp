// Archives from outside: damaged, truncated, hostile or oversized. Every one must give null (or a null
// asset) and never crash or allocate what the archive merely claims.
#include "engine/assets/AssetBundle.h"

#include "engine/assets/BundleLimits.h"
#include "tests/engine/assets/BundleFixture.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/RawZip.h"

#include <gtest/gtest.h>

namespace lt {
namespace {

using test::makeZip;
using test::RawEntry;

// An index with one text asset whose entry is `entry`.
std::string textIndex(const std::string& entry) {
    return R"({"format":1,"name":"h","assets":[{"name":"t","kind":"text","entry":")" + entry + R"("}]})";
}

AssetBundlePtr open(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
    return AssetBundle::loadFromMemory(bytes, error);
}

TEST(AssetBundleHostile, EntryNamesLeavingTheTreeAreRefused) {
    // Both an index that points outside the tree and an archive that merely holds such an entry are
    // refused: nothing may extract or read it.
    const char* hostile[] = {"../up.txt", "a/../../up.txt", "/etc/passwd", "C:/x.txt", "C:x.txt", "a\\..\\x.txt",
                             "./a.txt", "a//b.txt"};
    for (const char* name : hostile) {
        SCOPED_TRACE(name);
        std::string escaped = name;
        for (std::size_t i = 0; (i = escaped.find('\\', i)) != std::string::npos; i += 2) escaped.insert(i, "\\");
        const auto pointing = makeZip({{"bundle.json", textIndex(escaped)}, {name, "data"}});
        const auto holding = makeZip({{"bundle.json", textIndex("ok.txt")}, {"ok.txt", "fine"}, {name, "data"}});
        EXPECT_FALSE(open(pointing));
        std::string error;
        EXPECT_FALSE(open(holding, &error));
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
    }
    // The same archive without the hostile entry, with directory records as zip tools write them, loads.
    const auto clean = makeZip({{"texts/", "", true}, {"bundle.json", textIndex("texts/ok.txt")}, {"texts/ok.txt", "fine"}});
    auto b = open(clean);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->loadText("t"));
    EXPECT_EQ(b->loadText("t")->text, "fine");
}

TEST(AssetBundleHostile, BadIndexesAreRefused) {
    struct Case {
        const char* what;
        std::vector<RawEntry> entries;
    };
    const std::string png(reinterpret_cast<const char*>(encodePng(Image(2, 2)).data()), encodePng(Image(2, 2)).size());
    const auto sprite = [](const std::string& extra) {
        return R"({"format":1,"assets":[{"name":"s","kind":"sprite","entry":"p.png")" + extra + "}]}";
    };
    const std::vector<Case> cases = {
        {"no index", {{"t.txt", "x"}}},
        {"not JSON", {{"bundle.json", "{\"format\":1,"}}},
        {"not an object", {{"bundle.json", "[1,2]"}}},
        {"future format", {{"bundle.json", R"({"format":2,"assets":[]})"}}},
        {"format as text", {{"bundle.json", R"({"format":"1","assets":[]})"}}},
        {"assets not a list", {{"bundle.json", R"({"format":1,"assets":{}})"}}},
        {"name not a string", {{"bundle.json", R"({"format":1,"name":7,"assets":[]})"}}},
        {"missing entry", {{"bundle.json", textIndex("gone.txt")}}},
        {"index as its own asset", {{"bundle.json", textIndex("bundle.json")}}},
        {"unknown kind",
         {{"bundle.json", R"({"format":1,"assets":[{"name":"t","kind":"script","entry":"t"}]})"}, {"t", "x"}}},
        {"duplicate asset names",
         {{"bundle.json", R"({"format":1,"assets":[{"name":"t","kind":"text","entry":"t"},)"
                          R"({"name":"t","kind":"bytes","entry":"t"}]})"},
          {"t", "x"}}},
        {"empty asset name",
         {{"bundle.json", R"({"format":1,"assets":[{"name":"","kind":"text","entry":"t"}]})"}, {"t", "x"}}},
        {"sprite without rect", {{"bundle.json", sprite("")}, {"p.png", png}}},
        {"rect too short", {{"bundle.json", sprite(R"(,"rect":[0,0,1])")}, {"p.png", png}}},
        {"rect of text", {{"bundle.json", sprite(R"(,"rect":["0",0,1,1])")}, {"p.png", png}}},
        {"overflowing number", {{"bundle.json", sprite(R"(,"rect":[0,0,1e300,1])")}, {"p.png", png}}},
        {"negative scale", {{"bundle.json", sprite(R"(,"rect":[0,0,1,1],"pixelsPerUnit":-1)")}, {"p.png", png}}},
        {"bad filter",
         {{"bundle.json", R"({"format":1,"assets":[{"name":"p","kind":"texture","entry":"p.png","filter":"x"}]})"},
          {"p.png", png}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(open(makeZip(c.entries), &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AssetBundleHostile, SpriteOutsideItsPictureDoesNotLoad) {
    // The rectangle can only be checked once the picture is decoded; the bundle opens, the sprite does not.
    const auto pngBytes = encodePng(Image(2, 2));
    const std::string png(pngBytes.begin(), pngBytes.end());
    const auto bytes = makeZip({{"bundle.json", R"({"format":1,"assets":[)"
                                                R"({"name":"in","kind":"sprite","entry":"p.png","rect":[1,1,1,1]},)"
                                                R"({"name":"out","kind":"sprite","entry":"p.png","rect":[1,1,2,1]},)"
                                                R"({"name":"slice","kind":"sprite","entry":"p.png","rect":[0,0,2,2],)"
                                                R"("border":[1,0,1.5,0]}]})"},
                                {"p.png", png}});
    auto b = open(bytes);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->loadSprite("in"));
    EXPECT_FALSE(b->loadSprite("out"));
    EXPECT_FALSE(b->loadSprite("slice"));
}

TEST(AssetBundleHostile, EveryTruncationIsRefused) {
    const auto whole = test::sampleBundle();
    ASSERT_TRUE(open(whole));
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(n));
        ASSERT_FALSE(open(cut)) << "opened with " << n << " of " << whole.size() << " bytes";
    }
}

TEST(AssetBundleHostile, DamagedEntryDataGivesNullAsset) {
    // A changed byte inside stored data leaves the directory intact; the checksum must catch it.
    auto bytes = makeZip({{"bundle.json", textIndex("t.txt")}, {"t.txt", "the original words"}}, /*deflate=*/false);
    const std::string needle = "original";
    const auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    ASSERT_NE(at, bytes.end());
    *at = 'O';
    auto b = open(bytes);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->loadText("t"));
}

TEST(AssetBundleHostile, SizesThatLieAreCaught) {
    const std::string text(4000, 'z'); // deflates to a few bytes
    const auto base = makeZip({{"bundle.json", textIndex("t.txt")}, {"t.txt", text}});

    // Claims more than an entry may hold: refused at open, before anything is read or allocated.
    auto huge = base;
    test::patchUncompressedSize(huge, "t.txt", static_cast<std::uint32_t>(kMaxBundleEntryBytes + 1));
    std::string error;
    EXPECT_FALSE(open(huge, &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    // Claims less than the data inflates to (the zip-bomb shape): the read stops at the claim and fails.
    auto small = base;
    test::patchUncompressedSize(small, "t.txt", 10);
    auto b = open(small);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->loadText("t"));

    // Claims more than there is: the read comes up short and fails.
    auto longer = base;
    test::patchUncompressedSize(longer, "t.txt", 5000);
    b = open(longer);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->loadText("t"));
}

TEST(AssetBundleHostile, TwoEntriesOfOneNameAreRefused) {
    // Which of two same-named entries a reader takes differs between zip tools; no answer is safe.
    auto bytes = makeZip({{"bundle.json", textIndex("t.txt")}, {"t.txt", "first"}, {"u.txt", "second"}});
    test::patchName(bytes, "u.txt", "t.txt");
    EXPECT_FALSE(open(bytes));
}

TEST(AssetBundleHostile, DamagedPictureGivesNullTextureButOtherAssetsLoad) {
    const auto bytes = makeZip({{"bundle.json", R"({"format":1,"assets":[)"
                                                R"({"name":"p","kind":"texture","entry":"p.png"},)"
                                                R"({"name":"t","kind":"text","entry":"t.txt"}]})"},
                                {"p.png", "\x89PNG\r\n\x1a\n broken"},
                                {"t.txt", "ok"}});
    auto b = open(bytes);
    ASSERT_TRUE(b);
    logger().setHistoryLimit(16);
    logger().clearHistory();
    EXPECT_FALSE(b->loadTexture("p"));
    EXPECT_TRUE(logger().contains("p.png\" is not a picture")); // a null alone would not say why
    EXPECT_FALSE(b->loadSprite("p"));
    ASSERT_TRUE(b->loadText("t"));
    logger().setHistoryLimit(0);
}

} // namespace
} // namespace lt
