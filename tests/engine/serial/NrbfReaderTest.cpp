/*
 * Feeds the NRBF reader stored fixture files and streams put together by hand, then checks either
 * the decoded graph or the exact error code. A small byte builder appends one record after
 * another, and its buffer goes to the reader through one helper that can also carry limits.
 * Malformed streams sit in a table that a single test walks; the limits and the rarer record forms
 * have tests of their own. Many cases hold one fault that could be met under two codes, so they
 * also pin which check the reader makes first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/serial/NrbfCollections.h"
#include "engine/serial/NrbfReader.h"
#include "tests/engine/serial/SaveShape.h"

namespace {

using namespace engine::nrbf;

// A file that cannot be opened gives an empty vector, not an error, so the tests assert that the
// result is not empty before they use it.
std::vector<uint8_t> Fixture(const char* name) {
    std::ifstream in(std::string(VELKOR_SERIAL_FIXTURES "/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Hand-made streams, one record at a time.
struct Bytes {
    std::vector<uint8_t> b;
    // Each builder method ends by returning *this, so a stream reads as one chain in the order its
    // bytes are laid down.
    Bytes& u8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& rec(RecordType t) { return u8(static_cast<uint8_t>(t)); }
    // Writes the low byte first: 1 becomes 01 00 00 00. The cast to unsigned comes before the
    // shift so that a negative value gives its plain bit pattern, -1 becoming FF FF FF FF.
    Bytes& i32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // Adds the bytes with no length in front, for single characters and for strings whose stated
    // length is meant to be wrong.
    Bytes& raw(std::string_view s) {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // The length counts bytes, not characters, and is stored seven bits to a byte with the high
    // bit meaning that more follows. One byte therefore serves up to 127; a longer string would
    // have its prefix misread.
    Bytes& str(std::string_view s) {
        u8(static_cast<uint8_t>(s.size()));  // short strings only
        return raw(s);
    }
    // After the root id come the header id, -1, and the version as major 1 and minor 0.
    Bytes& header(int32_t root = 1) {
        return rec(RecordType::SerializedStreamHeader).i32(root).i32(-1).i32(1).i32(0);
    }
    Bytes& string(int32_t id, std::string_view s) {
        return rec(RecordType::BinaryObjectString).i32(id).str(s);
    }
    Bytes& end() { return rec(RecordType::MessageEnd); }
    // Writes the id and length alone. The caller must add the elements as the next records, which
    // lets a test nest arrays or fill them with null runs.
    Bytes& objectArray(int32_t id, int32_t length) {
        return rec(RecordType::ArraySingleObject).i32(id).i32(length);
    }
};

ReadResult ReadBytes(const Bytes& bytes, const ReadLimits& limits = {}) {
    return Read(std::span<const uint8_t>(bytes.b), limits);
}

TEST(NrbfReader, ReadsTheStoredPeerStreamAndIgnoresATail) {
    auto bytes = Fixture("mono_save_shape.bin");
    ASSERT_FALSE(bytes.empty());
    // A shorter save written over a longer one leaves the old end behind.
    bytes.insert(bytes.end(), {0x05, 0xFF, 0x13, 0x00, 0x42});
    // Reading has to stop at the end record: the five bytes after it may neither be parsed nor
    // turn the result into an error.
    auto read = Read(std::span<const uint8_t>(bytes));
    ASSERT_TRUE(read) << read.error.message;
    velkor::test::ExpectSaveShape(read.document->Root());
}

TEST(NrbfReader, EveryCutOfAStreamFailsCleanly) {
    const auto bytes = Fixture("our_save_shape.bin");
    // With an empty fixture the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(bytes.empty());
    // Tries every proper prefix, from no bytes up to all but the last. The fixture must end
    // exactly at its end record, since one spare byte after it would make the longest cut a
    // complete stream. Truncated is the required answer even where a missing root or an open
    // reference could be reported instead.
    for (size_t n = 0; n < bytes.size(); ++n) {
        auto read = Read(std::span<const uint8_t>(bytes.data(), n));
        ASSERT_FALSE(read) << "cut at " << n;
        ASSERT_EQ(read.error.code, ReadErrorCode::Truncated) << "cut at " << n;
    }
}

TEST(NrbfReader, CorruptedBytesNeverCrash) {
    const auto bytes = Fixture("mono_save_shape.bin");
    ASSERT_FALSE(bytes.empty());
    size_t failures = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto copy = bytes;
        // Inverts all eight bits of one byte in a fresh copy, so each pass has a single damaged
        // byte. Some flips just change a stored value and still read well, which is why success is
        // accepted; a failure must carry both a code and a message.
        copy[i] ^= 0xFF;
        auto read = Read(std::span<const uint8_t>(copy));
        if (!read) {
            ++failures;
            EXPECT_NE(read.error.code, ReadErrorCode::None);
            EXPECT_FALSE(read.error.message.empty());
        }
    }
    // Guards against a loop in which no flip was noticed, when the checks above would not have run
    // at all.
    EXPECT_GT(failures, 0u);
}

struct BadStream {
    const char* name;
    Bytes bytes;
    ReadErrorCode expected;
};

// Builds a stream up to the point where the value of the one Int32 member `m` is due; the caller
// adds that value and the end record. Library 2 is the one declared, so any other `library` makes
// the class name an unknown one.
Bytes ClassHeader(int32_t id, std::string_view name, int32_t library) {
    Bytes b;
    b.header(id).rec(RecordType::BinaryLibrary).i32(2).str("Game");
    b.rec(RecordType::ClassWithMembersAndTypes).i32(id).str(name).i32(1).str("m");
    b.u8(static_cast<uint8_t>(BinaryType::Primitive))
        .u8(static_cast<uint8_t>(PrimitiveType::Int32));
    return b.i32(library);
}

std::vector<BadStream> BadStreams() {
    std::vector<BadStream> cases;
    // Takes the stream by value because the chains below end in a reference to a temporary, which
    // is gone once the statement ends.
    auto add = [&](const char* name, Bytes b, ReadErrorCode code) {
        cases.push_back({name, std::move(b), code});
    };
    add("empty", Bytes{}, ReadErrorCode::Truncated);
    add("no header", Bytes{}.end(), ReadErrorCode::BadHeader);
    // The four numbers are root 1, header id -1, major version 2 and minor version 0; the major
    // version is the fault.
    add("unknown version",
        Bytes{}.rec(RecordType::SerializedStreamHeader).i32(1).i32(-1).i32(2).i32(0).end(),
        ReadErrorCode::BadHeader);
    // The string object is whole, but the input stops where the next record type should be.
    add("no message end", Bytes{}.header().string(1, "a"), ReadErrorCode::Truncated);
    add("unknown record", Bytes{}.header().u8(0x30).end(), ReadErrorCode::UnknownRecord);
    // MethodCall is a record type the reader knows but does not accept, so its code differs from
    // that of the unknown number above.
    add("remoting record", Bytes{}.header().rec(RecordType::MethodCall).end(),
        ReadErrorCode::UnexpectedRecord);
    add("second header", Bytes{}.header().string(1, "a").header().end(),
        ReadErrorCode::UnexpectedRecord);
    add("duplicate id", Bytes{}.header().string(1, "a").string(1, "b").end(),
        ReadErrorCode::DuplicateId);
    // Library ids must be unique as well, and a different name does not excuse the repeat.
    add("duplicate library",
        Bytes{}
            .header()
            .rec(RecordType::BinaryLibrary)
            .i32(2)
            .str("A")
            .rec(RecordType::BinaryLibrary)
            .i32(2)
            .str("B")
            .end(),
        ReadErrorCode::DuplicateId);
    // The header names object 9 as root while the stream defines just object 1. An object may
    // still follow, so this can be settled only at the end record.
    add("missing root", Bytes{}.header(9).string(1, "a").end(), ReadErrorCode::NoRoot);
    // A reference may point forward to an object not yet read, so a missing target is likewise a
    // fault only once the stream has ended.
    add("dangling reference",
        Bytes{}.header().objectArray(1, 1).rec(RecordType::MemberReference).i32(5).end(),
        ReadErrorCode::UnresolvedReference);
    // The class names library 7 while the stream declares 2; the trailing 5 is the value of `m`.
    add("unknown library", ClassHeader(1, "C", 7).i32(5).end(), ReadErrorCode::UnknownLibrary);
    // Object 1 asks to reuse the class layout of object 4, which has not appeared.
    add("unknown metadata", Bytes{}.header().rec(RecordType::ClassWithId).i32(1).i32(4).end(),
        ReadErrorCode::UnknownMetadata);
    add("overlong UTF-8", Bytes{}.header().string(1, "\xC0\xAF").end(), ReadErrorCode::BadUtf8);
    // These three bytes would decode to U+D800, a surrogate, which UTF-8 may not encode.
    add("UTF-8 surrogate", Bytes{}.header().string(1, "\xED\xA0\x80").end(),
        ReadErrorCode::BadUtf8);
    // The length prefix is right at four bytes, but the last character lacks its third byte. The
    // fault lies in the text, so the code is not Truncated.
    add("cut UTF-8", Bytes{}.header().string(1, "ab\xE2\x82").end(), ReadErrorCode::BadUtf8);
    add("beyond U+10FFFF", Bytes{}.header().string(1, "\xF4\x90\x80\x80").end(),
        ReadErrorCode::BadUtf8);
    // A 32-bit length needs at most five bytes of seven bits. Here the fifth still has its high
    // bit set, so the prefix is refused.
    add("six-byte length",
        Bytes{}
            .header()
            .rec(RecordType::BinaryObjectString)
            .i32(1)
            .u8(0x80)
            .u8(0x80)
            .u8(0x80)
            .u8(0x80)
            .u8(0x80)
            .u8(0x01)
            .end(),
        ReadErrorCode::BadValue);
    // Five bytes are allowed, but these give 28 one bits and then 15 << 28, which is 4294967295
    // and too large for a signed 32-bit length.
    add("length past 2^31",
        Bytes{}
            .header()
            .rec(RecordType::BinaryObjectString)
            .i32(1)
            .u8(0xFF)
            .u8(0xFF)
            .u8(0xFF)
            .u8(0xFF)
            .u8(0x0F)
            .end(),
        ReadErrorCode::BadValue);
    // The prefix promises 50 bytes and two are left.
    add("string longer than the stream",
        Bytes{}.header().rec(RecordType::BinaryObjectString).i32(1).u8(50).raw("ab"),
        ReadErrorCode::Truncated);
    add("negative array length", Bytes{}.header().objectArray(1, -1).end(),
        ReadErrorCode::BadValue);
    // Asks for 1073741824 elements with none behind them. The length must be judged before the
    // elements are looked for, or another code would come out.
    add("array length over limit", Bytes{}.header().objectArray(1, 1 << 30).end(),
        ReadErrorCode::LimitExceeded);
    // 60000 Int64 values need 480000 bytes, and the two zeros supply eight. The count itself is
    // within the default limits, so the shortage of bytes has to be what is reported.
    add("primitive array longer than the stream",
        Bytes{}
            .header()
            .rec(RecordType::ArraySinglePrimitive)
            .i32(1)
            .i32(60000)
            .u8(static_cast<uint8_t>(PrimitiveType::Int64))
            .i32(0)
            .i32(0)
            .end(),
        ReadErrorCode::Truncated);
    add("bad primitive type",
        Bytes{}.header().rec(RecordType::ArraySinglePrimitive).i32(1).i32(1).u8(18).end(),
        ReadErrorCode::BadValue);
    // The single null fills one of three slots, and the run of three then overshoots the remaining
    // two by one.
    add("null run past the array",
        Bytes{}
            .header()
            .objectArray(1, 3)
            .rec(RecordType::ObjectNull)
            .rec(RecordType::ObjectNullMultiple256)
            .u8(3)
            .end(),
        ReadErrorCode::BadValue);
    // The count, 1048576, is refused before any member name is read; none follows.
    add("member count over limit",
        Bytes{}.header().rec(RecordType::SystemClassWithMembers).i32(1).str("C").i32(1 << 20).end(),
        ReadErrorCode::LimitExceeded);
    add("bad member type",
        Bytes{}
            .header()
            .rec(RecordType::SystemClassWithMembersAndTypes)
            .i32(1)
            .str("C")
            .i32(1)
            .str("m")
            .u8(9)
            .end(),
        ReadErrorCode::BadValue);
    // A null is a value and needs an open class or array to go into.
    add("value record at top level", Bytes{}.header().rec(RecordType::ObjectNull).end(),
        ReadErrorCode::UnexpectedRecord);
    // The member has no type, so its value is read as a record. Runs may fill array slots but not
    // class members.
    add("null run in a class",
        Bytes{}
            .header()
            .rec(RecordType::SystemClassWithMembers)
            .i32(1)
            .str("C")
            .i32(1)
            .str("m")
            .rec(RecordType::ObjectNullMultiple256)
            .u8(2)
            .end(),
        ReadErrorCode::UnexpectedRecord);
    return cases;
}

TEST(NrbfReader, MalformedStreamsReportTheirFault) {
    for (const auto& c : BadStreams()) {
        auto read = ReadBytes(c.bytes);
        // These checks do not stop the test, so one wrong row leaves the others to run, and the
        // name tells which it was.
        EXPECT_FALSE(read) << c.name;
        EXPECT_EQ(read.error.code, c.expected)
            << c.name << ": got " << ToString(read.error.code) << " (" << read.error.message << ")";
    }
}

TEST(NrbfReader, LimitsHold) {
    ReadLimits limits;
    // The limit is inclusive and counts bytes: five are refused and four accepted.
    limits.maxStringBytes = 4;
    EXPECT_EQ(ReadBytes(Bytes{}.header().string(1, "abcde").end(), limits).error.code,
              ReadErrorCode::LimitExceeded);
    EXPECT_TRUE(ReadBytes(Bytes{}.header().string(1, "abcd").end(), limits));

    // Arrays nested inline one inside the next: refused past the depth limit, never recursed.
    auto nested = [](int depth) {
        // Each array has one slot, filled by the next array, and the innermost holds a null: depth
        // 2 gives array 1, array 2, null, end.
        Bytes b;
        b.header();
        for (int i = 1; i <= depth; ++i) b.objectArray(i, 1);
        b.rec(RecordType::ObjectNull);
        // end() returns a reference to the local `b`, but the lambda's deduced return type is a
        // plain Bytes, so a copy leaves the function.
        return b.end();
    };
    // Starting again from the defaults keeps the string limit set above out of these cases.
    limits = {};
    limits.maxDepth = 50;
    EXPECT_TRUE(ReadBytes(nested(50), limits));
    EXPECT_EQ(ReadBytes(nested(51), limits).error.code, ReadErrorCode::LimitExceeded);
    EXPECT_EQ(ReadBytes(nested(100000)).error.code, ReadErrorCode::LimitExceeded);

    limits = {};
    limits.maxRecords = 10;
    Bytes many;
    many.header();
    // Ten strings with the header and the end record make twelve records, against a limit of ten.
    for (int i = 1; i <= 10; ++i) many.string(i, "x");
    EXPECT_EQ(ReadBytes(many.end(), limits).error.code, ReadErrorCode::LimitExceeded);

    // A null run may fill a long array from a few bytes; the value budget still bounds it.
    limits = {};
    limits.maxTotalValues = 1000;
    // The whole stream is 32 bytes long yet asks for 1001 values, one over the budget.
    auto nulls =
        Bytes{}.header().objectArray(1, 1001).rec(RecordType::ObjectNullMultiple).i32(1001).end();
    EXPECT_EQ(ReadBytes(nulls, limits).error.code, ReadErrorCode::LimitExceeded);
}

// Record forms our writer never makes but other writers do.
TEST(NrbfReader, ReadsUntypedClassesInlineRecordsAndOtherArrays) {
    // One object, Outer, has four members, and the records after it fill `n`, `c`, `inner` and
    // `grid` in that order. The values carry no names, so moving a block below would give it to
    // another member.
    Bytes b;
    b.header().rec(RecordType::BinaryLibrary).i32(2).str("Game");
    // Members without types: every value is a record, a nested class inline.
    b.rec(RecordType::ClassWithMembers)
        .i32(1)
        .str("Outer")
        .i32(4)
        .str("n")
        .str("c")
        .str("inner")
        .str("grid")
        .i32(2);
    // The bytes FE FF, low byte first, are 0xFFFE, which is -2 as an Int16.
    b.rec(RecordType::MemberPrimitiveTyped)
        .u8(static_cast<uint8_t>(PrimitiveType::Int16))
        .u8(0xFE)
        .u8(0xFF);
    // A Char is stored as its bare UTF-8 bytes, two for this letter, hence raw() and not str().
    b.rec(RecordType::MemberPrimitiveTyped).u8(static_cast<uint8_t>(PrimitiveType::Char)).raw("Ж");
    // A library record may come just before the record that needs it.
    b.rec(RecordType::BinaryLibrary).i32(3).str("Other");
    // The class record itself stands as the value of `inner`, under a negative id that the reader
    // must accept. Its library id, 3, comes after the member types.
    b.rec(RecordType::ClassWithMembersAndTypes).i32(-5).str("Inner").i32(1).str("d");
    b.u8(static_cast<uint8_t>(BinaryType::Primitive))
        .u8(static_cast<uint8_t>(PrimitiveType::Decimal))
        .i32(3);
    // The type was given in the class record, so the value has no record byte of its own. A
    // Decimal is stored as text with a length, and the trailing zero must survive.
    b.str("12.50");
    // A 2x2 rectangular array of Int32.
    b.rec(RecordType::BinaryArray)
        .i32(6)
        .u8(static_cast<uint8_t>(BinaryArrayType::Rectangular))
        .i32(2)
        .i32(2)
        .i32(2);
    // The rank, 2, and the two lengths, 2 and 2, come before the element type; then 2 x 2 = 4 bare
    // values follow.
    b.u8(static_cast<uint8_t>(BinaryType::Primitive))
        .u8(static_cast<uint8_t>(PrimitiveType::Int32));
    b.i32(1).i32(2).i32(3).i32(4);
    b.end();

    auto read = ReadBytes(b);
    ASSERT_TRUE(read) << read.error.message;
    const Record* root = read.document->Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->TypeName(), "Outer");
    EXPECT_EQ(root->Get<int16_t>("n"), int16_t{-2});
    EXPECT_EQ(root->Get<char32_t>("c"), U'Ж');
    const Record* inner = root->GetRecord("inner");
    ASSERT_NE(inner, nullptr);
    // Outer belongs to "Game". Finding "Other" here shows that the library record between two
    // values was taken in without using up a member.
    EXPECT_EQ(inner->classInfo->library, "Other");
    EXPECT_EQ(inner->Get<Decimal>("d"), Decimal{"12.50"});
    const Record* grid = root->GetRecord("grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->lengths, (std::vector<int32_t>{2, 2}));
    ASSERT_EQ(grid->values.size(), 4u);
    // Elements lie flat, row after row, so row 1, column 1 is at 1 * 2 + 1 = 3.
    EXPECT_EQ(As<int32_t>(grid->values[3]), 4);
}

// The stream itself is sound, so reading succeeds and the helpers have to notice the wrong shape.
// They answer with an empty result, also for a null record, so a failed lookup can be passed
// straight to them.
TEST(NrbfCollections, RefuseRecordsOfAnotherShape) {
    Bytes b;
    b.header().rec(RecordType::SystemClassWithMembers).i32(1).str("NotADictionary").i32(1).str("x");
    b.rec(RecordType::ObjectNull).end();
    auto read = ReadBytes(b);
    ASSERT_TRUE(read) << read.error.message;
    EXPECT_FALSE(DictionaryEntries(read.document->Root()));
    EXPECT_FALSE(ListItems(read.document->Root()));
    EXPECT_FALSE(DictionaryEntries(nullptr));
}

}  // namespace
