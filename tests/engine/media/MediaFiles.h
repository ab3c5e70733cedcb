#pragma once
// Test media made once per test run with sox and ffmpeg into a private temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lt::test {

class MediaFiles {
public:
    /// The folder holding: tone.mp3 (1 s, 440 Hz), blip.wav (0.25 s), clip.mp4 (3 s 320x240 h264 at
    /// 30 fps of the moving test pattern), talking.mp4 (the same pictures with a 440 Hz AAC sound track
    /// that stops after 2 s), odd.mp4 (1 s, 540x96: a width the converter's blocks do not divide) with
    /// odd.rgba (its first picture as ffmpeg converts it), "my videos/clip.mp4" (the same, under a name with a space),
    /// notvideo.mp4 (text), truncated.mp4 (the first 2 KB of clip.mp4) and a self-signed server
    /// certificate cert.pem with its key.pem.
    static const std::filesystem::path& dir() {
        struct Folder {
            std::filesystem::path path = make();
            ~Folder() {
                std::error_code ec;
                if (!path.empty()) std::filesystem::remove_all(path, ec);
            }
        };
        static const Folder folder;
        return folder.path;
    }
    static std::string path(const std::string& name) { return (dir() / name).string(); }
    static std::vector<std::uint8_t> bytes(const std::string& name) {
        std::ifstream in(dir() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    static std::filesystem::path make() {
        char tmpl[] = "/tmp/lt-media-XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) {
            ADD_FAILURE() << "cannot make a temporary folder";
            return {};
        }
        const std::filesystem::path d = made;
        const std::string q = "'" + d.string() + "'";
        const std::string cmds[] = {
            "sox -n -r 44100 -c 1 " + q + "/tone.mp3 synth 1 sine 440",
            "sox -n -r 22050 -c 1 " + q + "/blip.wav synth 0.25 sine 880",
            "ffmpeg -nostdin -v error -f lavfi -i testsrc=size=320x240:rate=30 -t 3 -pix_fmt yuv420p -c:v libx264 " +
                q + "/clip.mp4",
            "ffmpeg -nostdin -v error -f lavfi -i testsrc=size=320x240:rate=30 -f lavfi -i sine=frequency=440:sample_rate=48000:duration=2 "
            "-t 3 -pix_fmt yuv420p -c:v libx264 -c:a aac -ac 2 " + q + "/talking.mp4",
            "ffmpeg -nostdin -v error -f lavfi -i testsrc=size=540x96:rate=30 -t 1 -pix_fmt yuv420p -c:v libx264 " + q +
                "/odd.mp4",
            "ffmpeg -nostdin -v error -i " + q + "/odd.mp4 -frames:v 1 -f rawvideo -pix_fmt rgba " + q + "/odd.rgba",
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + q + "/key.pem -out " + q +
                "/cert.pem 2>/dev/null",
        };
        for (const auto& c : cmds)
            if (std::system(c.c_str()) != 0) ADD_FAILURE() << "test media command failed: " << c;
        std::filesystem::create_directories(d / "my videos");
        std::filesystem::copy_file(d / "clip.mp4", d / "my videos" / "clip.mp4");
        std::ofstream(d / "notvideo.mp4") << "this is a text file, not a video\n";
        auto clip = bytesOf(d / "clip.mp4");
        clip.resize(std::min<std::size_t>(clip.size(), 2048));
        std::ofstream(d / "truncated.mp4", std::ios::binary).write(reinterpret_cast<const char*>(clip.data()), long(clip.size()));
        return d;
    }
    static std::vector<std::uint8_t> bytesOf(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

} // namespace lt::test
