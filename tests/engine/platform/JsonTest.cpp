#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Json.h"

namespace {

using namespace engine;

TEST(Json, ReadsPlainRecords) {
    auto r =
        ParseJson(R"({"items":[{"key":"start","value":"Старт"}],"n":-3,"big":18446744073709551615,
                         "f":2.5,"b":true})");
    ASSERT_TRUE(r) << r.error;
    const auto* items = JsonMember(*r.value, "items");
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(items->is_array());
    EXPECT_EQ(JsonString((*items)[0], "key"), "start");
    EXPECT_EQ(JsonString((*items)[0], "value"), "Старт");
    EXPECT_EQ(JsonInt(*r.value, "n"), -3);
    EXPECT_EQ(JsonInt(*r.value, "big"), std::nullopt) << "does not fit a signed 64-bit value";
    EXPECT_EQ(JsonNumber(*r.value, "f"), 2.5);
    EXPECT_EQ(JsonNumber(*r.value, "n"), -3.0);
    EXPECT_EQ(JsonBool(*r.value, "b"), true);
    // Wrong types and missing keys give nothing, never a throw.
    EXPECT_EQ(JsonString(*r.value, "n"), std::nullopt);
    EXPECT_EQ(JsonInt(*r.value, "f"), std::nullopt);
    EXPECT_EQ(JsonBool(*r.value, "missing"), std::nullopt);
    EXPECT_EQ(JsonMember(*items, "key"), nullptr) << "an array has no members";
}

TEST(Json, FaultsAreValues) {
    const std::string bad[] = {"",
                               "{",
                               R"({"a":})",
                               "[1,2",
                               "{\"a\":\"\xC3\x28\"}",
                               "nul",
                               std::string(100, '[') + std::string(100, ']')};
    for (const auto& text : bad) {
        auto r = ParseJson(text);
        EXPECT_FALSE(r) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
    auto deep = std::string(64, '[') + std::string(64, ']');
    EXPECT_TRUE(ParseJson(deep));
    // Brackets inside strings do not count as nesting.
    EXPECT_TRUE(ParseJson("{\"k\":\"" + std::string(200, '[') + "\\\"\"}"));
}

}  // namespace
