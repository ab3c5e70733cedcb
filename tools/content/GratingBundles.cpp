#include "tools/content/GratingBundles.h"

#include "engine/assets/AssetBundleWriter.h"
#include "tools/content/draw/GratingPicture.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace lt::content {

namespace {

struct Packed {
    std::vector<std::uint8_t> bytes;
    std::string error; // empty on success
};

// The bundle of one picture: the texture "N.png" and the sprite "N" over all of it.
Packed packPicture(const std::string& name, const GratingPictureSpec& spec) {
    const Image image = drawGratingPicture(spec);
    AssetBundleWriter bundle(name);
    const std::string texture = name + ".png";
    const WrapMode wrap = isTiledPicture(spec) ? WrapMode::Repeat : WrapMode::Clamp;
    if (!bundle.addTexture(texture, image, FilterMode::Bilinear, wrap) ||
        !bundle.addSprite(name, texture, Rect{0, 0, float(image.width), float(image.height)}))
        return {{}, "bundle " + name + ": " + bundle.error()};
    auto bytes = bundle.build();
    if (bytes.empty()) return {{}, "bundle " + name + " does not build: " + bundle.error()};
    return {std::move(bytes), {}};
}

} // namespace

bool addGratingBundles(const std::set<std::string>& pictureNames, OutputTree& tree, std::string& error) {
    const std::vector<std::string> names(pictureNames.begin(), pictureNames.end());
    std::vector<GratingPictureSpec> specs;
    for (const std::string& name : names) {
        auto spec = parseGratingPicture(name, &error);
        if (!spec) return false;
        specs.push_back(std::move(*spec));
    }

    // Pictures are independent and drawing and packing them is the slow part: do them side by side.
    // Each result lands in its own slot, so the output does not depend on which thread finishes first.
    std::vector<Packed> results(names.size());
    std::atomic<std::size_t> next{0};
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < names.size(); i = next++) results[i] = packPicture(names[i], specs[i]);
        });
    }
    for (std::thread& t : pool) t.join();

    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!results[i].error.empty()) {
            error = results[i].error;
            return false;
        }
        if (!tree.add(std::string(kCommonBundleFolder) + "/" + names[i], std::move(results[i].bytes))) {
            error = tree.error();
            return false;
        }
    }
    return true;
}

} // namespace lt::content
