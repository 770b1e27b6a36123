/*
 * Checks how SaveData turns into a byte stream and back, without the game running. One path fills
 * a record in Filled, sends it through ToBytes and FromBytes, and lets ExpectSame compare the two.
 * The other builds streams by hand with RequiredOnly and StreamBuilder, so FromBytes can be given
 * members that are absent, unknown or of the wrong type. The helpers walk the same
 * VELKOR_SAVE_DATA_MEMBERS list, so a new scalar or string member joins the round trip by itself,
 * while the collections are filled and compared by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "game/state/SaveData.h"

namespace {

using velkor::HighScore;
using velkor::SaveData;
using velkor::SkinSaveData;
namespace nrbf = engine::nrbf;

// Distinct values for every member, so a member written under another's name shows.
SaveData Filled() {
    SaveData d;
    int n = 1;
    // Each call takes the next number, so the third member filled, if an int32_t, gets 3007, and a
    // float there gets 3.25. A bool has just two values: odd numbers give true, even ones false.
    auto fill = [&n](auto& v) {
        using T = std::decay_t<decltype(v)>;
        // The choice must be made at compile time: with a plain if, the string assignment would
        // also be compiled for the numeric types and fail.
        if constexpr (std::is_same_v<T, std::string>)
            v = "знач" + std::to_string(n);
        else if constexpr (std::is_same_v<T, bool>)
            v = (n % 2) == 1;
        else if constexpr (std::is_same_v<T, float>)
            v = n + 0.25f;
        else if constexpr (std::is_same_v<T, int32_t>)
            v = n * 1000 + 7;
        else if constexpr (std::is_same_v<T, int64_t>)
            v = (int64_t{1} << 40) + n;
        ++n;
    };
// std::string is itself a class type, so it has to be let back in by name. The other class kinds
// are skipped and do not use up a number.
#define FILL(kind, name, optional, mapping)                        \
    {                                                              \
        if constexpr (!std::is_class_v<SaveData::kind> ||          \
                      std::is_same_v<SaveData::kind, std::string>) \
            fill(d.name);                                          \
    }
    VELKOR_SAVE_DATA_MEMBERS(FILL)
#undef FILL
    d.questData = {{"quest1task0", 3}, {"quest104task2", -1}};
    // One entry holds 1 and the other 0, so a reader that gives every skin the same state is
    // caught.
    d.skinData = {{"skin0", std::make_shared<SkinSaveData>(SkinSaveData{1})},
                  {"skin12", std::make_shared<SkinSaveData>(SkinSaveData{0})}};
    d.darorevizavHighScores = {std::make_shared<HighScore>(HighScore{-1, "ABC", 900, 4}),
                               std::make_shared<HighScore>(HighScore{2, "", 10, 1})};
    return d;
}

// The ASSERT lines leave only this helper, not the test that called it. They guard the lookups and
// indexing that follow, while the EXPECT lines let all differing scalars be reported in one run.
void ExpectSame(const SaveData& a, const SaveData& b) {
#define CMP(kind, name, optional, mapping)                           \
    {                                                                \
        if constexpr (!std::is_class_v<SaveData::kind> ||            \
                      std::is_same_v<SaveData::kind, std::string>) { \
            EXPECT_EQ(a.name, b.name) << #name;                      \
        }                                                            \
    }
    VELKOR_SAVE_DATA_MEMBERS(CMP)
#undef CMP
    EXPECT_EQ(a.questData, b.questData);
    ASSERT_EQ(a.skinData.size(), b.skinData.size());
    // Equal sizes plus every key of a found in b mean the key sets are the same. The values are
    // pointers to separate objects after a round trip, so what they point to is compared.
    for (auto& [k, v] : a.skinData) {
        ASSERT_TRUE(b.skinData.count(k)) << k;
        EXPECT_EQ(v->unlocked, b.skinData.at(k)->unlocked) << k;
    }
    ASSERT_EQ(a.darorevizavHighScores.size(), b.darorevizavHighScores.size());
    for (size_t i = 0; i < a.darorevizavHighScores.size(); ++i) {
        const HighScore& x = *a.darorevizavHighScores[i];
        const HighScore& y = *b.darorevizavHighScores[i];
        EXPECT_EQ(x.caretLoc, y.caretLoc);
        EXPECT_EQ(x.initials, y.initials);
        EXPECT_EQ(x.score, y.score);
        EXPECT_EQ(x.wave, y.wave);
    }
}

// A SaveData stream written member by member, for shapes the game itself never writes.
struct StreamBuilder {
    nrbf::ClassValue root{"SaveData"};
    std::vector<uint8_t> Bytes() const { return nrbf::Write(root, SaveData::kLibrary).bytes; }
};
// Every required member (value 7 or 7.5) and none of the optional ones, as old versions wrote.
StreamBuilder RequiredOnly(const std::string& skip = "") {
    // Naming a member in skip leaves it out, either to test its absence or to add it again with
    // another type.
    StreamBuilder s;
    // The tag's value is ignored; only its type matters, choosing between 7.5 and 7. A kind other
    // than float or int32_t writes nothing.
    auto put = [&](const char* name, auto tag) {
        using T = decltype(tag);
        if (name == skip) return;
        if constexpr (std::is_same_v<T, float>)
            s.root.Single(name, 7.5f);
        else if constexpr (std::is_same_v<T, int32_t>)
            s.root.Int32(name, 7);
    };
#define REQ(kind, name, optional, mapping)                       \
    {                                                            \
        if constexpr (!(optional)) put(#name, SaveData::kind{}); \
    }
    VELKOR_SAVE_DATA_MEMBERS(REQ)
#undef REQ
    return s;
}

TEST(SaveData, EveryMemberSurvivesTheRoundTrip) {
    SaveData d = Filled();
    auto bytes = d.ToBytes();
    ASSERT_FALSE(bytes.empty());
    auto back = SaveData::FromBytes(bytes);
    ASSERT_TRUE(back.has_value());
    ExpectSame(d, *back);
}

TEST(SaveData, StreamHoldsTheMembersInTheirStoredOrder) {
    auto read = nrbf::Read(Filled().ToBytes());
    ASSERT_TRUE(read);
    const nrbf::Record* root = read.document->Root();
    ASSERT_EQ(root->TypeName(), "SaveData");
    const auto& members = root->classInfo->members;
    // A member added to or dropped from the list fails here until the count and the positions
    // below are updated.
    ASSERT_EQ(members.size(), 85u);
    // Spot checks at the seams between kinds of member.
    EXPECT_EQ(members[0].name, "deviceId");
    EXPECT_EQ(members[32].name, "lifetimeScore");
    EXPECT_EQ(members[33].name, "newLifetimeScore");
    EXPECT_EQ(members[33].type.primitive, nrbf::PrimitiveType::Int64);
    EXPECT_EQ(members[77].name, "questData");
    EXPECT_EQ(members[79].name, "skinData");
    EXPECT_EQ(members[84].name, "darorevizavHighScores");
}

TEST(SaveData, OldStreamWithoutOptionalMembersReadsThemAsZero) {
    auto d = SaveData::FromBytes(RequiredOnly().Bytes());
    ASSERT_TRUE(d.has_value());
    // Two members that are in the stream, one int and one float, show it was really read, so the
    // zeros below are not those of an untouched record.
    EXPECT_EQ(d->currentMoney, 7);
    EXPECT_EQ(d->highScore, 7.5f);
    EXPECT_EQ(d->totalTimePlayed, 0.0f);
    EXPECT_EQ(d->currentLevel, 0);
    EXPECT_FALSE(d->tripleJumpActive);
    EXPECT_EQ(d->newLifetimeScore, 0);
    EXPECT_EQ(d->deviceId, "");
    EXPECT_TRUE(d->questData.empty());
    EXPECT_TRUE(d->skinData.empty());
    EXPECT_TRUE(d->darorevizavHighScores.empty());
}

TEST(SaveData, UnknownMembersArePassedOverAndTrailingBytesIgnored) {
    StreamBuilder s = RequiredOnly();
    // One fixed-size value and one of variable length, so both sorts of unknown member have to be
    // stepped over.
    s.root.Int32("memberFromANewerVersion", 5).String("anotherOne", "x");
    auto bytes = s.Bytes();
    bytes.insert(bytes.end(), {0x11, 0x22, 0x33, 0x44});  // a longer former file's tail
    auto d = SaveData::FromBytes(bytes);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->currentMoney, 7);
}

TEST(SaveData, MalformedCopiesAreRefused) {
    // The int version is left out first, so the float added next is the only member of that name.
    StreamBuilder wrongType = RequiredOnly("currentMoney");
    wrongType.root.Single("currentMoney", 7.0f);
    StreamBuilder otherRoot;
    // Its one member has a valid name and type, but the class name differs.
    otherRoot.root = nrbf::ClassValue("NotSaveData");
    otherRoot.root.Int32("currentMoney", 1);
    auto good = Filled().ToBytes();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"a required member missing", RequiredOnly("timesPlayed").Bytes()},
        {"a member of the wrong type", wrongType.Bytes()},
        {"another class at the root", otherRoot.Bytes()},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"not a stream", {'h', 'e', 'l', 'l', 'o'}},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a reason left by one case cannot satisfy the check for the
        // next.
        std::string why;
        EXPECT_FALSE(SaveData::FromBytes(c.bytes, &why).has_value()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

}  // namespace
