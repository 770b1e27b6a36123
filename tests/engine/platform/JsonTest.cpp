/*
 * Literal JSON texts go through ParseJson, whose result holds either a value or an error text, and
 * the checks then read members in two ways. The free functions give an empty result for a wrong
 * type or missing key. JsonFields wraps one parsed document together with a source name and gives
 * the caller's fallback instead, counting the fault and logging a line that begins with that name.
 * The results are asserted before being dereferenced, since a failed parse has no value to read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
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
    // The number is 2^64 - 1, above the signed limit of 2^63 - 1, so the read must come back empty
    // and not wrap to -1.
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
    // The texts are empty, cut short, lacking a value, or badly encoded: 0xC3 opens a two-byte
    // UTF-8 sequence and 0x28 cannot continue it. The last one is well formed and is refused for
    // its depth of 100.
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
    // With the 100-deep case above, this places the nesting limit somewhere from 64 to 99.
    auto deep = std::string(64, '[') + std::string(64, ']');
    EXPECT_TRUE(ParseJson(deep));
    // Brackets inside strings do not count as nesting.
    EXPECT_TRUE(ParseJson("{\"k\":\"" + std::string(200, '[') + "\\\"\"}"));
}

}  // namespace

namespace {

TEST(JsonFields, WrongOrMissingMembersFallBackWithALineNamingThem) {
    engine::LogCapture log;
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1.
    auto doc = ParseJson(R"({"name": 5, "on": 1, "n": 4294967297, "f": 1e300, "ok": "yes",
                             "list": {}, "i": -7, "u": 18446744073709551615})");
    ASSERT_TRUE(doc);
    JsonFields fields(*doc.value, "profile.json");
    EXPECT_EQ(fields.String("name", "player"), "player");
    // The fallback equals what a loose reading of 1 would give; the refusal shows in the fault
    // count below.
    EXPECT_EQ(fields.Bool("on", true), true);
    EXPECT_EQ(fields.Int("n", 3, INT32_MIN, INT32_MAX), 3) << "refused, not wrapped to 1";
    EXPECT_EQ(fields.Int("n", 3), 4294967297) << "fits 64 bits";
    EXPECT_EQ(fields.Int("u", 3), 3);
    EXPECT_EQ(fields.Int("i", 3, 0), 3) << "below the asked minimum";
    EXPECT_EQ(fields.Int("i", 3), -7);
    EXPECT_EQ(fields.Number("f", 0.5, -3.4e38, 3.4e38), 0.5);
    EXPECT_EQ(fields.Number("i", 0.5), -7.0);
    EXPECT_EQ(fields.Array("list"), nullptr);
    EXPECT_NE(fields.Object("list"), nullptr);
    EXPECT_EQ(fields.String("ok", ""), "yes");
    EXPECT_EQ(fields.String("missing", "d"), "d");
    // The eight are name, on, n within 32 bits, u, i with a minimum of 0, f, list read as an
    // array, and missing. An absent key counts too, though it is logged at Info.
    EXPECT_EQ(fields.faults(), 8);
    EXPECT_TRUE(
        log.Contains("profile.json: 'name' is a number, not a string", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("profile.json: 'n' (4294967297) is out of range"));
    EXPECT_TRUE(log.Contains("profile.json: no 'missing'", engine::LogLevel::Info));

    // A document that is no object has no members, and says so for each read.
    const nlohmann::json list = nlohmann::json::array();
    JsonFields none(list, "scores.json");
    EXPECT_EQ(none.Int("a", 9), 9);
    EXPECT_TRUE(log.Contains("scores.json: no 'a'"));
}

}  // namespace
