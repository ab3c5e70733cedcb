/*
 * Checks how a set of output files is collected in memory and then written to a folder. Paths are
 * vetted as they are added; writing then compares the set with what is on disk, leaves equal files
 * alone and removes stale ones, but only in a folder carrying the tool's marker. The listing of
 * source files is tested as well. Tests that touch the disk work in a temporary folder of their
 * own.
 */
#include "tools/content/OutputTree.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lt::content {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string readFile(const fs::path& p) {
    const auto bytes = readFileBytes(p);
    return {bytes.begin(), bytes.end()};
}

TEST(OutputTree, RefusesPathsThatLeaveTheFolderOrRepeat) {
    OutputTree tree;
    // Covers an empty path, an absolute one, two that climb out, a backslash and the marker's own
    // name, which a source may not claim.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a\\b", OutputTree::kMarkerName})
        EXPECT_FALSE(tree.addText(bad, "x")) << bad;
    EXPECT_TRUE(tree.addText("a/b.txt", "x"));
    EXPECT_FALSE(tree.addText("a/b.txt", "y"));
    // Neither the refused paths nor the repeated one left an entry behind.
    EXPECT_EQ(tree.files().size(), 1u);
}

TEST(OutputTree, RewritesOnlyChangesAndPrunesOnlyItsOwnFolder) {
    test::TempDir dir;
    const fs::path out = dir.path() / "out";
    OutputTree first;
    ASSERT_TRUE(first.addText("keep.txt", "same"));
    ASSERT_TRUE(first.addText("old/gone.txt", "bye"));
    ASSERT_TRUE(first.writeTo(out)) << first.error();
    const auto stamp = fs::last_write_time(out / "keep.txt");
    // Moving the time back an hour makes a rewrite visible even if both writes fall within one
    // tick of the file clock.
    fs::last_write_time(out / "keep.txt", stamp - std::chrono::hours(1));

    OutputTree second;
    ASSERT_TRUE(second.addText("keep.txt", "same"));
    ASSERT_TRUE(second.addText("new.txt", "hello"));
    ASSERT_TRUE(second.writeTo(out)) << second.error();
    EXPECT_EQ(fs::last_write_time(out / "keep.txt"), stamp - std::chrono::hours(1)) << "an equal file is not rewritten";
    EXPECT_EQ(readFile(out / "new.txt"), "hello");
    EXPECT_FALSE(fs::exists(out / "old")) << "a file the sources no longer make goes, and its empty folder";
    for (const auto& e : fs::recursive_directory_iterator(out))
        EXPECT_FALSE(e.path().string().ends_with(".part")) << e.path();

    // A folder the tool did not make (not empty, no marker) is added to and nothing in it is removed.
    const fs::path foreign = dir.path() / "foreign";
    // This file makes the folder non-empty before the first write, so it does not count as the
    // tool's own and gets no marker.
    writeFile(foreign / "precious.txt", "mine");
    ASSERT_TRUE(second.writeTo(foreign));
    EXPECT_EQ(readFile(foreign / "precious.txt"), "mine");
    EXPECT_EQ(readFile(foreign / "new.txt"), "hello");
    EXPECT_FALSE(fs::exists(foreign / OutputTree::kMarkerName));
}

TEST(OutputTree, ListsSourcesSortedWithoutDocsOrHiddenFiles) {
    test::TempDir dir;
    for (const char* f : {"b/z.txt", "a.txt", "b/README.md", ".git/x", "b/.hidden", "c/d/e.png"})
        writeFile(dir.path() / f, "x");
    EXPECT_EQ(listSourceFiles(dir.path()), (std::vector<std::string>{"a.txt", "b/z.txt", "c/d/e.png"}));
    // A missing folder yields an empty list and no exception, so an absent source folder is the
    // same as an empty one.
    EXPECT_TRUE(listSourceFiles(dir.path() / "missing").empty());
}

} // namespace
} // namespace lt::content
