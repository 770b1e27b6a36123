// The save record's typed codec against the generic writer and reader: the same bytes out, the
// same values in, and every stream it does not know left to the generic reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/serial/NrbfWriter.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveData.h"

namespace {

using velkor::HighScore;
using velkor::SaveData;
using velkor::SkinSaveData;
namespace nrbf = engine::nrbf;
namespace codec = velkor::savecodec;
using Bytes = std::vector<uint8_t>;

// Distinct values for every member; `tag` varies them between records.
SaveData Filled(int quests, int skins, int rows, const std::string& tag = "знач") {
    // n goes up with each filled member, so neighbours of the same numeric type get different
    // values and swapped members show up. Booleans alternate with its parity.
    SaveData d;
    int n = 1;
    // Chooses the value by member type. The 64-bit values start above 2^40, so cutting them to 32
    // bits would lose data, and the float fraction of 0.25 is exact in binary. A type with no
    // branch is left as it is.
    auto fill = [&](auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>)
            v = tag + std::to_string(n);
        else if constexpr (std::is_same_v<T, bool>)
            v = n % 2 == 1;
        else if constexpr (std::is_same_v<T, float>)
            v = -(n + 0.25f);
        else if constexpr (std::is_same_v<T, int32_t>)
            v = n * 1000 - 70000;
        else if constexpr (std::is_same_v<T, int64_t>)
            v = (int64_t{1} << 40) + n;
        ++n;
    };
// Skips members of class type other than strings; the dictionaries and the score list are filled
// by the loops below. Filled is not a template, so the skipped call is still compiled, and fill
// has to accept those types too.
#define FILL(kind, name, optional, mapping) \
    if constexpr (!std::is_class_v<SaveData::kind> || std::is_same_v<SaveData::kind, std::string>) \
        fill(d.name);
    VELKOR_SAVE_DATA_MEMBERS(FILL)
#undef FILL
    for (int q = 0; q < quests; ++q)
        d.questData["quest" + std::to_string(q / 2 + 1) + "task" + std::to_string(q % 2)] = q - 3;
    for (int s = 0; s < skins; ++s)
        d.skinData["skin" + std::to_string(s)] = std::make_shared<SkinSaveData>(SkinSaveData{s % 2});
    // Row 0 has caretLoc -1 and empty initials, as does every third row in its initials. The
    // others hold letters of one and two bytes in UTF-8, so a length counted in characters would
    // be wrong.
    for (int r = 0; r < rows; ++r)
        d.darorevizavHighScores.push_back(
            std::make_shared<HighScore>(HighScore{r - 1, r % 3 ? "AÖЖ" : "", 1000 - r, r}));
    return d;
}

struct Record {
    const char* what;
    SaveData data;
};

std::vector<Record> Records() {
    std::vector<Record> out;
    out.push_back({"an empty record", SaveData{}});
    out.push_back({"a well-played game", Filled(208, 45, 10)});
    out.push_back({"no missions, one skin, no scores", Filled(0, 1, 0)});
    out.push_back({"missions only", Filled(3, 0, 0)});
    out.push_back({"scores only", Filled(0, 0, 2)});
    // Lengths past one and two bytes of the string length, and an empty key.
    SaveData longText = Filled(1, 1, 1, std::string(200, 'x'));
    // The length prefix holds seven bits per byte: up to 127 fits in one and up to 16383 in two.
    // The 200-character tag makes strings that need two bytes, and 20000 needs three.
    longText.deviceId = std::string(20000, 'd');
    longText.questData[""] = 5;
    out.push_back({"long strings", longText});
    // Null skins and rows are not written; NaN and infinities travel by their bits.
    SaveData holes = Filled(2, 3, 3);
    // The key stays in the map with a null value, which is different from an absent key. The
    // round-trip test removes such entries from what it expects.
    holes.skinData["skin1"] = nullptr;
    holes.darorevizavHighScores[1] = nullptr;
    holes.totalTimePlayed = std::nanf("7");
    holes.highScore = -INFINITY;
    out.push_back({"null entries and odd floats", holes});
    return out;
}

// Checks three things for each record: both writers give the same bytes, both readers give the
// same values from them, and those values match what was put in. The last one catches a mistake
// shared by both sides.
TEST(SaveCodec, WritesTheGenericWritersBytesAndReadsThemBackWhole) {
    for (const Record& r : Records()) {
        const Bytes typed = codec::Write(r.data);
        // Write reports failure as an empty result, so going on would compare nothing of use.
        ASSERT_FALSE(typed.empty()) << r.what;
        EXPECT_EQ(typed, r.data.ToBytesGeneric()) << r.what;
        auto fast = codec::ReadKnownLayout(typed);
        auto generic = SaveData::FromBytesGeneric(typed);
        ASSERT_TRUE(fast.has_value()) << r.what;
        ASSERT_TRUE(generic.has_value()) << r.what;
        EXPECT_TRUE(codec::SameValues(*fast, *generic)) << r.what;
        // What went in comes out, but for the entries that were never written.
        SaveData expected = r.data;
        std::erase_if(expected.skinData, [](const auto& e) { return !e.second; });
        std::erase_if(expected.darorevizavHighScores, [](const auto& row) { return !row; });
        EXPECT_TRUE(codec::SameValues(*fast, expected)) << r.what;
    }
}

TEST(SaveCodec, RefusesTextThatIsNotUtf8AsTheGenericWriterDoes) {
    for (int where = 0; where < 4; ++where) {
        SaveData d = Filled(2, 2, 2);
        // The byte 0xff cannot occur in UTF-8. The record is rebuilt for each pass, so one place
        // at a time holds it: a plain member, a quest key, a skin key or a score row's initials.
        const std::string bad = "ab\xff";
        if (where == 0) d.deviceId = bad;
        if (where == 1) d.questData[bad] = 1;
        if (where == 2) d.skinData[bad] = std::make_shared<SkinSaveData>();
        if (where == 3) d.darorevizavHighScores[1]->initials = bad;
        std::string why;
        EXPECT_TRUE(codec::Write(d, &why).empty()) << where;
        EXPECT_EQ(why, "string is not UTF-8") << where;
        EXPECT_TRUE(d.ToBytesGeneric().empty()) << where;
    }
}

// The record written member by member through the generic writer, with one departure.
Bytes Departing(const SaveData& d, const std::string& skip, bool extra, const char* library) {
    // Goes through the member list in its declared order and picks the writer call by type. Skins
    // and score rows are dereferenced without a null check, so the record passed in must not hold
    // null entries.
    nrbf::ClassValue root("SaveData");
    auto put = [&](const char* name, const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if (name == skip) return;
        if constexpr (std::is_same_v<T, std::string>) {
            root.String(name, v);
        } else if constexpr (std::is_same_v<T, float>) {
            root.Single(name, v);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            root.Int32(name, v);
        } else if constexpr (std::is_same_v<T, int64_t>) {
            root.Int64(name, v);
        } else if constexpr (std::is_same_v<T, bool>) {
            root.Bool(name, v);
        } else if constexpr (std::is_same_v<T, velkor::QuestDict>) {
            root.StringInt32Dictionary(name, nrbf::Int32Map(v.begin(), v.end()));
        } else if constexpr (std::is_same_v<T, velkor::SkinDict>) {
            nrbf::ClassMap skins;
            for (const auto& [key, skin] : v) {
                auto rec = nrbf::ClassValue::Make("SkinSaveData");
                rec->Int32("unlocked", skin->unlocked);
                skins.emplace_back(key, rec);
            }
            root.StringClassDictionary(name, "SkinSaveData", skins);
        } else {
            // Whatever type no branch above matched ends up here and must be a list of HighScore
            // pointers. A new kind of member needs its own branch.
            std::vector<nrbf::ClassPtr> rows;
            for (const auto& row : v) {
                auto rec = nrbf::ClassValue::Make("HighScore");
                rec->Int32("caretLoc", row->caretLoc)
                    .String("initials", row->initials)
                    .Int32("score", row->score)
                    .Int32("wave", row->wave);
                rows.push_back(rec);
            }
            root.ClassList(name, "HighScore", rows);
        }
    };
// The member's own name becomes its name in the stream, which is also what skip is compared with.
#define PUT(kind, name, optional, mapping) put(#name, d.name);
    VELKOR_SAVE_DATA_MEMBERS(PUT)
#undef PUT
    if (extra) root.Int32("aMemberFromLater", 9);
    return nrbf::Write(root, library).bytes;
}

// Replaces the first `from` in the stream with `to` (the same length).
Bytes Replaced(Bytes b, const std::string& from, const std::string& to) {
    // Overwrites in place, so a text of another length would damage the bytes around it. The
    // missing-pattern check is an EXPECT because the fatal ASSERT form cannot be used in a
    // function that returns a value.
    const Bytes pattern(from.begin(), from.end());
    auto at = std::search(b.begin(), b.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, b.end()) << from;
    if (at != b.end()) std::copy(to.begin(), to.end(), at);
    return b;
}

TEST(SaveCodec, StreamsThatDepartFromTheLayoutGoToTheGenericReader) {
    const SaveData d = Filled(6, 4, 3);
    const Bytes own = codec::Write(d);
    // With no departure the bytes equal the typed writer's, so the cases below differ from the
    // known layout just by the change they name.
    ASSERT_EQ(Departing(d, "", false, SaveData::kLibrary), own) << "built apart, the same bytes";
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The checks after the loop use these by index, so the order matters: 0 lacks a member, 3 has
    // two names swapped and 4 has trailing bytes. The swap goes through a placeholder name because
    // Replaced changes the first match, which could otherwise be the name just written.
    const Case cases[] = {
        {"an optional member missing", Departing(d, "tripleJumpActive", false, SaveData::kLibrary)},
        {"a member it does not know", Departing(d, "", true, SaveData::kLibrary)},
        {"another library", Departing(d, "", false, "Velkor, Version=2.0.0.0, Culture=neutral, "
                                                     "PublicKeyToken=null")},
        // Two members of one kind and name length, swapped: the generic reader goes by name.
        {"members in another order",
         Replaced(Replaced(Replaced(own, "hcTimesPlayed", "xxTimesPlayed"), "rmTimesPlayed",
                           "hcTimesPlayed"),
                  "xxTimesPlayed", "rmTimesPlayed")},
        {"bytes left after the end", [&] {
             Bytes b = own;
             b.insert(b.end(), {1, 2, 3});
             return b;
         }()},
    };
    for (const Case& c : cases) {
        auto generic = SaveData::FromBytesGeneric(c.bytes);
        ASSERT_TRUE(generic.has_value()) << c.what;
        auto loaded = SaveData::FromBytes(c.bytes);
        ASSERT_TRUE(loaded.has_value()) << c.what;
        EXPECT_TRUE(codec::SameValues(*loaded, *generic)) << c.what;
    }
    // The layout's own trailing bytes are its; the others are not.
    EXPECT_TRUE(codec::ReadKnownLayout(cases[4].bytes).has_value());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(codec::ReadKnownLayout(cases[i].bytes).has_value()) << cases[i].what;
    EXPECT_FALSE(SaveData::FromBytes(cases[0].bytes)->tripleJumpActive);
    // The swap renamed the members but left the values in place, so the value written for
    // rmTimesPlayed now stands under hcTimesPlayed.
    EXPECT_EQ(SaveData::FromBytes(cases[3].bytes)->hcTimesPlayed, d.rmTimesPlayed);
}

// Every byte of a small save changed, and every cut: the typed reader either gives up or agrees
// with the generic one, and it does take many of the changed values itself.
TEST(SaveCodec, AgreesWithTheGenericReaderOnEveryDamagedCopy) {
    const Bytes own = codec::Write(Filled(3, 2, 2));
    size_t typed = 0, refused = 0;
    // A refusal by the typed reader is accepted whatever the generic one does. If it returns a
    // record, the generic reader must return one too, with the same values. A failed ASSERT leaves
    // this lambda, not the whole test.
    auto check = [&](const Bytes& b, const std::string& what) {
        auto fast = codec::ReadKnownLayout(b);
        auto generic = SaveData::FromBytesGeneric(b);
        if (!generic) ++refused;
        if (!fast) return;
        ++typed;
        ASSERT_TRUE(generic.has_value()) << what;
        ASSERT_TRUE(codec::SameValues(*fast, *generic)) << what;
    };
    // The class header before the first value is compared whole: a sample of it will do.
    const std::string text = "знач1";
    const Bytes first(text.begin(), text.end());
    // Offset of the first filled string. If the search fails it equals the stream size, which the
    // next assertion rejects.
    const size_t values = static_cast<size_t>(
        std::search(own.begin(), own.end(), first.begin(), first.end()) - own.begin());
    ASSERT_LT(values, own.size());
    for (size_t i = 0; i < own.size(); ++i) {
        // Samples one byte in 16 of the header but keeps the last eight bytes before the first
        // value, then takes every byte. Adding 8 to i, instead of subtracting it from values,
        // avoids unsigned wraparound.
        if (i + 8 < values && i % 16 != 0) continue;
        // One flip changes the lowest bit, a near miss, and the other inverts the whole byte.
        for (uint8_t flip : {uint8_t{0x01}, uint8_t{0xff}}) {
            Bytes b = own;
            b[i] ^= flip;
            check(b, "byte " + std::to_string(i) + " ^ " + std::to_string(flip));
        }
        // Keeps the first i bytes, from an empty stream up to one byte short of the whole.
        check(Bytes(own.begin(), own.begin() + static_cast<long>(i)), "cut at " + std::to_string(i));
    }
    // Guards against a typed reader that refuses everything, which would pass check without
    // comparing a single record.
    EXPECT_GT(typed, 200u);
    // Cuts add at most one refusal per byte, so a count above the stream size means that some
    // flipped bytes were refused as well.
    EXPECT_GT(refused, own.size());
}

}  // namespace
