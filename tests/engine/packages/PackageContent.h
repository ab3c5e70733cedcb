#pragma once
// Package content for tests: a package folder written with PackageWriter (one bundle holding a scene
// document and its picture, plus filler files), two-host addresses and a closed loopback port.
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/packages/PackageWriter.h"
#include "engine/packages/RemoteServices.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace lt::test {

/// A component with an asset field, so a scene shows whether its picture came from the package.
struct PictureHolder : Component {
    SpritePtr picture;
    static void describe(TypeBuilder<PictureHolder>& t) { t.field("picture", &PictureHolder::picture); }
};

/// Main and fallback addresses under two base URLs ("http://host/dir" + "/" + file).
struct TwoHosts final : RemoteServices {
    std::string main, fallback;
    TwoHosts(std::string m, std::string f) : main(std::move(m)), fallback(std::move(f)) {}
    std::string remoteMainUrl(const std::string& file) const override { return main + "/" + file; }
    std::string remoteFallbackUrl(const std::string& file) const override { return fallback + "/" + file; }
};

/// A loopback port with nothing listening on it.
inline int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

inline const std::string kScenePath = "Assets/HotUpdateAsset/Amblyopia/Ambl_0/HomePage/HomePage.scene";
inline const std::string kPackageDir = "Lumitrek/Dravel/Android/100/HomePage";

inline const std::string kPictureScene =
    R"({"objects":[{"name":"Home","components":[{"type":"PictureHolder","picture":"home_bg"}]}]})";

/// Writes package `name` at `version` into `folder`: one bundle with the scene `document` and its picture,
/// plus `extraFiles` filler files of `extraBytes` each (distinct contents).

inline void writePackage(const std::string& folder, const std::string& name, const std::string& version,
                         int extraFiles = 0, std::size_t extraBytes = 1000, const std::string& scenePath = kScenePath,
                         const std::string& document = kPictureScene) {
    PackageWriter writer(name, version);
    AssetBundleWriter bundle(name);
    Image picture(4, 4);
    for (auto& p : picture.pixels) p = 200;
    ASSERT_TRUE(bundle.addTexture("home_bg", picture));
    ASSERT_TRUE(bundle.addText(scenePath, document));
    ASSERT_TRUE(writer.addBundle(name + ".bundle", bundle)) << writer.error();
    for (int i = 0; i < extraFiles; ++i) {
        std::vector<std::uint8_t> bytes(extraBytes);
        for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>((k * 7 + i * 13) & 0xff);
        ASSERT_TRUE(writer.addFile("data" + std::to_string(100 + i) + ".bin", std::move(bytes)));
    }
    ASSERT_TRUE(writer.write(folder)) << writer.error();
}

} // namespace lt::test
