/*
 * Turns a SaveData into its binary object stream and back. ToBytes relies on the typed codec
 * alone, while FromBytes tries that codec first and lets the generic reader decide about a stream
 * it declines. The generic pair expands the member list into one Put or Take call per member, and
 * the member's C++ type picks the overload, so a new kind of member needs both overloads here.
 * Reading fills a local SaveData that is returned only when the whole list went through, so a bad
 * stream yields no half-loaded record.
 */
#include "game/state/SaveData.h"

#include "engine/core/Log.h"
#include "engine/serial/NrbfCollections.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "game/state/SaveCodec.h"

namespace velkor {

namespace nrbf = engine::nrbf;

namespace {

// Class names given to the nested records when writing. Reading checks only that such an entry is
// a class record, not which class it names.
constexpr const char* kSkinType = "SkinSaveData";
constexpr const char* kHighScoreType = "HighScore";

// Writing, one overload per member kind.
void Put(nrbf::ClassValue& c, const char* name, const std::string& v) {
    c.String(name, v);
}
void Put(nrbf::ClassValue& c, const char* name, float v) {
    c.Single(name, v);
}
void Put(nrbf::ClassValue& c, const char* name, int32_t v) {
    c.Int32(name, v);
}
void Put(nrbf::ClassValue& c, const char* name, int64_t v) {
    c.Int64(name, v);
}
void Put(nrbf::ClassValue& c, const char* name, bool v) {
    c.Bool(name, v);
}
void Put(nrbf::ClassValue& c, const char* name, const QuestDict& v) {
    c.StringInt32Dictionary(name, nrbf::Int32Map(v.begin(), v.end()));
}
void Put(nrbf::ClassValue& c, const char* name, const SkinDict& v) {
    nrbf::ClassMap entries;
    // Entries follow the map's string order, so "skin10" is written ahead of "skin2". Null skins
    // are left out.
    for (const auto& [key, skin] : v) {
        if (!skin) continue;
        auto rec = nrbf::ClassValue::Make(kSkinType);
        rec->Int32("unlocked", skin->unlocked);
        entries.emplace_back(key, std::move(rec));
    }
    // The class name is passed on its own because an empty map has no record to take it from.
    c.StringClassDictionary(name, kSkinType, std::move(entries));
}
void Put(nrbf::ClassValue& c, const char* name, const HighScores& v) {
    std::vector<nrbf::ClassPtr> items;
    for (const auto& row : v) {
        // A null row is dropped and the later ones move up: {a, null, b} is written as two rows.
        if (!row) continue;
        auto rec = nrbf::ClassValue::Make(kHighScoreType);
        // The order of these calls must stay in step with savecodec::Write, which has to make the
        // same bytes.
        rec->Int32("caretLoc", row->caretLoc)
            .String("initials", row->initials)
            .Int32("score", row->score)
            .Int32("wave", row->wave);
        items.push_back(std::move(rec));
    }
    c.ClassList(name, kHighScoreType, std::move(items));
}

// Reading: false when the member holds something other than its declared kind.
bool Take(const nrbf::Value& v, std::string& out) {
    // A null string loads as an empty one, so the two cannot be told apart afterwards.
    if (nrbf::IsNull(v)) {
        out.clear();
        return true;
    }
    const std::string* s = nrbf::AsString(v);
    if (!s) return false;
    out = *s;
    return true;
}
// On a mismatch `out` keeps the value it had.
template <class T>
bool TakePrimitive(const nrbf::Value& v, T& out) {
    auto got = nrbf::As<T>(v);
    if (!got) return false;
    out = *got;
    return true;
}
bool Take(const nrbf::Value& v, float& out) {
    return TakePrimitive(v, out);
}
bool Take(const nrbf::Value& v, int32_t& out) {
    return TakePrimitive(v, out);
}
bool Take(const nrbf::Value& v, int64_t& out) {
    return TakePrimitive(v, out);
}
bool Take(const nrbf::Value& v, bool& out) {
    return TakePrimitive(v, out);
}

bool Take(const nrbf::Value& v, QuestDict& out) {
    out.clear();
    if (nrbf::IsNull(v)) return true;
    auto entries = nrbf::StringInt32Entries(nrbf::AsRecord(v));
    if (!entries) return false;
    // emplace keeps the first entry when a key repeats: ("a", 1) then ("a", 2) leaves 1.
    for (auto& [key, value] : *entries) out.emplace(std::move(key), value);
    return true;
}

// A class member that may be missing in older rows; wrong types still spoil the row.
bool Field(const nrbf::Record& r, const char* name, int32_t& out) {
    const nrbf::Value* v = r.Find(name);
    return !v || TakePrimitive(*v, out);
}

bool Take(const nrbf::Value& v, SkinDict& out) {
    out.clear();
    if (nrbf::IsNull(v)) return true;
    auto entries = nrbf::DictionaryEntries(nrbf::AsRecord(v));
    if (!entries) return false;
    for (const auto& e : *entries) {
        const std::string* key = nrbf::AsString(*e.key);
        if (!key) return false;
        if (nrbf::IsNull(*e.value)) continue;  // nothing to restore for that skin
        const nrbf::Record* rec = nrbf::AsRecord(*e.value);
        if (!rec || !rec->IsClass()) return false;
        auto skin = std::make_shared<SkinSaveData>();
        // A row without this member keeps the default 0, which means locked.
        if (!Field(*rec, "unlocked", skin->unlocked)) return false;
        out.emplace(*key, std::move(skin));
    }
    return true;
}

// On failure `out` may already hold the rows read so far; the caller must discard it, as
// FromBytesGeneric does.
bool Take(const nrbf::Value& v, HighScores& out) {
    out.clear();
    if (nrbf::IsNull(v)) return true;
    auto items = nrbf::ListItems(nrbf::AsRecord(v));
    if (!items) return false;
    for (const nrbf::Value* item : *items) {
        if (nrbf::IsNull(*item)) continue;
        const nrbf::Record* rec = nrbf::AsRecord(*item);
        if (!rec || !rec->IsClass()) return false;
        auto row = std::make_shared<HighScore>();
        if (!Field(*rec, "caretLoc", row->caretLoc) || !Field(*rec, "score", row->score) ||
            !Field(*rec, "wave", row->wave))
            return false;
        // Absent and null initials both leave the string empty; only another type rejects the
        // table.
        if (const nrbf::Value* initials = rec->Find("initials");
            initials && !Take(*initials, row->initials))
            return false;
        out.push_back(std::move(row));
    }
    return true;
}

}  // namespace

std::vector<uint8_t> SaveData::ToBytes() const {
    std::string error;
    std::vector<uint8_t> bytes = savecodec::Write(*this, &error);
    if (!error.empty()) engine::Log::Warning("Cannot serialise the save record: " + error);
    return bytes;
}

std::optional<SaveData> SaveData::FromBytes(std::span<const uint8_t> bytes, std::string* why) {
    // Nullopt here means only that the layout is not the codec's own, so it is not an error and
    // `why` stays untouched.
    if (auto typed = savecodec::ReadKnownLayout(bytes)) return typed;
    return FromBytesGeneric(bytes, why);
}

std::vector<uint8_t> SaveData::ToBytesGeneric() const {
    nrbf::ClassValue root("SaveData");
// #name makes the C++ identifier the stored member name, so renaming a member in the list changes
// the format.
#define VELKOR_PUT_MEMBER(kind, name, optional, mapping) Put(root, #name, name);
    VELKOR_SAVE_DATA_MEMBERS(VELKOR_PUT_MEMBER)
#undef VELKOR_PUT_MEMBER
    nrbf::WriteResult written = nrbf::Write(root, kLibrary);
    if (!written.ok()) {
        engine::Log::Warning("Cannot serialise the save record: " + written.error);
        return {};
    }
    // The move is spelled out because returning a member of a local would otherwise copy it.
    return std::move(written.bytes);
}

std::optional<SaveData> SaveData::FromBytesGeneric(std::span<const uint8_t> bytes,
                                                   std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<SaveData> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    nrbf::ReadResult read = nrbf::Read(bytes);
    if (!read) return fail(std::string("unreadable stream: ") + nrbf::ToString(read.error.code));
    // The root and the values found through it are reached from read.document, so `read` has to
    // stay in scope until the last Take.
    const nrbf::Record* root = read.document->Root();
    if (!root || !root->IsClass() || root->TypeName() != "SaveData") return fail("not a SaveData");

    SaveData data;
// A present member must have the right type even if it is optional. Without currentMoney
// (required) the read fails; without currentXp (optional) it goes on and the member keeps its zero
// value.
#define VELKOR_TAKE_MEMBER(kind, name, optional, mapping)                             \
    if (const nrbf::Value* v = root->Find(#name)) {                                   \
        if (!Take(*v, data.name)) return fail("member " #name " has the wrong type"); \
    } else if (!(optional)) {                                                         \
        return fail("member " #name " is missing");                                   \
    }
    VELKOR_SAVE_DATA_MEMBERS(VELKOR_TAKE_MEMBER)
#undef VELKOR_TAKE_MEMBER
    return data;
}

}  // namespace velkor
