#pragma once
// A fresh folder below the system's temporary folder, removed with everything in it when the test ends.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace lt::test {

class ContentTempDir {
public:
    ContentTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lt-content-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ContentTempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ContentTempDir(const ContentTempDir&) = delete;
    ContentTempDir& operator=(const ContentTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace lt::test
