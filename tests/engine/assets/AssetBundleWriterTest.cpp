/*
 * Checks that the writer produces reproducible archives, turns down bad assets at the moment they
 * are added, and reports files it cannot write. An add returns false and sets error() on refusal,
 * build() returns the archive bytes, and writeFile() puts the same bytes on disk. Several checks
 * compare whole archives byte for byte, so they depend on the output being the same for the same
 * inputs.
 */
#include "engine/assets/AssetBundleWriter.h"

#include "engine/assets/AssetBundle.h"
#include "tests/engine/assets/BundleFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lt {
namespace {

// Reads in binary mode so that the bytes compare exactly with a built archive. A file that cannot
// be opened gives an empty vector.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetBundleWriter, SameInputsGiveIdenticalBytesInAnyTimeZone) {
    // Zip times are local times: an entry stamped from the clock would change with the zone.
    const char* oldTz = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string saved = oldTz ? oldTz : "";
    const auto buildIn = [](const char* zone) {
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again, so local time conversions use the new zone.
        tzset();
        return test::sampleBundle();
    };
    const auto first = buildIn("UTC0");
    // In POSIX notation the offset is what must be added to reach UTC, so XYZ-8 is eight hours
    // ahead of it. A clock-based local stamp would differ by those hours between the two builds.
    const auto second = buildIn("XYZ-8");
    // The zone is put back before the assertions, since a failing ASSERT returns at once and would
    // leave later tests in the wrong zone.
    if (oldTz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    // Two empty results would also compare equal, so a failed build has to be ruled out first.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    test::TempDir dir;
    AssetBundleWriter w("sample");
    test::addSampleAssets(w);
    ASSERT_TRUE(w.writeFile(dir.file("a.ab")));
    EXPECT_EQ(readFile(dir.file("a.ab")), first);
    // No .part file may remain beside the finished bundle after a successful write.
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.ab.part")));
}

TEST(AssetBundleWriter, RefusesInputTheLoaderWouldRefuse) {
    struct Case {
        const char* what;
        bool (*add)(AssetBundleWriter&);
    };
    // The cases run against a writer that already holds a 4 x 2 texture "atlas" and a text "note".
    // For example, the rect {3, 0, 2, 1} ends at x = 5, past the width of 4, and the border {1, 0,
    // 2, 0} takes 1 + 2 = 3 from a rect 2 wide.
    const Case cases[] = {
        {"duplicate name", [](AssetBundleWriter& w) { return w.addText("atlas", "x"); }},
        {"parent path", [](AssetBundleWriter& w) { return w.addText("../up.txt", "x"); }},
        {"absolute path", [](AssetBundleWriter& w) { return w.addBytes("/etc/x", {}); }},
        {"backslash", [](AssetBundleWriter& w) { return w.addAudio("a\\b.mp3", {1}); }},
        {"not UTF-8", [](AssetBundleWriter& w) { return w.addText("a\xFF.txt", "x"); }},
        {"same entry as atlas", [](AssetBundleWriter& w) { return w.addTexture("atlas.png", Image(1, 1)); }},
        {"empty picture", [](AssetBundleWriter& w) { return w.addTexture("empty", Image{}); }},
        {"sprite without texture", [](AssetBundleWriter& w) { return w.addSprite("s", "nope", {0, 0, 1, 1}); }},
        {"sprite on a text", [](AssetBundleWriter& w) { return w.addSprite("s", "note", {0, 0, 1, 1}); }},
        {"rect outside", [](AssetBundleWriter& w) { return w.addSprite("s", "atlas", {3, 0, 2, 1}); }},
        {"negative origin", [](AssetBundleWriter& w) { return w.addSprite("s", "atlas", {-1, 0, 1, 1}); }},
        {"empty rect", [](AssetBundleWriter& w) { return w.addSprite("s", "atlas", {0, 0, 0, 1}); }},
        {"border wider than rect",
         [](AssetBundleWriter& w) { return w.addSprite("s", "atlas", {0, 0, 2, 2}, {0.5f, 0.5f}, 100, {1, 0, 2, 0}); }},
        {"zero scale", [](AssetBundleWriter& w) { return w.addSprite("s", "atlas", {0, 0, 1, 1}, {0.5f, 0.5f}, 0); }},
        {"NaN pivot",
         [](AssetBundleWriter& w) { return w.addSprite("s", "atlas", {0, 0, 1, 1}, {std::nanf(""), 0.f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new writer for each case keeps an error or a wrongly accepted asset from reaching the
        // next one.
        AssetBundleWriter w("b");
        ASSERT_TRUE(w.addTexture("atlas", test::atlasPicture()));
        ASSERT_TRUE(w.addText("note", "n"));
        // build() is called again after the refusal, so it must leave the writer's contents
        // intact.
        const auto before = w.build();
        EXPECT_FALSE(c.add(w));
        EXPECT_FALSE(w.error().empty());
        EXPECT_EQ(w.build(), before); // a refused add changes nothing
    }
}

TEST(AssetBundleWriter, AnEmptyBundleLoads) {
    AssetBundleWriter w("");
    std::string error;
    auto b = AssetBundle::loadFromMemory(w.build(), &error);
    ASSERT_TRUE(b) << error;
    EXPECT_TRUE(b->assetNames().empty());
    EXPECT_EQ(b->name(), "");
}

TEST(AssetBundleWriter, WriteFileFailsCleanlyIntoAMissingFolder) {
    test::TempDir dir;
    AssetBundleWriter w("b");
    ASSERT_TRUE(w.addText("t", "x"));
    // The temporary folder exists but its "missing" subfolder does not, and writeFile must report
    // that instead of creating it.
    EXPECT_FALSE(w.writeFile(dir.file("missing/b.ab")));
    EXPECT_FALSE(w.error().empty());
}

} // namespace
} // namespace lt
