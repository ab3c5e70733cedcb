// gifdump in.gif out.rgba — writes every composed frame of the GIF as raw RGBA, frame after frame.
// Exit status 0 on success; 1 with a message and no output file when the GIF is broken; 2 on bad usage.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/GifDecoder.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool readAll(const char* path, std::vector<std::uint8_t>& out) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    std::ifstream in(path, std::ios::binary);
    out.resize(static_cast<std::size_t>(size));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size())));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gifdump in.gif out.rgba\n");
        return 2;
    }
    std::vector<std::uint8_t> bytes;
    if (!readAll(argv[1], bytes)) {
        std::fprintf(stderr, "gifdump: cannot read %s\n", argv[1]);
        return 1;
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(argv[2], "wb"));
    if (!out) {
        std::fprintf(stderr, "gifdump: cannot write %s\n", argv[2]);
        return 1;
    }
    // Frames stream straight to the file; nothing but the one canvas is held in memory.
    bool writeFailed = false;
    int frames = 0;
    const std::string error = lt::GifDecoder().decodeFrames(bytes.data(), bytes.size(), [&](const lt::Image& c, int) {
        ++frames;
        writeFailed = std::fwrite(c.pixels.data(), 1, c.pixels.size(), out.get()) != c.pixels.size();
        return !writeFailed;
    });
    const bool closeFailed = std::fclose(out.release()) != 0;
    if (!error.empty() || writeFailed || closeFailed) {
        std::remove(argv[2]);
        std::fprintf(stderr, "gifdump: %s\n", writeFailed || closeFailed ? "writing the output failed" : error.c_str());
        return 1;
    }
    return 0;
}
