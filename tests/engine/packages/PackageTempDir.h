/*
 * Gives a test a private folder whose name is built from the process id and the test's name, so
 * test processes running side by side do not share one.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it when the test ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace lt::test {

class PackageTempDir {
public:
    PackageTempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("lt-pkg-") + std::to_string(::getpid()) + "-" +
                           (info ? std::string(info->test_suite_name()) + "." + info->name() : "x");
        for (char& c : name) {
            // Names of parameterized tests contain slashes, which would otherwise create nested
            // folders.
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        // Clears what an earlier run with the same process id may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~PackageTempDir() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

} // namespace lt::test
