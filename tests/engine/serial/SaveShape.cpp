/*
 * Checks a graph that has been read back against the fixed values of the test save: first the
 * plain members, then the dictionaries, then the lists. The expected values repeat those that
 * MakeSaveShape puts in, so the two must be changed together. Members are found by name, so their
 * order is free, while skins and scores are checked by position.
 */
#include "tests/engine/serial/SaveShape.h"

#include <gtest/gtest.h>

#include "engine/serial/NrbfCollections.h"

namespace velkor::test {

using namespace engine::nrbf;

void ExpectSaveShape(const Record* root) {
    // A failed ASSERT leaves this function but not the test that called it, which carries on.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->TypeName(), "SaveData");
    ASSERT_NE(root->GetString("deviceId"), nullptr);
    EXPECT_EQ(*root->GetString("deviceId"), "dev-42");
    // 1234.5 and -0.25 have exact binary forms, so comparing floats for equality is sound here.
    EXPECT_EQ(root->GetSingle("totalTimePlayed"), 1234.5f);
    EXPECT_EQ(root->GetInt32("currentMoney"), -7);
    // This is 2^53 + 1, which a double cannot hold; a detour through one would change the last
    // digit.
    EXPECT_EQ(root->GetInt64("newLifetimeScore"), 9007199254740993LL);
    EXPECT_EQ(root->GetBool("tripleJumpActive"), true);
    EXPECT_EQ(root->GetBool("cheatTutorialShown"), false);
    EXPECT_EQ(root->GetSingle("highScore"), -0.25f);
    ASSERT_NE(root->GetString("eventOnLastLaunch"), nullptr);
    EXPECT_EQ(*root->GetString("eventOnLastLaunch"), "Зимний праздник");
    // A null member must still be present, which is different from a name that was not stored.
    ASSERT_TRUE(root->Has("nothing"));
    EXPECT_TRUE(IsNull(*root->Find("nothing")));
    EXPECT_TRUE(IsNull(*root->Find("nullQuests")));

    auto quests = StringInt32Entries(root->GetRecord("questData"));
    ASSERT_TRUE(quests);
    EXPECT_EQ(*quests, (Int32Map{{"kill_10", 3}, {"бег", -1}, {"", 0}}));
    auto noQuests = StringInt32Entries(root->GetRecord("emptyQuests"));
    // An empty dictionary gives a result with no entries, unlike the null `nullQuests` above.
    ASSERT_TRUE(noQuests);
    EXPECT_TRUE(noQuests->empty());

    auto skins = DictionaryEntries(root->GetRecord("skinData"));
    ASSERT_TRUE(skins);
    ASSERT_EQ(skins->size(), 4u);
    // Entries must keep this order, and a key whose value is null still counts as one.
    const char* keys[] = {"hero_red", "dog_blue", "hero_alias", "missing"};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(AsString(*(*skins)[i].key), nullptr);
        EXPECT_EQ(*AsString(*(*skins)[i].key), keys[i]);
    }
    const Record* red = AsRecord(*(*skins)[0].value);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->TypeName(), "SkinSaveData");
    EXPECT_EQ(red->GetInt32("unlocked"), 1);
    EXPECT_EQ(AsRecord(*(*skins)[1].value)->GetInt32("unlocked"), 0);
    // One shared object stays one record.
    EXPECT_EQ(AsRecord(*(*skins)[2].value), red);
    EXPECT_TRUE(IsNull(*(*skins)[3].value));
    auto noSkins = DictionaryEntries(root->GetRecord("emptySkins"));
    ASSERT_TRUE(noSkins);
    EXPECT_TRUE(noSkins->empty());

    auto scores = ListItems(root->GetRecord("darorevizavHighScores"));
    ASSERT_TRUE(scores);
    ASSERT_EQ(scores->size(), 2u);
    const Record* first = AsRecord(*(*scores)[0]);
    const Record* second = AsRecord(*(*scores)[1]);
    // Both pointers are used without further checks below, so a null must stop here.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetInt32("caretLoc"), -1);
    EXPECT_EQ(*first->GetString("initials"), "ABC");
    EXPECT_EQ(first->GetInt32("score"), 1500);
    EXPECT_EQ(first->GetInt32("wave"), 3);
    EXPECT_EQ(second->GetInt32("caretLoc"), 2);
    EXPECT_EQ(*second->GetString("initials"), "ЖУК");
    EXPECT_EQ(second->GetInt32("score"), 90);
    EXPECT_EQ(second->GetInt32("wave"), 1);
    auto noScores = ListItems(root->GetRecord("emptyScores"));
    ASSERT_TRUE(noScores);
    EXPECT_TRUE(noScores->empty());
}

}  // namespace velkor::test
