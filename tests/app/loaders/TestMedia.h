#pragma once
// Small media files made for the tests by the system's own tools (ImageMagick, sox, FFmpeg) and by the
// engine's PNG and bundle writers.
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Image.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace testmedia {

/// This test process's work folder, removed when the process ends.
inline std::filesystem::path WorkDir() {
    static const lt::test::TempDir dir;
    return dir.path();
}

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Runs `command` with "{out}" replaced by a work file and returns what it wrote there ("" on failure).
inline std::string Make(std::string command, const std::string& fileName) {
    const auto out = WorkDir() / fileName;
    std::filesystem::remove(out);
    command.replace(command.find("{out}"), 5, "'" + out.string() + "'");
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) return {};
    return Slurp(out);
}

/// A PNG of one colour.
inline std::string Png(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    lt::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = image.at(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    const auto bytes = lt::encodePng(image);
    return {bytes.begin(), bytes.end()};
}

/// Three frames of 2 x 4 pixels: red for 100 ms, green for 0 ms, then blue over yellow for 250 ms.
inline std::string ThreeFrameGif() {
    static const std::string bytes = Make("/usr/bin/convert -delay 10 -size 2x4 xc:red -delay 0 xc:lime -delay 25 "
                                          "\\( -size 2x2 xc:blue -size 2x2 xc:yellow -append \\) -loop 0 {out}",
                                          "three.gif");
    return bytes;
}

/// Half a second of a 440 Hz tone as MPEG audio.
inline std::string Mp3() {
    static const std::string bytes = Make("sox -n -r 22050 -c 1 {out} synth 0.5 sine 440", "tone.mp3");
    return bytes;
}

/// One second of FFmpeg's test picture, 64 x 48 at 10 frames per second.
inline std::string Mp4() {
    static const std::string bytes =
        Make("ffmpeg -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=10 -t 1 -pix_fmt yuv420p {out}", "clip.mp4");
    return bytes;
}

/// A bundle holding one sprite named `name` over a w x h picture of one colour.
inline std::string Bundle(const std::string& name, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    lt::Image image(w, h);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = r, image.pixels[i + 1] = g, image.pixels[i + 2] = b, image.pixels[i + 3] = 255;
    }
    lt::AssetBundleWriter writer(name);
    EXPECT_TRUE(writer.addTexture(name + "_tex", image));
    EXPECT_TRUE(writer.addSprite(name, name + "_tex", {0, 0, float(w), float(h)}));
    const auto path = WorkDir() / (name + ".bundle");
    EXPECT_TRUE(writer.writeFile(path.string()));
    return Slurp(path);
}

} // namespace testmedia
