/*
 * Exercises the file helpers against a real folder on disk. The fixture gives each test a fresh
 * root under the system temp directory and a log sink that stores lines in order, so a test can
 * check both what is left on disk and what was reported. Paths come from `at` and `put`, which
 * build on the root and so rely on SetUp having run.
 */
#include "app/utility/FileUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/utility/UtilityLog.h"

namespace {

namespace fs = std::filesystem;
using File = UtilityTool::FileUtility;

class FileUtilityTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps tests that run at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() /
                ("utility_test_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Error lines get the prefix "E ", those of any other level "L ", so one list keeps both
        // severity and order.
        UtilityLog::SetSink([this](UtilityLog::Level level, std::string_view text) {
            lines_.push_back((level == UtilityLog::Level::Error ? "E " : "L ") + std::string(text));
        });
    }
    void TearDown() override {
        // The sink captures `this`, so it is dropped before the fixture is destroyed.
        UtilityLog::SetSink({});
        // With an error code these calls report failure there instead of throwing, so cleanup
        // trouble does not fail the test.
        std::error_code ec;
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    std::string at(const std::string& rel) const { return (root_ / rel).string(); }
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes it:
    // the size is on disk when this returns.
    static void put(const fs::path& p, std::size_t bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << std::string(bytes, 'x');
    }

    fs::path root_;
    std::vector<std::string> lines_;
};

TEST_F(FileUtilityTest, WritesCreateParentsReplaceWholeAndReadBack) {
    const std::string text = at("a/b/c.txt");
    ASSERT_TRUE(File::WriteAllText(text, "第一版 long content"));
    ASSERT_TRUE(File::WriteAllText(text, "短"));
    EXPECT_EQ(File::ReadAllText(text), "短"); // no tail of the longer first version, no byte-order mark

    const std::vector<std::uint8_t> bytes{0, 1, 255, 0};
    ASSERT_TRUE(File::WriteAllBytes(at("d/e.bin"), bytes));
    EXPECT_EQ(File::ReadAllBytes(at("d/e.bin")), bytes);
    // An empty file yields an empty vector, a missing one no value, so callers can tell them
    // apart. ReadAllText gives "" for a missing file and cannot show that difference.
    ASSERT_TRUE(File::WriteAllBytes(at("d/empty.bin"), {}));
    EXPECT_EQ(File::ReadAllBytes(at("d/empty.bin")), std::vector<std::uint8_t>{});

    EXPECT_EQ(File::ReadAllText(at("missing.txt")), "");
    EXPECT_FALSE(File::ReadAllBytes(at("missing.bin")).has_value());
    EXPECT_FALSE(File::ReadAllBytes(at("d")).has_value()); // a folder is not a file

    // Only the written files remain: the temporary names were renamed away.
    std::size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(root_)) files += e.is_regular_file();
    // c.txt, e.bin and empty.bin; writing c.txt twice still leaves one file.
    EXPECT_EQ(files, 3u);
}

TEST_F(FileUtilityTest, CreatesFoldersAndSizesThem) {
    EXPECT_TRUE(File::CreateDirectory(at("x/y/z")));
    EXPECT_TRUE(File::CreateDirectory(at("x/y/z"))); // already there
    EXPECT_TRUE(fs::is_directory(at("x/y/z")));
    EXPECT_TRUE(File::CreateFileDirectory(at("p/q/file.txt")));
    EXPECT_TRUE(fs::is_directory(at("p/q")));
    EXPECT_FALSE(fs::exists(at("p/q/file.txt")));

    put(root_ / "s/one", 10);
    put(root_ / "s/sub/two", 100);
    put(root_ / "s/sub/deeper/three", 1000);
    put(root_ / "outside", 5000);
    fs::create_directory_symlink(root_, root_ / "s/sub/loop"); // would count everything again, forever
    EXPECT_EQ(File::GetFileSize(at("s/sub/two")), 100);
    // 10 + 100 + 1000. `outside` lies beside `s` and is reachable only through the link, so
    // following it would change the sum.
    EXPECT_EQ(File::GetFolderSize(at("s")), 1110);
    EXPECT_THROW(File::GetFileSize(at("nope")), fs::filesystem_error);
    EXPECT_THROW(File::GetFolderSize(at("nope")), fs::filesystem_error);
}

TEST_F(FileUtilityTest, FormatFileSize) {
    // The unit is chosen before rounding: 1073741823 is one byte short of a gigabyte, stays in MB
    // and rounds up to 1024.00.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 B"},          {1023, "1023 B"},          {1024, "1.00 KB"},         {1536, "1.50 KB"},
        {1048576, "1.00 MB"}, {1073741823, "1024.00 MB"}, {1073741824, "1.00 GB"}, {5368709120, "5.00 GB"},
    };
    for (auto [bytes, text] : cases) EXPECT_EQ(File::FormatFileSize(bytes), text) << bytes;
}

TEST_F(FileUtilityTest, DeleteAllFilesInFolderKeepsSubfoldersAndLogsEachFile) {
    put(root_ / "f/a.txt", 1);
    put(root_ / "f/sub/keep.txt", 1);
    File::DeleteAllFilesInFolder(at("f"));
    EXPECT_FALSE(fs::exists(at("f/a.txt")));
    EXPECT_TRUE(fs::exists(at("f/sub/keep.txt")));
    // Order matters here: the line for the file comes first, the summary for the folder last.
    const std::vector<std::string> expected{"L 已删除文件: " + at("f/a.txt"),
                                            "L 文件夹 " + at("f") + " 下的所有文件已删除完毕"};
    EXPECT_EQ(lines_, expected);

    lines_.clear();
    File::DeleteAllFilesInFolder(at("absent"));
    EXPECT_EQ(lines_, std::vector<std::string>{"E 文件夹不存在: " + at("absent")});

    // A file that cannot be deleted stops the run with an error line.
    put(root_ / "locked/b.txt", 1);
    // On POSIX, deleting an entry needs write permission on its folder. Read and execute still let
    // the folder be listed, so the failure comes at the deletion itself.
    fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    lines_.clear();
    File::DeleteAllFilesInFolder(at("locked"));
    if (::geteuid() != 0) { // root may delete anyway
        // Exactly one line also proves that the closing summary is not logged after an error.
        ASSERT_EQ(lines_.size(), 1u);
        // `rfind` from position 0 is a prefix test; the text after it is left open.
        EXPECT_EQ(lines_[0].rfind("E 删除文件时出错: ", 0), 0u) << lines_[0];
    }
}

TEST_F(FileUtilityTest, DeleteDirectoryRemovesReadOnlyContentButNotLinkTargets) {
    put(root_ / "d/ro/file", 3);
    put(root_ / "target/kept", 3);
    fs::create_directory_symlink(root_ / "target", root_ / "d/link");
    // Without write permission on `ro`, an ordinary user cannot unlink the file in it, so
    // DeleteDirectory has to deal with permissions before it can succeed.
    fs::permissions(root_ / "d/ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(File::DeleteDirectory(at("d")));
    EXPECT_FALSE(fs::exists(at("d")));
    EXPECT_TRUE(fs::exists(at("target/kept")));
    EXPECT_TRUE(File::DeleteDirectory(at("d"))); // already gone
}

TEST_F(FileUtilityTest, SaveFileStreamWritesOnlyInsideItsFolder) {
    const std::vector<std::uint8_t> data{1, 2, 3};
    ASSERT_TRUE(File::SaveFileStream(at("cache/new"), "pic.png", data));
    EXPECT_EQ(File::ReadAllBytes(at("cache/new/pic.png")), data);
    // The name must be one plain component. Backslash is refused too, although POSIX allows it in
    // a file name.
    for (const char* bad : {"", ".", "..", "../escape.png", "a/b.png", "a\\b.png"}) {
        EXPECT_FALSE(File::SaveFileStream(at("cache/new"), bad, data)) << bad;
    }
    // "../escape.png" seen from cache/new would land here, and "a/b.png" would need the folder
    // checked next.
    EXPECT_FALSE(fs::exists(at("cache/escape.png")));
    EXPECT_FALSE(fs::exists(at("cache/new/a")));
}

} // namespace
