#include "platform/core/Content.h"
#include "platform/core/Json.h"
#include "platform/core/JsonRead.h"

#include <gtest/gtest.h>

#include <string>

namespace talon {
namespace {

std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The fast reader makes of text what the JSON library makes of it, number kinds included (the
// field readers tell whole numbers, unsigned ones and floats apart), or leaves it to the library.
TEST(JsonRead, ReadsWhatTheJsonLibraryReadsOrLeavesItToIt) {
    struct Case {
        std::string text;
        bool fast;
    };
    const Case cases[] = {
        {R"({"b": [1, -2, 3.0, 1e2, -0.0, true, null], "a": "x\u00e9\ud83d\ude00\u0000y"})", true},
        {R"({"a": 1, "a": 2})", true},  // the last of a repeated key counts
        {"9223372036854775807", true},
        {"9223372036854775808", true},
        {"18446744073709551615", true},
        {"-9223372036854775808", true},
        {"-0", true},
        {"2.2250738585072014e-308", true},
        {"0.1", true},
        {"\"\"", true},
        {" [ ] ", true},
        {nested(kMaxJsonDepth), true},
        // Integers past 64 bits are floats to the JSON library; the fast reader refuses them.
        {"18446744073709551616", false},
        {"-9223372036854775809", false},
        {nested(kMaxJsonDepth + 1), false},
        {"\xef\xbb\xbf{}", false},  // a byte order mark, which the library skips
        {"", false},
        {"[1,]", false},
        {"{} {}", false},
        {"1e400", false},
        {"\"\\udc00\"", false},
        {"\"\xc0\xaf\"", false},
        {"\"\xed\xa0\x80\"", false},
        {"[\"a\tb\"]", false},
        {"nul", false},
        {"{\"a\" 1}", false},
        {"01", false},
        {std::string("[1]\0", 4), false},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        const auto fast = parseValidJson(text, kMaxJsonDepth);
        EXPECT_EQ(fast.has_value(), c.fast) << c.text;
        if (!fast) continue;
        const Json slow = Json::parse(c.text);
        EXPECT_EQ(*fast, slow) << c.text;
        EXPECT_EQ(fast->dump(), slow.dump()) << c.text;
        EXPECT_EQ(fast->is_number_float(), slow.is_number_float()) << c.text;
        EXPECT_EQ(fast->is_number_integer(), slow.is_number_integer()) << c.text;
        // "-0" reads as unsigned zero, a zero every field reader takes alike.
        if (slow.is_number_integer() && slow != 0) {
            EXPECT_EQ(fast->is_number_unsigned(), slow.is_number_unsigned()) << c.text;
        }
    }
}

// Each file is read into a parser kept between files: a small file after a large one, and a
// deep limit after a shallow one, still read right.
TEST(JsonRead, TheKeptParserServesEveryFile) {
    std::string large = "[" + std::string(100000, ' ') + "1]";
    ASSERT_TRUE(parseValidJson(large, kMaxJsonDepth));
    std::string small = "[2]";
    EXPECT_EQ(parseValidJson(small, kMaxJsonDepth), Json::array({2}));
    std::string deep = nested(10);
    EXPECT_FALSE(parseValidJson(deep, 9));
    EXPECT_TRUE(parseValidJson(deep, 10));
}

}  // namespace
}  // namespace talon
