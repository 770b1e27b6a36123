/*
 * Writes a SaveData as a .NET binary-formatter stream and reads back streams of exactly that
 * layout. Both directions share the constant blocks built once by TheLayout and the id numbering
 * of WalkRoot, so a change to either alters what is written and what is accepted. Write emits the
 * root, its containers, their arrays and then the entries; ReadKnownLayout follows the same order
 * and predicts each id instead of looking it up. Out and In remember a failure and let the walk
 * run on, so the result is judged at the end. SameValues compares two saves member by member.
 */
#include "game/state/SaveCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/serial/DotNetNames.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfRecords.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/serial/Utf8.h"

namespace velkor::savecodec {

namespace {

namespace nrbf = engine::nrbf;
namespace dotnet = engine::nrbf::dotnet;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Out::Raw and In::Raw copy numbers as they lie in memory, so on a big-endian machine each one
// would come out reversed.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

// The generic writer's numbering: the root, the library, then every record in the order it
// first comes up.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
// Ids 1 and 2 belong to the root and the library. No record has id 0, which leaves 0 free to mean
// "none yet" further down.
constexpr int32_t kFirstId = 3;

// These names are part of the compared bytes: renaming one makes ReadKnownLayout refuse saves
// written before.
constexpr const char* kSkinType = "SkinSaveData";
constexpr const char* kScoreType = "HighScore";

// The enumerators must carry the kind names used in VELKOR_SAVE_DATA_MEMBERS, because the macro
// below pastes them after Kind::.
enum class Kind { String, Single, Int32, Int64, Boolean, QuestDict, SkinDict, HighScores };

constexpr Kind kKinds[] = {
#define VELKOR_MEMBER_KIND(kind, name, optional, mapping) Kind::kind,
    VELKOR_SAVE_DATA_MEMBERS(VELKOR_MEMBER_KIND)
#undef VELKOR_MEMBER_KIND
};
// Comes from the same member list as kKinds, so index i means the same member in both arrays.
constexpr const char* kNames[] = {
#define VELKOR_MEMBER_NAME(kind, name, optional, mapping) #name,
    VELKOR_SAVE_DATA_MEMBERS(VELKOR_MEMBER_NAME)
#undef VELKOR_MEMBER_NAME
};
// The count goes into the root's class record, ahead of the names and types; a mismatch would
// shift the meaning of everything after it.
static_assert(std::size(kKinds) == SaveData::kMemberCount);

uint8_t Byte(RecordType t) {
    return static_cast<uint8_t>(t);
}
uint8_t Byte(BinaryType t) {
    return static_cast<uint8_t>(t);
}
uint8_t Byte(PrimitiveType t) {
    return static_cast<uint8_t>(t);
}

// A string's length, seven bits a byte, low bits first.
template <class Put>
void Length(size_t size, Put put) {
    auto n = static_cast<uint32_t>(size);
    // The body runs at least once, so length 0 still gives one zero byte. Length 300 gives 0xAC
    // (its low seven bits, 44, plus the continuation bit) and then 0x02.
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        put(b);
    } while (n);
}

// Constant stretches of the stream, written with the generic writer's primitives.
struct Bytes : std::vector<uint8_t> {
    Bytes& U8(uint8_t v) {
        push_back(v);
        return *this;
    }
    Bytes& I32(int32_t v) {
        // Low byte first, the order Out::Raw gives on this platform. The unsigned cast makes the
        // shifts plain for negative values too: -1 becomes four 0xFF bytes.
        for (int i = 0; i < 4; ++i) push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Str(std::string_view s) {
        Length(s.size(), [this](uint8_t b) { push_back(b); });
        insert(end(), s.begin(), s.end());
        return *this;
    }
};

// Each block is what follows a record's id (or, for arrays, its length), up to its values.
struct Layout {
    Bytes prefix;        // stream header, library and the root's class record
    // The index is 1 when the dictionary has entries and 0 when it is empty; Write and the reader
    // both select the shape that way.
    Bytes questDict[2];  // Dictionary<string, int> without and with its pair array
    Bytes skinDict[2];   // Dictionary<string, SkinSaveData>, the same
    Bytes list;          // List<HighScore>
    Bytes comparer;
    Bytes arrayShape;  // a single-dimension array, between its id and its length
    Bytes questArray, skinArray, itemArray;
    Bytes questPair, skinPair, skin, score;
};

// Built on the first call and shared from then on; the language makes the initialisation of a
// local static happen once, even with several threads. The order of the appends below is the order
// of the bytes in the stream.
const Layout& TheLayout() {
    static const Layout layout = [] {
        Layout l;
        const std::string lib = SaveData::kLibrary;
        const std::string key = dotnet::QualifiedCore("System.String");
        const std::string questType = dotnet::DictionaryType(key, dotnet::QualifiedCore("System.Int32"));
        const std::string skinType = dotnet::DictionaryType(key, dotnet::Qualified(kSkinType, lib));
        const std::string listType = dotnet::ListType(dotnet::Qualified(kScoreType, lib));
        const std::string questPair =
            dotnet::KeyValuePairType(key, dotnet::QualifiedCore("System.Int32"));
        const std::string skinPair = dotnet::KeyValuePairType(key, dotnet::Qualified(kSkinType, lib));
        const std::string comparer = dotnet::StringComparerType();

        Bytes& p = l.prefix;
        // The stream header: the root's id, a header id of -1, then format version 1.0.
        p.U8(Byte(RecordType::SerializedStreamHeader)).I32(kRootId).I32(-1).I32(1).I32(0);
        p.U8(Byte(RecordType::BinaryLibrary)).I32(kLibraryId).Str(lib);
        p.U8(Byte(RecordType::ClassWithMembersAndTypes)).I32(kRootId).Str("SaveData");
        p.I32(SaveData::kMemberCount);
        for (const char* name : kNames) p.Str(name);
        // Member types, then what each needs to say more: a primitive's type, a container's name.
        auto container = [&](Kind k) -> const std::string* {
            // Null stands for "not a container". The two loops below rely on that to separate
            // containers from strings and primitives.
            return k == Kind::QuestDict ? &questType
                   : k == Kind::SkinDict ? &skinType
                   : k == Kind::HighScores ? &listType
                                           : nullptr;
        };
        // All the type bytes come first, and the details follow in a second pass. For members
        // String, Int32, QuestDict this writes three type bytes, then the Int32 code and the
        // dictionary's type name; the string adds nothing to the second part. Merging the loops
        // would break the format.
        for (Kind k : kKinds)
            p.U8(Byte(k == Kind::String ? BinaryType::String
                      : container(k)    ? BinaryType::SystemClass
                                        : BinaryType::Primitive));
        for (Kind k : kKinds) {
            if (const std::string* name = container(k))
                p.Str(*name);
            else if (k != Kind::String)
                p.U8(Byte(k == Kind::Single  ? PrimitiveType::Single
                          : k == Kind::Int32 ? PrimitiveType::Int32
                          : k == Kind::Int64 ? PrimitiveType::Int64
                                             : PrimitiveType::Boolean));
        }
        // The root is a class of the save's own library, so its record closes with the library id.
        // The system classes below have no such field.
        p.I32(kLibraryId);

        // Describes one dictionary class. The shape with pairs has a fourth member, and its name,
        // type byte and type name each have to be added at their own place in the three successive
        // lists.
        auto dict = [&](Bytes& out, const std::string& type, const std::string& pair, bool pairs) {
            out.Str(type).I32(pairs ? 4 : 3).Str("Version").Str("Comparer").Str("HashSize");
            if (pairs) out.Str("KeyValuePairs");
            out.U8(Byte(BinaryType::Primitive))
                .U8(Byte(BinaryType::SystemClass))
                .U8(Byte(BinaryType::Primitive));
            if (pairs) out.U8(Byte(BinaryType::SystemClass));
            out.U8(Byte(PrimitiveType::Int32)).Str(comparer).U8(Byte(PrimitiveType::Int32));
            if (pairs) out.Str(pair + "[]");
        };
        for (int pairs = 0; pairs < 2; ++pairs) {
            dict(l.questDict[pairs], questType, questPair, pairs != 0);
            dict(l.skinDict[pairs], skinType, skinPair, pairs != 0);
        }
        // A list keeps its item array even when it is empty, so one shape is enough here, unlike
        // the dictionaries.
        l.list.Str(listType).I32(3).Str("_items").Str("_size").Str("_version");
        l.list.U8(Byte(BinaryType::Class))
            .U8(Byte(BinaryType::Primitive))
            .U8(Byte(BinaryType::Primitive));
        // This library id belongs to the type of _items, whose elements come from the save's
        // library; it does not close the list's own record.
        l.list.Str(std::string(kScoreType) + "[]").I32(kLibraryId);
        l.list.U8(Byte(PrimitiveType::Int32)).U8(Byte(PrimitiveType::Int32));
        // A class with no members: the name and a count of 0 are the whole description, and no
        // values follow it.
        l.comparer.Str(comparer).I32(0);
        // Array kind and rank 1. The length differs from save to save, so it is written between
        // this block and the element type.
        l.arrayShape.U8(static_cast<uint8_t>(nrbf::BinaryArrayType::Single)).I32(1);
        l.questArray.U8(Byte(BinaryType::SystemClass)).Str(questPair);
        l.skinArray.U8(Byte(BinaryType::SystemClass)).Str(skinPair);
        l.itemArray.U8(Byte(BinaryType::Class)).Str(kScoreType).I32(kLibraryId);
        l.questPair.Str(questPair).I32(2).Str("key").Str("value");
        l.questPair.U8(Byte(BinaryType::String))
            .U8(Byte(BinaryType::Primitive))
            .U8(Byte(PrimitiveType::Int32));
        // The value is a library class, so its type needs a name and a library id, where the quest
        // pair needs a single primitive code.
        l.skinPair.Str(skinPair).I32(2).Str("key").Str("value");
        l.skinPair.U8(Byte(BinaryType::String)).U8(Byte(BinaryType::Class));
        l.skinPair.Str(kSkinType).I32(kLibraryId);
        l.skin.Str(kSkinType).I32(1).Str("unlocked");
        l.skin.U8(Byte(BinaryType::Primitive)).U8(Byte(PrimitiveType::Int32)).I32(kLibraryId);
        // The values of each row must follow in this order: caretLoc, initials, score, wave. Write
        // and ReadKnownLayout both spell it out by hand, so a change here has to be made in both.
        l.score.Str(kScoreType).I32(4).Str("caretLoc").Str("initials").Str("score").Str("wave");
        l.score.U8(Byte(BinaryType::Primitive))
            .U8(Byte(BinaryType::String))
            .U8(Byte(BinaryType::Primitive))
            .U8(Byte(BinaryType::Primitive));
        // Three codes for four members, as the string takes none.
        l.score.U8(Byte(PrimitiveType::Int32))
            .U8(Byte(PrimitiveType::Int32))
            .U8(Byte(PrimitiveType::Int32))
            .I32(kLibraryId);
        return l;
    }();
    return layout;
}

// ---------------------------------------------------------------------------------------------
// Writing

// Keys and names are mostly plain ASCII, which needs no decoding to be valid.
bool ValidText(std::string_view s) {
    // Joining all bytes with OR leaves the top bit set if at least one byte had it, so one
    // comparison at the end sorts out plain ASCII. An empty text gives 0 and is valid.
    uint8_t high = 0;
    for (char c : s) high |= static_cast<uint8_t>(c);
    return high < 0x80 || engine::serial::IsValidUtf8(s);
}

// The buffer is sized for the whole stream up front; each write still checks its room, inline,
// so a wrong estimate costs a copy and never memory.
class Out {
  public:
    // The buffer has its full size from the start, not just the capacity. What has been written is
    // at_, and Finish cuts off the rest.
    explicit Out(size_t reserve) : buf_(reserve) {}

    void Put(const Bytes& b) { Copy(b.data(), b.size()); }
    void U8(uint8_t v) {
        if (at_ == buf_.size()) Grow(1);
        buf_[at_++] = v;
    }
    template <class T>
    void Raw(T v) {
        // at_ stays at or below the size, so the subtraction cannot wrap around.
        if (buf_.size() - at_ < sizeof(T)) Grow(sizeof(T));
        std::memcpy(buf_.data() + at_, &v, sizeof(T));
        at_ += sizeof(T);
    }
    void I32(int32_t v) { Raw(v); }
    // Five bytes: the record type and the id. A reference has the same form, with the id of the
    // record it points to.
    void Header(RecordType t, int32_t id) {
        U8(Byte(t));
        Raw(id);
    }
    void Ref(int32_t id) { Header(RecordType::MemberReference, id); }
    // The first record of a class carries its header; the rest point back at it.
    void ClassRecord(RecordType full, int32_t id, int32_t& first, const Bytes& header) {
        // The caller keeps one `first` per class, starting at 0. If the first pair has id 20, the
        // next one, 22, is written as ClassWithId, 22, 20: nine bytes instead of the whole
        // description.
        if (first == 0) {
            Header(full, id);
            Put(header);
            first = id;
        } else {
            Header(RecordType::ClassWithId, id);
            Raw(first);
        }
    }
    void ObjectString(int32_t id, std::string_view s) {
        // The format's length is a signed 32-bit number. This test also comes before Length
        // narrows the size to 32 bits.
        if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            Fail("string too long");
            return;
        }
        // Checked before the header, so a refused string leaves no bytes. The writing goes on
        // afterwards, but Finish then returns nothing.
        if (!ValidText(s)) {
            Fail("string is not UTF-8");
            return;
        }
        Header(RecordType::BinaryObjectString, id);
        Length(s.size(), [this](uint8_t b) { U8(b); });
        Copy(s.data(), s.size());
    }

    const std::string& error() const { return error_; }
    std::vector<uint8_t> Finish() {
        // After an error the bytes are not a whole stream, so an empty vector is returned.
        // Otherwise the buffer is moved out, and the object must not be used again.
        if (!error_.empty()) return {};
        buf_.resize(at_);
        return std::move(buf_);
    }

  private:
    void Fail(const char* why) {
        // The first reason is kept; later ones do not replace it.
        if (error_.empty()) error_ = why;
    }
    void Copy(const void* p, size_t n) {
        if (buf_.size() - at_ < n) Grow(n);
        std::memcpy(buf_.data() + at_, p, n);
        at_ += n;
    }
    // Doubling keeps repeated growth rare, and the second term covers a write larger than that:
    // with size 100, position 90 and 300 bytes to come, the new size is 390. Kept out of line
    // because the writes around it are inlined.
    [[gnu::noinline]] void Grow(size_t n) { buf_.resize(std::max(buf_.size() * 2, at_ + n)); }

    std::vector<uint8_t> buf_;
    size_t at_ = 0;
    std::string error_;
};

// Enough for the whole stream as the game fills it (short keys), so the buffer is sized once.
size_t Estimate(const SaveData& d, const Layout& l) {
    size_t n = l.prefix.size() + 1024 + d.deviceId.size() + d.eventOnLastLaunch.size();
    // Takes the dictionary shapes with pairs, the longer ones, so a filled save is covered.
    for (const Bytes* b : {&l.questDict[1], &l.skinDict[1], &l.list, &l.comparer, &l.questArray,
                           &l.skinArray, &l.itemArray, &l.questPair, &l.skinPair, &l.skin, &l.score})
        n += b->size();
    // An ordinary quest takes 19 bytes plus its key: 9 for the pair record, 6 for the string's
    // header and length, 4 for the value. 48 thus leaves room for a key of 29 bytes. A skin takes
    // 33 plus its key, a row 32 plus its initials.
    return n + 48 * d.questData.size() + 64 * d.skinData.size() +
           64 * d.darorevizavHighScores.size();
}

// The ids of the root's records, numbered as the generic writer numbers them: each string takes
// the next one where it stands, each container the next one for the record that follows.
struct RootIds {
    // Counts on through the root; Write and the reader take their further ids from where it ends.
    // The three fields below hold the ids for the container records that follow the root.
    int32_t next = kFirstId;
    int32_t quests = 0, skins = 0, rows = 0;
};

// Calls fn(member, id) for every root member in stored order; the id is 0 for primitives.
template <class Data, class Fn>
void WalkRoot(Data& d, RootIds& ids, Fn&& fn) {
    // Starting at 3, a string, an integer and a quest dictionary get ids 3, 0 and 4, and next ends
    // at 5. Write passes constant data and the reader data to fill, so both number the members by
    // the same code.
    auto one = [&](auto& v) {
        using T = std::decay_t<decltype(v)>;
        int32_t id = 0;
        if constexpr (std::is_same_v<T, std::string>)
            id = ids.next++;
        else if constexpr (std::is_same_v<T, QuestDict>)
            id = ids.quests = ids.next++;
        else if constexpr (std::is_same_v<T, SkinDict>)
            id = ids.skins = ids.next++;
        else if constexpr (std::is_same_v<T, HighScores>)
            id = ids.rows = ids.next++;
        fn(v, id);
    };
#define VELKOR_WALK_MEMBER(kind, name, optional, mapping) one(d.name);
    VELKOR_SAVE_DATA_MEMBERS(VELKOR_WALK_MEMBER)
#undef VELKOR_WALK_MEMBER
}

// Null skins and rows are not written.
size_t CountSet(const SkinDict& skins) {
    // The counts go into the stream ahead of the entries, so they must agree with the loops in
    // Write that skip null pointers.
    size_t n = 0;
    for (const auto& [key, skin] : skins) n += skin != nullptr;
    return n;
}
size_t CountSet(const HighScores& rows) {
    size_t n = 0;
    for (const auto& row : rows) n += row != nullptr;
    return n;
}

}  // namespace

// Returns the stream, or an empty vector when a string is refused; `error` is set in that case
// only and otherwise keeps its old content. The records are written level by level, so many
// references point forward to records that come later, and the order in which `next` is advanced
// is part of the format.
std::vector<uint8_t> Write(const SaveData& d, std::string* error) {
    const Layout& l = TheLayout();
    Out out(Estimate(d, l));
    out.Put(l.prefix);

    // The root's values; its strings are written in place, its containers come after.
    RootIds ids;
    WalkRoot(d, ids, [&](const auto& v, int32_t id) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>)
            out.ObjectString(id, v);
        else if constexpr (std::is_same_v<T, bool>)
            out.U8(v ? 1 : 0);
        else if constexpr (std::is_arithmetic_v<T>)
            out.Raw(v);
        else
            out.Ref(id);
    });
    // The root's strings and containers have their ids now; all later records continue from here.
    int32_t next = ids.next;
    const int32_t questId = ids.quests, skinDictId = ids.skins, listId = ids.rows;

    const size_t quests = d.questData.size();
    const size_t skins = CountSet(d.skinData);
    const size_t rows = CountSet(d.darorevizavHighScores);

    // The two dictionaries share the one comparer; an empty one stores no pair array.
    const int32_t comparerId = next++;
    // The values follow the shape's members: Version, Comparer, HashSize and perhaps
    // KeyValuePairs. The entry count is stored as Version, and the reader takes it from there.
    auto dictionary = [&](int32_t id, const Bytes (&shapes)[2], size_t n) {
        out.Header(RecordType::SystemClassWithMembersAndTypes, id);
        out.Put(shapes[n > 0]);
        out.I32(static_cast<int32_t>(n));
        out.Ref(comparerId);
        out.I32(nrbf::DictionaryBucketCount(n));
        if (n == 0) return 0;
        // The id is taken here, but the array itself is written after the list and the comparer.
        // An empty dictionary takes none, which moves all later ids down by one.
        const int32_t pairsId = next++;
        out.Ref(pairsId);
        return pairsId;
    };
    // Quests must come before skins, as both draw on the same counter. With both filled and
    // comparer id 10, the pair arrays get 11 and 12 and the list's items 13.
    const int32_t questPairsId = dictionary(questId, l.questDict, quests);
    const int32_t skinPairsId = dictionary(skinDictId, l.skinDict, skins);

    out.Header(RecordType::SystemClassWithMembersAndTypes, listId);
    out.Put(l.list);
    const int32_t itemsId = next++;
    out.Ref(itemsId);
    // The row count serves as both _size and _version; the reader insists that the two are equal.
    out.I32(static_cast<int32_t>(rows));
    out.I32(static_cast<int32_t>(rows));

    // The comparer's id is lower than those of the arrays, but its record waits until the three
    // containers of the root are written.
    out.Header(RecordType::SystemClassWithMembersAndTypes, comparerId);
    out.Put(l.comparer);

    auto arrayHeader = [&](int32_t id, size_t length, const Bytes& element) {
        out.Header(RecordType::BinaryArray, id);
        out.Put(l.arrayShape);
        out.I32(static_cast<int32_t>(length));
        out.Put(element);
    };
    // An empty dictionary stored no reference to an array, so no array may follow either.
    if (quests > 0) {
        arrayHeader(questPairsId, quests, l.questArray);
        int32_t first = 0;
        for (const auto& [key, value] : d.questData) {
            // Each pair takes two ids, its own and then its key's. They are drawn in separate
            // statements, which fixes their order.
            out.ClassRecord(RecordType::SystemClassWithMembersAndTypes, next++, first, l.questPair);
            out.ObjectString(next++, key);
            out.I32(value);
        }
    }
    // A skin record's id is taken where its pair names it; the records follow the arrays.
    const int32_t firstSkinId = next + 2;
    if (skins > 0) {
        arrayHeader(skinPairsId, skins, l.skinArray);
        int32_t first = 0;
        for (const auto& [key, skin] : d.skinData) {
            // A null skin takes no id and no place in the array, in line with CountSet.
            if (!skin) continue;
            // Pair, key and skin take three ids in a row. With next at 40, the first pair is 40,
            // its key 41 and its skin 42; the second skin is 45. That is why firstSkinId is next +
            // 2 and the loop over the skin records steps by 3.
            out.ClassRecord(RecordType::SystemClassWithMembersAndTypes, next++, first, l.skinPair);
            out.ObjectString(next++, key);
            out.Ref(next++);
        }
    }
    // Written for zero rows as well, because the list refers to its item array in every case.
    arrayHeader(itemsId, rows, l.itemArray);
    const int32_t firstRowId = next;
    // The rows get consecutive ids before their initials get one each: with next at 50 and two
    // rows, the rows are 50 and 51 and their initials 52 and 53.
    for (size_t i = 0; i < rows; ++i) out.Ref(next++);

    int32_t first = 0, id = firstSkinId;
    // Must visit the skins in the same order as the pair loop and skip the same ones, or the ids
    // would name the wrong skins.
    for (const auto& [key, skin] : d.skinData) {
        if (!skin) continue;
        out.ClassRecord(RecordType::ClassWithMembersAndTypes, id, first, l.skin);
        out.I32(skin->unlocked);
        id += 3;
    }
    // A new class begins, so its first record has to carry the full description again.
    first = 0;
    id = firstRowId;
    for (const auto& row : d.darorevizavHighScores) {
        if (!row) continue;
        out.ClassRecord(RecordType::ClassWithMembersAndTypes, id++, first, l.score);
        out.I32(row->caretLoc);
        out.ObjectString(next++, row->initials);
        out.I32(row->score);
        out.I32(row->wave);
    }
    out.U8(Byte(RecordType::MessageEnd));
    if (error && !out.error().empty()) *error = out.error();
    return out.Finish();
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// A cursor that stops at the first departure: every read after it fails too, so the walk
// below checks only where a count steers it.
class In {
  public:
    explicit In(std::span<const uint8_t> bytes)
        : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    bool ok() const { return ok_; }
    // Gives 0 after a failure, so size checks against it fail as well.
    size_t left() const { return ok_ ? static_cast<size_t>(end_ - p_) : 0; }
    bool Fail() { return ok_ = false; }

    bool Block(const Bytes& b) {
        // The cursor moves only on a full match. A block holds names, types and counts together,
        // so a difference in one of them ends the reading here.
        if (!ok_ || left() < b.size() || std::memcmp(p_, b.data(), b.size()) != 0) return Fail();
        p_ += b.size();
        return true;
    }
    // Whether the next bytes are `b`, leaving the cursor where it is otherwise.
    bool Peek(const Bytes& b) const {
        return ok_ && left() >= b.size() && std::memcmp(p_, b.data(), b.size()) == 0;
    }
    template <class T>
    T Raw() {
        T v{};
        // A failed read gives zero and not leftover bytes, so callers can go on without a test
        // after each value.
        if (!ok_ || left() < sizeof(T)) {
            Fail();
            return v;
        }
        // Copied bytewise because numbers in the stream have no alignment.
        std::memcpy(&v, p_, sizeof(T));
        p_ += sizeof(T);
        return v;
    }
    bool Expect8(uint8_t v) { return Raw<uint8_t>() == v || Fail(); }
    bool Expect32(int32_t v) { return Raw<int32_t>() == v || Fail(); }
    bool Header(RecordType t, int32_t id) { return Expect8(Byte(t)) && Expect32(id); }
    bool Ref(int32_t id) { return Header(RecordType::MemberReference, id); }
    bool Bool() { return Raw<uint8_t>() != 0; }
    // A count the layout allows, and no more than the bytes left could hold.
    size_t Count(size_t limit, size_t minBytesEach) {
        // The sign is tested before the cast, as -1 would turn into a huge size. With 300 bytes
        // left and 15 per entry, at most 20 are accepted, so a false count cannot cause a large
        // allocation later.
        const int32_t n = Raw<int32_t>();
        if (n < 0 || static_cast<size_t>(n) > limit ||
            static_cast<size_t>(n) > left() / minBytesEach) {
            Fail();
            return 0;
        }
        return static_cast<size_t>(n);
    }
    // The first record of a class carries its header; the rest point back at it.
    bool ClassRecord(RecordType full, int32_t id, int32_t& first, const Bytes& header) {
        if (first == 0) {
            if (!Header(full, id) || !Block(header)) return false;
            first = id;
            return true;
        }
        // A later record must name the first one of its class, the same back reference that
        // Out::ClassRecord writes.
        return Header(RecordType::ClassWithId, id) && Expect32(first);
    }
    bool ObjectString(int32_t id, std::string& out, size_t maxBytes) {
        std::string_view text;
        // `out` keeps its old content when the read fails.
        if (!ObjectString(id, text, maxBytes)) return false;
        out.assign(text);
        return true;
    }
    // The text stays in the stream's bytes.
    bool ObjectString(int32_t id, std::string_view& out, size_t maxBytes) {
        if (!Header(RecordType::BinaryObjectString, id)) return false;
        // The generic reader's length rules: at most five bytes, the last below 8.
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            const uint8_t b = Raw<uint8_t>();
            // Four bytes give 28 bits and the last one at most 3 more, so the length stays within
            // 31 bits and the shift loses nothing.
            if (!ok_ || (i == 4 && b > 0x07)) return Fail();
            // Reverses Length: 0xAC gives 44, and 0x02 shifted by seven adds 256, which makes 300.
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
            if (i == 4) return Fail();
        }
        // Compared with the bytes left before the view is made, so the view cannot reach past the
        // end.
        if (length > maxBytes || length > left()) return Fail();
        std::string_view text(reinterpret_cast<const char*>(p_), length);
        if (!ValidText(text)) return Fail();
        out = text;
        p_ += length;
        return true;
    }

  private:
    const uint8_t* p_;
    const uint8_t* end_;
    // Once false it is not set back.
    bool ok_ = true;
};

}  // namespace

// Returns a save only if the stream matches the layout Write produces, and nullopt at any other
// one, without a reason and without partial data. The bytes must stay in place during the call, as
// keys are read as views into them.
std::optional<SaveData> ReadKnownLayout(std::span<const uint8_t> bytes) {
    const Layout& l = TheLayout();
    const nrbf::ReadLimits limits;
    In in(bytes);
    // The prefix holds the names, order and types of all root members, so a save with a different
    // set of members is turned away before any value is read.
    if (!in.Block(l.prefix)) return std::nullopt;

    SaveData d;
    RootIds ids;
    // The results of the single reads are not tested here: after a failure In yields zeros, and
    // `d` is thrown away at the check further down.
    WalkRoot(d, ids, [&](auto& v, int32_t id) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>)
            in.ObjectString(id, v, limits.maxStringBytes);
        else if constexpr (std::is_same_v<T, bool>)
            v = in.Bool();
        else if constexpr (std::is_arithmetic_v<T>)
            v = in.Raw<T>();
        else
            in.Ref(id);
    });
    int32_t next = ids.next;
    const int32_t questId = ids.quests, skinDictId = ids.skins, listId = ids.rows;

    // A dictionary record: its shape says whether a pair array follows, its count agrees.
    const int32_t comparerId = next++;
    auto dictionary = [&](int32_t id, const Bytes (&shapes)[2], int32_t& pairsId) -> size_t {
        if (!in.Header(RecordType::SystemClassWithMembersAndTypes, id)) return 0;
        // The two shapes have the same type name but differ in the member count after it, 4 or 3,
        // so a match with the longer one settles the question.
        const bool pairs = in.Peek(shapes[1]);
        in.Block(shapes[pairs]);
        // A pair is at least a ClassWithId, a one-byte key string and a value.
        const size_t n = in.Count(limits.maxArrayLength, 15);
        // A pair array with a count of 0, or entries without an array, is not something Write
        // produces.
        if (pairs != (n > 0)) in.Fail();
        in.Ref(comparerId);
        // The bucket count follows from the number of entries, so it is checked by computing it
        // again and is not kept.
        in.Expect32(nrbf::DictionaryBucketCount(n));
        if (n > 0) {
            // Taken under the same condition as in Write; otherwise every expected id after it
            // would be off by one.
            pairsId = next++;
            in.Ref(pairsId);
        }
        return n;
    };
    int32_t questPairsId = 0, skinPairsId = 0;
    const size_t quests = dictionary(questId, l.questDict, questPairsId);
    const size_t skins = dictionary(skinDictId, l.skinDict, skinPairsId);
    in.Header(RecordType::SystemClassWithMembersAndTypes, listId);
    in.Block(l.list);
    const int32_t itemsId = next++;
    in.Ref(itemsId);
    const size_t rows = in.Count(limits.maxArrayLength, 10);
    in.Expect32(static_cast<int32_t>(rows));
    in.Header(RecordType::SystemClassWithMembersAndTypes, comparerId);
    in.Block(l.comparer);
    // From here on the counts control loops and an allocation, so they must come from a stream
    // that has matched so far.
    if (!in.ok()) return std::nullopt;

    // Within the generic reader's limits, or it would refuse what this one took.
    // (24 records and 96 values, and these per entry, with a margin.)
    const size_t records = 64 + 2 * quests + 4 * skins + 3 * rows;
    // Ten quests, five skins and three rows give 64 + 20 + 20 + 9 = 113 records and 128 + 30 + 20
    // + 15 = 193 values.
    const size_t values = 128 + 3 * quests + 4 * skins + 5 * rows;
    if (records > limits.maxRecords || values > limits.maxTotalValues) return std::nullopt;

    auto arrayHeader = [&](int32_t id, size_t length, const Bytes& element) {
        in.Header(RecordType::BinaryArray, id);
        in.Block(l.arrayShape);
        in.Expect32(static_cast<int32_t>(length));
        return in.Block(element);
    };
    if (quests > 0 && arrayHeader(questPairsId, quests, l.questArray)) {
        int32_t first = 0;
        std::string_view key;
        // Testing ok() in each round ends the loop at the first mismatch, rather than running
        // through the rest of the count.
        for (size_t i = 0; i < quests && in.ok(); ++i) {
            in.ClassRecord(RecordType::SystemClassWithMembersAndTypes, next++, first, l.questPair);
            in.ObjectString(next++, key, limits.maxStringBytes);
            const int32_t value = in.Raw<int32_t>();
            // The first of a repeated key stays, as with the generic reader.
            if (in.ok())
                d.questData.emplace_hint(d.questData.end(), std::piecewise_construct,
                                         std::forward_as_tuple(key), std::forward_as_tuple(value));
        }
    }
    // Where each pair's skin lands; null for a repeated key, whose record is read and dropped.
    std::vector<SkinSaveData*> skinTargets(skins, nullptr);
    // The same arithmetic as in Write: the first pair takes next, its key next + 1 and its skin
    // next + 2.
    const int32_t firstSkinId = next + 2;
    if (skins > 0 && arrayHeader(skinPairsId, skins, l.skinArray)) {
        int32_t first = 0;
        std::string_view key;
        for (size_t i = 0; i < skins && in.ok(); ++i) {
            in.ClassRecord(RecordType::SystemClassWithMembersAndTypes, next++, first, l.skinPair);
            in.ObjectString(next++, key, limits.maxStringBytes);
            in.Ref(next++);
            // Stops before the insertion, since after a failed read `key` may still hold the text
            // of the previous round.
            if (!in.ok()) break;
            auto skin = std::make_shared<SkinSaveData>();
            // emplace_hint returns a position but not whether it inserted, so the size before and
            // after has to tell. The hint is the end because Write emits the entries in the
            // container's own order.
            const size_t before = d.skinData.size();
            d.skinData.emplace_hint(d.skinData.end(), std::piecewise_construct,
                                    std::forward_as_tuple(key), std::forward_as_tuple(skin));
            // The raw pointer stays valid because the container shares ownership of the skin. For
            // a repeated key the new skin dies with this round, so its target stays null.
            if (d.skinData.size() > before) skinTargets[i] = skin.get();
        }
    }
    arrayHeader(itemsId, rows, l.itemArray);
    const int32_t firstRowId = next;
    for (size_t i = 0; i < rows && in.ok(); ++i) in.Ref(next++);

    int32_t first = 0, id = firstSkinId;
    // Entry i here belongs to pair i above, so skinTargets leads each record to its skin.
    for (size_t i = 0; i < skins && in.ok(); ++i, id += 3) {
        in.ClassRecord(RecordType::ClassWithMembersAndTypes, id, first, l.skin);
        // Read even when there is no target, to keep the cursor in step with the records.
        const int32_t unlocked = in.Raw<int32_t>();
        if (skinTargets[i]) skinTargets[i]->unlocked = unlocked;
    }
    first = 0;
    id = firstRowId;
    // Count has already limited rows by the bytes that were left, so this reserve stays in
    // proportion to the input.
    if (in.ok()) d.darorevizavHighScores.reserve(rows);
    for (size_t i = 0; i < rows && in.ok(); ++i) {
        auto row = std::make_shared<HighScore>();
        in.ClassRecord(RecordType::ClassWithMembersAndTypes, id++, first, l.score);
        row->caretLoc = in.Raw<int32_t>();
        // Initials take their ids from next, which stands just after the last row id, while `id`
        // runs through the rows themselves.
        in.ObjectString(next++, row->initials, limits.maxStringBytes);
        row->score = in.Raw<int32_t>();
        row->wave = in.Raw<int32_t>();
        d.darorevizavHighScores.push_back(std::move(row));
    }
    // Bytes after the end record are left over from a longer save: ignored, as ever.
    in.Expect8(Byte(RecordType::MessageEnd));
    // The deciding check: a mismatch anywhere above ends here and discards what was filled in.
    if (!in.ok()) return std::nullopt;
    return d;
}

// Compares what is held in memory, not what would be written: a null skin or row counts as an
// entry here although Write leaves it out. A save with such an entry therefore differs from the
// copy read back.
bool SameValues(const SaveData& a, const SaveData& b) {
    auto same = [](const auto& x, const auto& y) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, float>) {
            // Floats are compared by their bits: a NaN equals the same NaN, and 0.0 differs from
            // -0.0, which == would judge the other way round in both cases.
            return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y);
        } else if constexpr (std::is_same_v<T, SkinDict>) {
            if (x.size() != y.size()) return false;
            // Walks both containers in step. The sizes are equal, so j cannot run past its end.
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
                // The negations turn the pointers into truth values: both must be null or both
                // set. The next line can then follow the second pointer after testing only the
                // first.
                if (i->first != j->first || !i->second != !j->second) return false;
                if (i->second && i->second->unlocked != j->second->unlocked) return false;
            }
            return true;
        } else if constexpr (std::is_same_v<T, HighScores>) {
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i) {
                const HighScore *r = x[i].get(), *s = y[i].get();
                if (!r != !s) return false;
                if (r && (r->caretLoc != s->caretLoc || r->initials != s->initials ||
                          r->score != s->score || r->wave != s->wave))
                    return false;
            }
            return true;
        } else {
            // Strings, integers, booleans and the quest dictionary compare by their own ==.
            return x == y;
        }
    };
// Expands to one test for each member in the list, so a member added there is compared without a
// change here.
#define VELKOR_SAME_MEMBER(kind, name, optional, mapping) \
    if (!same(a.name, b.name)) return false;
    VELKOR_SAVE_DATA_MEMBERS(VELKOR_SAME_MEMBER)
#undef VELKOR_SAME_MEMBER
    return true;
}

}  // namespace velkor::savecodec
