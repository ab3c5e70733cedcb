/*
 * Pins the exact output of percentEncode and formEncode for plain text, UTF-8 and empty values.
 */
#include <gtest/gtest.h>

#include "engine/net/UrlEncoding.h"

namespace lt {
namespace {

TEST(UrlEncoding, EncodesEverythingButUnreservedBytes) {
    EXPECT_EQ(percentEncode("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(percentEncode("a b&c=d+e/f?%"), "a%20b%26c%3Dd%2Be%2Ff%3F%25");
    EXPECT_EQ(percentEncode("中"), "%E4%B8%AD");
    // The explicit length keeps the leading null byte, which would otherwise end the string.
    EXPECT_EQ(percentEncode(std::string("\0\n", 2)), "%00%0A");
    EXPECT_EQ(formEncode({{"k", "v 1"}, {"k&", ""}}), "k=v%201&k%26=");
    EXPECT_EQ(formEncode({}), "");
}

} // namespace
} // namespace lt
