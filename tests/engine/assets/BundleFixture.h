#pragma once
// One small bundle with an asset of every kind, shared by the bundle tests.
#include "engine/assets/AssetBundleWriter.h"

#include <gtest/gtest.h>

namespace lt::test {

/// 4 x 2 picture with a distinct value in every pixel.
inline Image atlasPicture() {
    Image img(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = img.at(x, y);
            p[0] = static_cast<std::uint8_t>(10 * x + 100 * y);
            p[1] = static_cast<std::uint8_t>(x);
            p[2] = static_cast<std::uint8_t>(y);
            p[3] = static_cast<std::uint8_t>(200 + x);
        }
    }
    return img;
}

inline const std::string kChinese = "小萌邀请您\n再玩一次";
inline const std::vector<std::uint8_t> kAudio = {'I', 'D', '3', 4, 0, 0, 0xFF, 0xFB};
inline const std::vector<std::uint8_t> kBinary = {0, 1, 0xFF, 0, 'x'};

/// Assets in order: atlas (texture, point filter, repeat), left and skins/right.png (sprites on atlas),
/// assets/skins/a.png (texture), greeting (text), ding.mp3 (audio), blob.bin (bytes).
inline void addSampleAssets(AssetBundleWriter& w) {
    ASSERT_TRUE(w.addTexture("atlas", atlasPicture(), FilterMode::Point, WrapMode::Repeat)) << w.error();
    ASSERT_TRUE(w.addSprite("left", "atlas", {0, 0, 2, 2}, {0, 0}, 32, {1, 0, 0, 1})) << w.error();
    ASSERT_TRUE(w.addSprite("skins/right.png", "atlas", {2, 0, 2, 1}, {1, 0.5f}, 64)) << w.error();
    ASSERT_TRUE(w.addTexture("assets/skins/a.png", Image(1, 1))) << w.error();
    ASSERT_TRUE(w.addText("greeting", kChinese)) << w.error();
    ASSERT_TRUE(w.addAudio("ding.mp3", kAudio)) << w.error();
    ASSERT_TRUE(w.addBytes("blob.bin", kBinary)) << w.error();
}

inline std::vector<std::uint8_t> sampleBundle() {
    AssetBundleWriter w("sample");
    addSampleAssets(w);
    return w.build();
}

} // namespace lt::test
