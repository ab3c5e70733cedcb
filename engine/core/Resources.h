#pragma once
// Resources shipped with the application, addressed by path without extension ("ConfigObject/Scenes").
#include <filesystem>
#include <optional>
#include <string>

namespace lt {

class Resources {
public:
    Resources() = default;
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }

    /// The file for `path`: tries ".json", ".txt", ".bytes" and no extension, in that order. Paths that
    /// would leave the resource folder are refused.
    std::optional<std::filesystem::path> locate(const std::string& path) const;
    /// The whole content of the resource, or nothing when it does not exist.
    std::optional<std::string> loadText(const std::string& path) const;
    bool exists(const std::string& path) const { return locate(path).has_value(); }

private:
    std::filesystem::path root_;
};

} // namespace lt
