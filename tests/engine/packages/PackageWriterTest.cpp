/*
 * Checks the writing and the reading side of the package format against each other. Packages built
 * with PackageWriter are read back through parseManifest, Sha256 and AssetBundle, so a change to
 * the format on one side shows up here. The remaining tests feed bad names, versions and manifests
 * to both sides and expect a refusal.
 */
#include "engine/packages/PackageWriter.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/packages/PackageFiles.h"
#include "engine/packages/PackageManifest.h"
#include "engine/packages/Sha256.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lt {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

// Fixed digests tie the class to the SHA-256 standard. The other tests just compare digests it
// computed itself, and would pass with any consistent hash.
TEST(Sha256, KnownDigests) {
    EXPECT_EQ(Sha256::ofBytes(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::ofBytes("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(PackageWriter, WritesFilesManifestAndVersionDeterministically) {
    test::TempDir dir;
    // Builds the same package with its two files added in either order. Equal output then means
    // that neither the order of calls nor anything else that varies between runs reaches the
    // files.
    const auto build = [&](const std::string& folder, bool reversed) {
        PackageWriter w("HomePage", "2024.1");
        AssetBundleWriter bundle("homepage");
        EXPECT_TRUE(bundle.addText("Assets/HotUpdateAsset/Amblyopia/HomePage.scene", "{}"));
        if (reversed) {
            EXPECT_TRUE(w.addFile("z.bin", bytesOf("zzz")));
            EXPECT_TRUE(w.addBundle("homepage.bundle", bundle));
        } else {
            EXPECT_TRUE(w.addBundle("homepage.bundle", bundle));
            EXPECT_TRUE(w.addFile("z.bin", bytesOf("zzz")));
        }
        EXPECT_TRUE(w.write(folder)) << w.error();
    };
    build(dir.file("a"), false);
    build(dir.file("b"), true);

    for (const char* name : {"HomePage.version", "HomePage_2024.1.manifest.json", "homepage.bundle", "z.bin"}) {
        auto a = readPackageFile(dir.file("a") + "/" + name);
        auto b = readPackageFile(dir.file("b") + "/" + name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_EQ(*a, *b) << name;
    }
    // The version file ends with a newline, which a reader has to strip before using the version.
    EXPECT_EQ(*readPackageFile(dir.file("a/HomePage.version")), "2024.1\n");

    // The manifest describes exactly the bytes on disk, and the bundle opens with its scene inside.
    auto m = parseManifest(*readPackageFile(dir.file("a/HomePage_2024.1.manifest.json")), nullptr, "HomePage", "2024.1");
    ASSERT_TRUE(m);
    // The bundle and z.bin. The manifest lists neither itself nor the version file.
    ASSERT_EQ(m->files.size(), 2u);
    for (const auto& f : m->files) {
        std::uint64_t size = 0;
        // Hashing the written file again, instead of trusting the bytes in memory, also covers the
        // writing to disk.
        EXPECT_EQ(Sha256::ofFile(dir.file("a/" + f.name), &size), f.sha256) << f.name;
        EXPECT_EQ(size, f.size);
    }
    auto opened = AssetBundle::loadFromFile(dir.file("a/homepage.bundle"));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->loadText("Assets/HotUpdateAsset/Amblyopia/HomePage.scene"));
    // Nothing half-written is left behind.
    for (const auto& e : std::filesystem::directory_iterator(dir.file("a")))
        EXPECT_FALSE(e.path().string().ends_with(".part")) << e.path();
}

TEST(PackageWriter, RefusesNamesThatCouldEscapeOrShadowTheFolder) {
    PackageWriter w("HomePage", "1");
    // Besides path tricks, this refuses names the package system uses itself: .part marks an
    // unfinished file, and the version and manifest names belong to the writer.
    // HomePage_2.manifest.json is refused although this writer has version 1.
    for (const char* bad : {"", "../x", "a/b", ".hidden", "x.part", "HomePage.version", "HomePage_2.manifest.json",
                            "a b", "C:\\x"})
        EXPECT_FALSE(w.addFile(bad, bytesOf("x"))) << bad;
    EXPECT_TRUE(w.addFile("ok.bin", bytesOf("x")));
    EXPECT_FALSE(w.addFile("ok.bin", bytesOf("y"))) << "duplicate";
    // The refused names and the duplicate left no entry, so ok.bin is the one file listed.
    EXPECT_EQ(w.manifest().files.size(), 1u);

    test::TempDir dir;
    // The constructor takes any version; the refusal comes from write().
    PackageWriter badVersion("HomePage", "../1");
    EXPECT_FALSE(badVersion.write(dir.path()));
}

TEST(PackageManifest, RefusesHostileManifests) {
    const std::string digest(64, 'a');
    // Wraps file entries in an otherwise valid manifest for package P, version 1, so a case can
    // change one detail and keep the rest correct.
    const auto with = [&](const std::string& files, const std::string& pkg = "P", const std::string& ver = "1") {
        return R"({"format":1,"package":")" + pkg + R"(","version":")" + ver + R"(","files":[)" + files + "]}";
    };
    const std::string good = R"({"name":"a.bundle","size":3,"sha256":")" + digest + R"("})";
    // The unchanged manifest must parse first, or the refusals below would prove nothing.
    ASSERT_TRUE(parseManifest(with(good), nullptr, "P", "1"));

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "{"},
        {"wrong format", R"({"format":2,"package":"P","version":"1","files":[]})"},
        {"traversal in name", with(R"({"name":"../a","size":3,"sha256":")" + digest + R"("})")},
        {"negative size", with(R"({"name":"a","size":-3,"sha256":")" + digest + R"("})")},
        {"short digest", with(R"({"name":"a","size":3,"sha256":"abc"})")},
        {"upper-case digest", with(R"({"name":"a","size":3,"sha256":")" + std::string(64, 'A') + R"("})")},
        {"duplicate", with(good + "," + good)},
        {"other package", with(good, "Q")},
        {"other version", with(good, "P", "2")},
        {"unsafe version", with(good, "P", "..")},
    };
    // The expected package and version stay P and 1 throughout, so a manifest for Q or for version
    // 2 is refused although it is well formed.
    for (const auto& [why, text] : cases) {
        std::string error;
        EXPECT_FALSE(parseManifest(text, &error, "P", "1")) << why;
    }
}

} // namespace
} // namespace lt
