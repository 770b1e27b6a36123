/*
 * Writes object graphs with the writer, reads the bytes back and checks that values, shared
 * objects, null runs and cycles survive. A helper joins the two halves and returns the document
 * that the tests then inspect. A last test covers the writer alone, when it refuses bad text.
 */
#include <gtest/gtest.h>

#include "engine/serial/NrbfCollections.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "tests/engine/serial/SaveShape.h"

namespace {

using namespace engine::nrbf;
using velkor::test::kTestLibrary;
using velkor::test::MakeSaveShape;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. On failure it
// returns an empty Document, so callers test Root() for null first. The written bytes die with
// this call, so the document must not depend on them.
Document WriteAndRead(const ClassValue& root) {
    WriteResult written = Write(root, kTestLibrary);
    EXPECT_TRUE(written.ok()) << written.error;
    ReadResult read = Read(std::span<const uint8_t>(written.bytes));
    EXPECT_TRUE(read) << read.error.message << " at " << read.error.offset;
    return read ? std::move(*read.document) : Document{};
}

TEST(NrbfRoundTrip, SaveShapeReadsBackEqual) {
    auto shape = MakeSaveShape();
    Document doc = WriteAndRead(*shape.root);
    const Record* root = doc.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->TypeName(), "SaveData");
    EXPECT_EQ(root->classInfo->library, kTestLibrary);

    velkor::test::ExpectSaveShape(root);
    // Typed reads refuse a member of another type rather than reinterpret it.
    EXPECT_EQ(root->GetInt32("highScore"), std::nullopt);
    EXPECT_EQ(root->GetInt32("noSuchMember"), std::nullopt);
    // Repeated classes share one metadata record.
    auto scores = ListItems(root->GetRecord("darorevizavHighScores"));
    ASSERT_TRUE(scores && scores->size() == 2);
    // Compares the pointers, not the contents: both items must refer to the same class
    // description.
    EXPECT_EQ(AsRecord(*(*scores)[0])->classInfo, AsRecord(*(*scores)[1])->classInfo);
}

TEST(NrbfRoundTrip, ListKeepsNullRunsAndCycles) {
    ClassValue root("Node");
    // Not owning: the root lives on the stack, and an owning cycle would never be freed.
    ClassPtr back(&root, [](ClassValue*) {});
    std::vector<ClassPtr> items(300);  // a run too long for the short null record
    // Slots 2 to 298 stay null, a run of 297, while a one-byte count ends at 255.
    items[1] = back;
    items[299] = velkor::test::HighScoreValue(0, "Z", 5, 0);
    root.ClassList("items", "Node", items).Object("self", "Node", back);
    Document doc = WriteAndRead(root);
    ASSERT_NE(doc.Root(), nullptr);
    auto list = ListItems(doc.Root()->GetRecord("items"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 300u);
    EXPECT_TRUE(IsNull(*(*list)[0]));
    // The item must be the root record itself and not a copy, or the cycle has been lost.
    EXPECT_EQ(AsRecord(*(*list)[1]), doc.Root());
    for (size_t i = 2; i < 299; ++i) EXPECT_TRUE(IsNull(*(*list)[i])) << i;
    ASSERT_NE(AsRecord(*(*list)[299]), nullptr);
    EXPECT_EQ(AsRecord(*(*list)[299])->GetInt32("score"), 5);
    EXPECT_EQ(doc.Root()->GetRecord("self"), doc.Root());
}

TEST(NrbfWriter, RefusesInvalidUtf8) {
    ClassValue root("SaveData");
    root.String("deviceId", std::string("\xC0\xAF", 2));
    WriteResult written = Write(root, kTestLibrary);
    EXPECT_FALSE(written.ok());
    // A refused write must hand back no partial output.
    EXPECT_TRUE(written.bytes.empty());
}

}  // namespace
