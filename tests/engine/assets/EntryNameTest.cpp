/*
 * Table tests for the two string checks behind archive entry names: isSafeEntryName, which accepts
 * plain relative paths, and isValidUtf8, which looks at the encoding alone.
 */
#include "engine/assets/EntryName.h"

#include <gtest/gtest.h>

#include <string>

namespace lt {
namespace {

TEST(EntryName, OnlyPlainRelativePathsPass) {
    struct Case {
        // A std::string, not a C string, so the case with an embedded zero keeps its three bytes;
        // cut at the zero it would be just "a".
        std::string name;
        bool safe;
    };
    // The last two rows fix the length limit: 1024 bytes pass and 1025 do not.
    const Case cases[] = {
        {"a.png", true},
        {"textures/skins/a.png", true},
        {"音频/叮.mp3", true},
        {"..a/b..", true}, // dots inside a segment are plain names
        {"", false},
        {"/etc/passwd", false},
        {"../up.txt", false},
        {"a/../../up.txt", false},
        {"a/..", false},
        {"./a", false},
        {"a//b", false},
        {"a/", false},
        {"a\\..\\b", false},
        {"C:/windows/x", false},
        {"C:x", false},
        {std::string("a\0b", 3), false},
        {"a\nb", false},
        {std::string(1025, 'a'), false},
        {std::string(1024, 'a'), true},
    };
    for (const Case& c : cases) EXPECT_EQ(isSafeEntryName(c.name), c.safe) << '"' << c.name << '"';
}

TEST(EntryName, Utf8CheckMatchesWhatJsonAccepts) {
    struct Case {
        std::string text;
        bool valid;
    };
    // The bad sequences sit at the edges of the encoding. C0 AF carries the bits of 0x2F, which
    // fits in one byte; ED A0 80 gives U+D800, the first surrogate; F4 90 80 80 gives U+110000,
    // one past the last code point.
    const Case cases[] = {
        {"plain", true},          {"皮肤/叮.mp3", true},     {"\xF0\x9F\x8D\x8E", true}, // U+1F34E
        {"\xFF", false},          {"\xC0\xAF", false},      // overlong "/"
        {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false},  // overlong, surrogate
        {"\xF4\x90\x80\x80", false}, {"\xE5\xA5", false},  // above U+10FFFF, cut short
    };
    for (const Case& c : cases) EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;
}

} // namespace
} // namespace lt
