/*
 * Checks path joining, slash conversion and extension removal as plain text rules on fixed
 * strings, including empty and odd inputs.
 */
#include "app/utility/PathUtility.h"

#include <gtest/gtest.h>


namespace {

using Path = UtilityTool::PathUtility;

TEST(PathUtility, CombineAddsExactlyOneSeparatorAndRemovesNone) {
    EXPECT_EQ(Path::Combine("a/", "b"), "a//b");
    EXPECT_EQ(Path::Combine("/data/app", "texturefile"), "/data/app/texturefile");
    // An empty first part still gets its separator, so the result becomes an absolute path.
    EXPECT_EQ(Path::Combine("", "x"), "/x");
    EXPECT_EQ(Path::Combine("a", "b", "c"), "a/b/c");
    EXPECT_EQ(Path::Combine("a", "b", "c", "d.png"), "a/b/c/d.png");
    // Braces in a path are text, not format items.
    EXPECT_EQ(Path::Combine("{0}", "{1}"), "{0}/{1}");
}

TEST(PathUtility, RegularPathAndRemoveExtension) {
    EXPECT_EQ(Path::RegularPath(R"(C:\cache\a\b.png)"), "C:/cache/a/b.png");
    // The cut is at the last dot of the whole string, even one in a folder name.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"a.b.c", "a.b"}, {"noext", "noext"}, {"dir.v2/file", "dir"}, {".hidden", ""}, {"x.", "x"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Path::RemoveExtension(in), out) << in;
}

} // namespace
