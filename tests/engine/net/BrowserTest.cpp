// The browser opener: which URLs it hands on, and that the URL reaches the opener as one argument.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/net/Browser.h"
#include "tests/engine/net/PostQueue.h"

namespace lt {
namespace {

namespace fs = std::filesystem;

// The scheme is matched without regard to case and non-ASCII paths pass, but a host is required.
// Spaces and line breaks are refused, as is a leading dash, which a command could read as an
// option.
TEST(Browser, OnlyPlainWebUrlsAreBrowsable) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://work.example.com/kfid/kf1?customer_channel=sgn:13800000000", true},
        {"HTTP://example.com", true},
        {"http://example.com/路径", true},
        {"", false},
        {"http://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
        {"--help", false},
        {"http://example.com/a b", false},
        {"http://example.com/\n--new-window", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isBrowsableUrl(c.url), c.ok) << c.url;
    EXPECT_FALSE(openUrlInBrowser("file:///etc/passwd"));
}

/// Puts a stand-in opener first on PATH for the test's lifetime.
class FakeOpener {
public:
    FakeOpener() : dir_(fs::temp_directory_path() / ("lt_net_open_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        // getenv returns null for an unset variable, from which a std::string must not be built.
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    }
    ~FakeOpener() {
        ::setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }
    // The script records its argument count and first argument in a temporary file, then renames
    // it. A reader that sees args.txt therefore finds it complete.
    void install() {
        const auto script = dir_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"" << out().string() << ".tmp\"\n/bin/mv \""
                              << out().string() << ".tmp\" \"" << out().string() << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    // Replaces the whole PATH, so a real xdg-open cannot be found. The script calls /bin/mv by its
    // full path for the same reason.
    void onlyThisOnPath() { ::setenv("PATH", dir_.c_str(), 1); }
    fs::path out() const { return dir_ / "args.txt"; }

private:
    fs::path dir_;
    std::string oldPath_;
};

TEST(Browser, UrlIsPassedAsOneArgumentWithoutAShell) {
    FakeOpener opener;
    opener.onlyThisOnPath();
    EXPECT_FALSE(openUrlInBrowser("https://example.com/")); // no opener installed

    opener.install();
    // A shell would expand or split on these characters; ${IFS} stands in for a space, which the
    // URL check refuses.
    const std::string url = "https://example.com/a?x=1&y=$(touch${IFS}pwned);rm'\"|`id`";
    ASSERT_TRUE(openUrlInBrowser(url));
    // The opener runs as a separate process, so its output may appear after the call has returned.
    ASSERT_TRUE(test::eventually([&] { return fs::exists(opener.out()); }));
    std::ifstream in(opener.out());
    std::stringstream args;
    args << in.rdbuf();
    // The leading 1 is the argument count, and the URL must follow unchanged, byte for byte.
    EXPECT_EQ(args.str(), "1\n" + url);
}

} // namespace
} // namespace lt
