#include <gtest/gtest.h>

#include <string>

#include "engine/serial/Utf8.h"

namespace {

using engine::serial::IsValidUtf8;

TEST(Utf8, StrictValidation) {
    const std::string pad = "0123456789abcdef";  // long enough for the eight-byte fast path
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {pad + pad, true},
        {"Зимний праздник " + pad, true},
        {pad + "\xF0\x9F\x8E\xAE" + pad, true},  // four-byte form
        {"\xF4\x8F\xBF\xBF", true},              // U+10FFFF
        {pad + "\xC0\xAF" + pad, false},         // overlong '/', mid-string
        {pad + "\xE0\x80\xAF", false},           // overlong, three bytes
        {pad + "\xED\xBF\xBF" + pad, false},     // surrogate
        {"\xF4\x90\x80\x80", false},             // past U+10FFFF
        {pad + "\x80", false},                   // stray continuation byte
        {pad + "\xD0", false},                   // cut at the end
        {"\xFF" + pad, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace

namespace {

TEST(Utf8, UpperCaseKeepsBytesThatAreNotUtf8) {
    using engine::serial::ToUpperUtf8;
    EXPECT_EQ(ToUpperUtf8("ab\xff\xc3z"), "AB\xff\xc3Z");
    EXPECT_EQ(ToUpperUtf8("\xc3\xa9\xc3"), "\xc3\x89\xc3") << "é, then a cut sequence";
    EXPECT_EQ(ToUpperUtf8(""), "");
}

}  // namespace
