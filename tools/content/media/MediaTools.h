#pragma once
// The outside programs the sounds, voices and videos are made with (sox, espeak-ng, ffmpeg), run by
// argument list (never through a shell), in a private scratch folder, and a cache of what they made.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lt::content {

/// A program the media need and the Debian package that brings it.
struct MediaTool {
    std::string program;
    std::string package;
};
const std::vector<MediaTool>& mediaTools();

/// Empty when every program of `mediaTools()` is on PATH; else the message naming what to install.
std::string checkMediaTools();
/// The versions of the programs, one line each: part of every cache key, so an upgrade remakes all.
const std::string& mediaToolVersions();

/// Runs `argv` (argv[0] looked up on PATH) and waits; false with the program's own words in `error`.
bool runTool(const std::vector<std::string>& argv, std::string& error, std::string* output = nullptr);

/// A scratch folder removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

/// Made media by the digest of everything that went into them. An empty folder caches nothing.
class MediaCache {
public:
    explicit MediaCache(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}
    bool get(const std::string& key, std::vector<std::uint8_t>& bytes) const;
    void put(const std::string& key, const std::vector<std::uint8_t>& bytes) const;

private:
    std::filesystem::path folder_;
};

/// Seconds of a WAV file (from its header and size); 0 when it is not one sox can read.
double wavSeconds(const std::string& path);

/// RMS and peak level (dBFS) of an audio file as sox's stats measure them.
struct Levels {
    double rms = -200;
    double peak = -200;
};
bool measureLevels(const std::string& path, Levels& levels, std::string& error);

} // namespace lt::content
