/*
 * Follows the skin catalogue and the manager from launch to a worn skin: ids and lists, ownership
 * records, the order in which the readiness flags take effect, and the seasonal grant. A test
 * either calls Launch(), which raises the flags together, or calls Make() and raises them one by
 * one to look at the states in between. Ids set in that gap, after the lists exist and before
 * skinsSetUp, are kept if they fit their kind; otherwise the default is worn. Saves and
 * achievement checks are observed through members of the fixture.
 */
#include <gtest/gtest.h>

#include "game/progression/SkinTable.h"
#include "tests/game/progression/SkinFixture.h"

namespace velkor::test {
namespace {

std::vector<int> Ids(const std::vector<SkinPtr>& list) {
    std::vector<int> ids;
    for (const SkinPtr& s : list) ids.push_back(s->id);
    return ids;
}
std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

TEST_F(SkinTest, WithoutASaveEverySkinIsOwnedAndTheDefaultsAreWorn) {
    Launch();
    ASSERT_EQ(defs->skins.size(), 45u);
    EXPECT_EQ(Ids(manager->playerSkins), Range(1001, 1024));
    EXPECT_EQ(Ids(manager->dogSkins), Range(2001, 2021));
    EXPECT_EQ(manager->unlockedSkins.size(), 45u);
    EXPECT_EQ(manager->unlockedSkinCount(), 45);
    // Sheets by the kind's running number, names and kinds as the store shows them.
    struct Row {
        int id;
        const char* sheet;
        const char* name;
        int typeOfDog;
    };
    for (const Row& r : {Row{1001, "player_spritesheet_01", "Zudiz", 4},
                         Row{1011, "player_spritesheet_11", "Ghostcatcher", 4},
                         Row{1024, "player_spritesheet_24", "Zudiz Voorhees", 4},
                         Row{2001, "dog_spritesheet_01", "Viruv", 0},
                         Row{2009, "dog_spritesheet_09", "Anti-Banana Disguise", 0},
                         Row{2020, "dog_spritesheet_20", "Shark Viruv", 0},
                         Row{2021, "dog_spritesheet_21", "Mr. Schnitzel", 5}}) {
        SCOPED_TRACE(r.id);
        // The catalogue holds the 24 player skins first, then the dogs: 1011 is at index 10, 2001
        // at 24 and 2021 at 44.
        const SkinPtr& s = defs->skins[static_cast<std::size_t>(
            r.id < 2000 ? r.id - 1001 : 24 + r.id - 2001)];
        EXPECT_EQ(s->id, r.id);
        EXPECT_EQ(s->spritesheet, r.sheet);
        EXPECT_EQ(s->storeName, r.name);
        EXPECT_EQ(s->typeOfDog, r.typeOfDog);
        EXPECT_EQ(s->playerOrDog, r.id < 2000 ? 0 : 1);
    }
    int cats = 0;
    for (const SkinPtr& s : defs->skins) {
        ASSERT_TRUE(state->skinData.count(SkinKey(s->id)));
        EXPECT_EQ(state->skinData[SkinKey(s->id)]->unlocked, 1);
        EXPECT_EQ(state->skinData[SkinKey(s->id)], s->saveData) << "a new key holds the skin's own";
        if (s->typeOfDog == 5) ++cats;
        EXPECT_TRUE(s->typeOfDog == 0 || s->typeOfDog == 4 || s->typeOfDog == 5);
    }
    EXPECT_EQ(cats, 1);
    EXPECT_EQ(manager->GetCurrentPlayerSkinId(), 1001);
    EXPECT_EQ(manager->GetLastUsedPlayerSkinId(), 1001);
    EXPECT_EQ(manager->GetCurrentDogSkinId(), 2001);
    EXPECT_EQ(manager->GetLastUsedDogSkinId(), 2001);
    EXPECT_EQ(manager->currentDogType(), 0);
    // Creating the default records and wearing the default skins must not cause a save.
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(SkinService::current.get(), manager);
}

TEST_F(SkinTest, StoredRecordsAreKeptOwnedAndMissingOnesAdded) {
    Make();
    auto stored = std::make_shared<SkinSaveData>();
    // Starts locked, so the value 1 found later shows that creating the skins unlocks a stored
    // record in place.
    stored->unlocked = 0;
    state->skinData["skin1005"] = stored;
    state->skinData["skin2003"] = nullptr;  // a hole a hostile save could leave
    state->skinData["skin9999"] = std::make_shared<SkinSaveData>();
    state->skinDataLoaded = state->skinsSetUp = true;
    tick(3);
    ASSERT_TRUE(defs->skinsCreated);
    EXPECT_EQ(state->skinData.size(), 46u) << "45 skins and the unknown key left as it was";
    EXPECT_EQ(state->skinData["skin1005"], stored) << "the stored record stays under its key";
    EXPECT_EQ(stored->unlocked, 1);
    // Index 4 is skin 1005. Its record and the stored one are two objects, unlike for a new key,
    // so a change to one does not show in the other.
    EXPECT_NE(defs->skins[4]->saveData, stored) << "the skin keeps its own record";
    ASSERT_TRUE(state->skinData["skin2003"]);
    EXPECT_EQ(state->skinData["skin2003"]->unlocked, 1);
    EXPECT_EQ(state->skinData["skin9999"]->unlocked, 0);
}

TEST_F(SkinTest, ReadinessRisesInOrderAndSavedChoicesApplyInBetween) {
    Make();
    tick(3);
    EXPECT_FALSE(defs->skinsCreated) << "waits for the saved skin data";
    EXPECT_FALSE(manager->skinsHalfInitialized());
    state->skinDataLoaded = true;
    tick();
    EXPECT_TRUE(defs->skinsCreated);
    // The manager gets half-way within one more frame after the catalogue has been filled.
    tick();
    EXPECT_TRUE(manager->skinsHalfInitialized());
    tick(3);
    EXPECT_FALSE(manager->skinsInitialized()) << "waits for the saved choices";
    EXPECT_FALSE(manager->currentPlayerSkin) << "no default before the choices";
    // What a save writes before the defaults: id 0 for each unset skin.
    EXPECT_EQ(manager->GetCurrentPlayerSkinId(), 0);
    EXPECT_EQ(manager->GetLastUsedDogSkinId(), 0);
    // The load's step, through the service as the record calls it.
    SkinService& service = *SkinService::current;
    // The player and dog lists are in place now, so these ids can be looked up; the defaults that
    // follow once skinsSetUp is raised must not replace them.
    service.SetPlayerSkinById(1007);
    service.SetDogSkinById(2021);
    state->skinsSetUp = true;
    tick(2);
    EXPECT_TRUE(manager->skinsInitialized());
    EXPECT_EQ(service.currentPlayerSkinId(), 1007);
    EXPECT_EQ(service.currentDogSkinId(), 2021);
    EXPECT_EQ(service.currentDogType(), 5) << "the cat";
    EXPECT_EQ(service.lastUsedPlayerSkinId(), 1001) << "unset: the default";
}

TEST_F(SkinTest, SavedIdsOfTheWrongKindOrUnknownLeaveTheDefault) {
    struct Case {
        int player, dog, lastPlayer, lastDog;
        int wantPlayer, wantDog, wantLastPlayer, wantLastDog;
    };
    // First row: the ids belong to the other kind. Second row: zero, a negative id, an unknown
    // one, and 1025, one past the last player skin. Third row: valid ids, among them 1024, the
    // last player skin, which must be kept.
    for (const Case& c : {Case{2005, 1005, 2001, 1001, 1001, 2001, 1001, 2001},
                          Case{0, -3, 9999, 1025, 1001, 2001, 1001, 2001},
                          Case{1024, 2020, 1002, 2002, 1024, 2020, 1002, 2002}}) {
        SCOPED_TRACE(c.player);
        // A new world per row, since the choices of the row before would otherwise still be set.
        // Make() then points the fixture at the new objects.
        restartRuntime();
        Make();
        state->skinDataLoaded = true;
        tick(3);
        ASSERT_TRUE(manager->skinsHalfInitialized());
        SkinService& s = *manager;
        s.SetPlayerSkinById(c.player);
        s.SetDogSkinById(c.dog);
        s.SetLastUsedPlayerSkinById(c.lastPlayer);
        s.SetLastUsedDogSkinById(c.lastDog);
        state->skinsSetUp = true;
        tick(2);
        EXPECT_EQ(s.currentPlayerSkinId(), c.wantPlayer);
        EXPECT_EQ(s.currentDogSkinId(), c.wantDog);
        EXPECT_EQ(s.lastUsedPlayerSkinId(), c.wantLastPlayer);
        EXPECT_EQ(s.lastUsedDogSkinId(), c.wantLastDog);
    }
}

TEST_F(SkinTest, TheSeasonalSkinsArePutOnOncePerChangeOfTheEventWithOneSave) {
    struct Case {
        const char* event;
        const char* lastEvent;
        bool grant;
    };
    for (const Case& c : {Case{"halloween", "", true}, Case{"halloween", "halloween", false},
                          Case{"", "halloween", false}, Case{"", "", false}}) {
        SCOPED_TRACE(std::string(c.event) + "/" + c.lastEvent);
        restartRuntime();
        // The saves and the check count live in the fixture, not in the world, so restarting the
        // runtime does not reset them.
        saves.clear();
        achievementChecks = 0;
        Launch(c.event, c.lastEvent);
        EXPECT_EQ(manager->GetCurrentPlayerSkinId(), c.grant ? 1011 : 1001);
        EXPECT_EQ(manager->GetCurrentDogSkinId(), c.grant ? 2012 : 2001);
        // Two unlocks, 1011 and 2012, give two checks but share a single save.
        EXPECT_EQ(saves, c.grant ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(achievementChecks, c.grant ? 2 : 0) << "one check per unlock";
        // The lists built again in the same launch grant nothing more.
        manager->currentPlayerSkin = manager->playerSkins.front();
        // The default player skin is worn again by now, so a repeated grant would show up as 1011.
        // The sizes below show that the lists are rebuilt and not appended to.
        manager->ReinitializeSkins();
        tick(2);
        EXPECT_EQ(manager->playerSkins.size(), 24u);
        EXPECT_EQ(manager->unlockedSkins.size(), 45u);
        EXPECT_EQ(manager->GetCurrentPlayerSkinId(), 1001);
        EXPECT_EQ(saves.size(), c.grant ? 1u : 0u);
    }
}

TEST_F(SkinTest, WearingASkinNotOwnedFallsBackToTheLastUsedOfItsKind) {
    Launch();
    manager->SetLastUsedDogSkinById(2007);
    SkinPtr cat = manager->dogSkins.back();
    manager->unlockedSkins.pop_back();  // the cat is no longer owned
    manager->SetCurrentPlayerSkin(manager->playerSkins[3]);
    // The cat is not in unlockedSkins, so the last used dog, 2007, is worn instead; player skin
    // 1004 is owned and is taken as asked.
    manager->SetCurrentDogSkin(cat);
    EXPECT_EQ(manager->GetCurrentPlayerSkinId(), 1004);
    EXPECT_EQ(manager->GetCurrentDogSkinId(), 2007);
    manager->UnlockSkin(cat, true);
    EXPECT_EQ(saves, std::vector<bool>{false});
    EXPECT_EQ(achievementChecks, 1);
    manager->SetCurrentDogSkin(cat);
    EXPECT_EQ(manager->GetCurrentDogSkinId(), 2021);
    // A null skin is ignored by both calls: no second save, and the cat stays on.
    manager->UnlockSkin(nullptr, true);
    manager->SetCurrentDogSkin(nullptr);
    EXPECT_EQ(manager->GetCurrentDogSkinId(), 2021) << "no skin changes nothing";
    EXPECT_EQ(saves.size(), 1u);
}

}  // namespace
}  // namespace velkor::test
