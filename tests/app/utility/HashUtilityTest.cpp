/*
 * Checks the digest helpers in two ways: short inputs against published MD5 and SHA-1 values, then
 * streams and files against the in-memory digest of the same bytes.
 */
#include "app/utility/HashUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

using Hash = UtilityTool::HashUtility;

TEST(HashUtility, KnownDigestsInLowerCaseHex) {
    // 0x00 and 0x0F show that each byte keeps its leading zero.
    EXPECT_EQ(Hash::ToString({0x00, 0xAB, 0x0F}), "00ab0f");
    EXPECT_EQ(Hash::StringMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hash::StringMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hash::StringSHA1(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Hash::StringSHA1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // Text is hashed as its UTF-8 bytes.
    const std::string chinese = "中文";
    // Two characters of three bytes each.
    EXPECT_EQ(Hash::StringSHA1(chinese), Hash::BytesSHA1({0xE4, 0xB8, 0xAD, 0xE6, 0x96, 0x87}));
}

TEST(HashUtility, StreamsAndFilesMatchTheBytesDigest) {
    std::vector<std::uint8_t> data(200000);
    // The pattern runs 7, 38, 69 and so on, wrapping at 256, so it includes zero bytes that would
    // cut short any C-string handling.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31 + 7);
    const std::string raw(data.begin(), data.end());

    // One stream per digest, since hashing reads a stream to its end.
    std::istringstream s1(raw), s2(raw);
    EXPECT_EQ(Hash::StreamSHA1(s1), Hash::BytesSHA1(data));
    EXPECT_EQ(Hash::StreamMD5(s2), Hash::BytesMD5(data));

    const auto path = std::filesystem::temp_directory_path() / ("hash_test_" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << raw;
    EXPECT_EQ(Hash::FileSHA1(path.string()), Hash::BytesSHA1(data));
    EXPECT_EQ(Hash::FileMD5(path.string()), Hash::BytesMD5(data));
    std::filesystem::remove(path);
    EXPECT_THROW(Hash::FileMD5(path.string()), std::runtime_error);
}

} // namespace
