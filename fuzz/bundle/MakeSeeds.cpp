// Writes the seed corpus of fuzz_bundle into the folder given as the argument: real bundles from the
// writer (taken as archives) and packed-form inputs (see FuzzInput.h) that reach every asset kind.
#include "engine/assets/AssetBundleWriter.h"
#include "fuzz/bundle/FuzzInput.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A folder that does not exist leaves the stream failed, the write then does nothing, and the
// result is false; the folder is not created here.
bool write(const std::string& dir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];

    lt::Image atlas(4, 2);
    // The cast keeps the low byte, so a product of 259 (i = 37) would be stored as 3.
    for (std::size_t i = 0; i < atlas.pixels.size(); ++i) atlas.pixels[i] = static_cast<std::uint8_t>(i * 7);

    lt::AssetBundleWriter full("seed");
    full.addTexture("atlas", atlas, lt::FilterMode::Point, lt::WrapMode::Repeat);
    full.addSprite("skins/left.png", "atlas", {0, 0, 2, 2}, {0, 0}, 32, {1, 0, 0, 1});
    full.addSprite("right", "atlas", {2, 0, 2, 1});
    full.addText("greeting", "hello");
    full.addAudio("ding.mp3", {'I', 'D', '3', 4, 0});
    full.addBytes("blob.bin", {0, 1, 2});
    lt::AssetBundleWriter tiny("tiny");
    tiny.addText("t", "x");

    const auto png = atlas.empty() ? std::vector<std::uint8_t>{} : lt::encodePng(atlas);
    const std::string sep(lt::fuzz::kChunkSeparator);
    // The index comes first, then name and data alternate, the order bundleBytes pairs them in.
    // The leading brace keeps the text from being taken as an archive. Texture and sprite both
    // name p.png, so one stored picture serves two asset kinds. The PNG is copied by iterator
    // range, so zero bytes inside it survive.
    const std::string packed =
        R"({"format":1,"name":"p","assets":[)"
        R"({"name":"a","kind":"texture","entry":"p.png","filter":"point","wrap":"repeat"},)"
        R"({"name":"dir/s","kind":"sprite","entry":"p.png","rect":[1,0,2,2],"pivot":[0.5,0],"pixelsPerUnit":50,"border":[0,0,1,1]},)"
        R"({"name":"t","kind":"text","entry":"t.txt"},{"name":"c","kind":"audio","entry":"c.mp3"},)"
        R"({"name":"b","kind":"bytes","entry":"b.bin"}]})" +
        sep + "p.png" + sep + std::string(png.begin(), png.end()) + sep + "t.txt" + sep + "text" + sep + "c.mp3" +
        sep + "ID3" + sep + "b.bin" + sep + "bytes";
    // The climbing path stands in the index and as the stored entry name alike, so a lookup of the
    // asset cannot fail merely because the entry is missing.
    const std::string hostile = R"({"format":1,"assets":[{"name":"t","kind":"text","entry":"../t"}]})" + sep +
                                "../t" + sep + "x";

    // The first failed write skips the rest and the exit code becomes 1; a wrong argument count
    // gives 2.
    const bool ok = write(dir, "full.ab", full.build()) && write(dir, "tiny.ab", tiny.build()) &&
                    write(dir, "packed-all-kinds", bytesOf(packed)) && write(dir, "packed-hostile-name", bytesOf(hostile));
    return ok ? 0 : 1;
}
