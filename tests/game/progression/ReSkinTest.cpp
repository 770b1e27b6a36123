/*
 * Checks how the re-skinning components swap the sprite of a world figure or a UI picture for the
 * sprite of the same name on another sheet. The fixture registers the sheets in code; a test then
 * puts a component on an object showing its own sprite, picks a skin and ticks the world so that
 * the swap can run. What is shown afterwards is compared with the registered sheets. The manager
 * and state pointers are null until Launch() or Make() has run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "game/progression/ReSkin.h"
#include "tests/game/progression/SkinFixture.h"

namespace velkor::test {
namespace {

using engine::SpritePtr;

class ReSkinTest : public SkinTest {
  protected:
    void TearDown() override {
        SkinTest::TearDown();
        engine::Resources::SetRoot("");
    }
    void SetUp() override {
        SkinTest::SetUp();
        // No art folder: only the sheets made here exist.
        const std::string empty = ::testing::TempDir() + "reskin-no-art";
        std::filesystem::create_directories(empty);
        engine::Resources::SetRoot(empty);
        // run_0 and run_1 exist here and on the skin sheets alike, while extra exists on this
        // sheet alone, so no skin can offer a partner for it.
        own = Sheet("Art/Test/own", {"run_0", "run_1", "extra"});
        for (const char* n : {"player_spritesheet_01", "player_spritesheet_05",
                              "player_spritesheet_11", "dog_spritesheet_01", "dog_spritesheet_02"})
            sheets[n] = Sheet(std::string("Art/PlayerSkins/") + n, {"run_0", "run_1"});
    }
    // A world figure showing the own sheet's `frame`.
    template <class T>
    T* Figure(int whom, const char* frame = "run_0") {
        auto* g = engine::GameObject::Create("Figure");
        g->AddComponent<engine::SpriteRenderer>()->sprite = own->Find(frame);
        auto* r = g->AddComponent<T>();
        r->whomToReskin = whom;
        return r;
    }
    // The UI counterpart of Figure, with an Image on a new canvas. The kind and the sheet name are
    // written after AddComponent, so T cannot see them while it is being added.
    template <class T>
    T* Picture(int whom, const std::string& sheet = "") {
        auto* canvas = engine::DefaultControls::CreateCanvas("Canvas");
        auto* image = engine::DefaultControls::CreateImage(
            canvas->transform(), "Picture", engine::Color::white(), {0, 0}, {10, 10});
        image->sprite = own->Find("run_0");
        auto* r = image->gameObject().template AddComponent<T>();
        r->whomToReskin = whom;
        r->spriteSheetName = sheet;
        return r;
    }
    // Returns a reference, so a test can also write the sprite and play the part of the animation
    // or the owner. Without a sprite renderer the Image is used unchecked, so the component must
    // have one of the two.
    static SpritePtr& Shown(ReSkinner* r) {
        return r->mySpriteRenderer ? r->mySpriteRenderer->sprite : r->myImage->sprite;
    }
    // Compares the sprite itself, because run_0 of the own sheet and run_0 of a skin sheet have
    // equal names. The sheet must be one of the keys made in SetUp.
    bool From(const char* sheet, const SpritePtr& s) {
        return s && sheets[sheet]->Find(s->name) == s;
    }

    engine::SpriteSheetPtr own;
    std::map<std::string, engine::SpriteSheetPtr> sheets;
};

TEST_F(ReSkinTest, TheWornSkinReplacesEachFrameBySpriteName) {
    Launch();
    manager->SetCurrentPlayerSkinById(1005);
    auto* hero = Figure<ReSkinAnimation>(ReSkinner::kWhomPlayer);
    auto* dog = Figure<ReSkinAnimation>(ReSkinner::kWhomDog, "run_1");
    tick();
    EXPECT_EQ(hero->spriteSheetName, "player_spritesheet_05");
    EXPECT_TRUE(From("player_spritesheet_05", Shown(hero)));
    EXPECT_EQ(Shown(hero)->name, "run_0");
    EXPECT_TRUE(From("dog_spritesheet_01", Shown(dog)));
    EXPECT_EQ(Shown(dog)->name, "run_1");
    // The animation moves on: the next late step follows it.
    Shown(hero) = own->Find("run_1");
    tick();
    EXPECT_TRUE(From("player_spritesheet_05", Shown(hero)));
    EXPECT_EQ(Shown(hero)->name, "run_1");
}

TEST_F(ReSkinTest, AFrameTheSheetLacksStaysAndIsLoggedOnce) {
    Launch();
    auto* hero = Figure<ReSkinAnimation>(ReSkinner::kWhomPlayer, "extra");
    // Five frames with the same missing name: a message per frame would be counted five times
    // below, where one is expected.
    tick(5);
    EXPECT_EQ(Shown(hero), own->Find("extra"));
    int lines = 0;
    for (const auto& r : log().records())
        if (r.message.find("has no sprite 'extra'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(ReSkinTest, WithoutReadySkinsOrSheetsTheKindsDefaultIsWorn) {
    // No skins at all yet: the hero's default sheet.
    auto* early = Figure<ReSkinAnimation>(ReSkinner::kWhomPlayer);
    // No manager exists at this point, so both components fall back on a fixed sheet for their
    // kind, number 01 in either case.
    auto* bonus = Figure<ReSkinBonus>(ReSkinner::kWhomDog);
    tick();
    EXPECT_EQ(early->spriteSheetName, "player_spritesheet_01");
    EXPECT_TRUE(From("player_spritesheet_01", Shown(early)));
    EXPECT_TRUE(From("dog_spritesheet_01", Shown(bonus)));
    // A worn skin whose sheet is missing (the fixture's art folder holds none): the kind's
    // default sheet, said once.
    Launch();
    // Skin 2017 names dog_spritesheet_17, which SetUp does not register. spriteSheetName goes on
    // holding the wanted name, while loadedSheet() tells the path that was really used.
    manager->SetCurrentDogSkinById(2017);
    auto* dog = Figure<ReSkinAnimation>(ReSkinner::kWhomDog);
    tick();
    EXPECT_EQ(dog->spriteSheetName, "dog_spritesheet_17");
    EXPECT_EQ(dog->loadedSheet(), "Art/PlayerSkins/dog_spritesheet_01");
    EXPECT_TRUE(From("dog_spritesheet_01", Shown(dog)));
    // A fixed sheet of no kind that is missing: its own sprites stay.
    auto* fixed = Figure<ReSkinAnimation>(7);
    // The number 7 is neither the player nor the dog, so there is no default sheet to fall back
    // on.
    fixed->spriteSheetName = "nothing_here";
    fixed->UpdateSkin();
    tick();
    EXPECT_EQ(Shown(fixed), own->Find("run_0"));
}

TEST_F(ReSkinTest, AMainMenuFigureWithNoSheetIsLeftAlone) {
    Launch();
    auto* idle = Picture<ReSkinMainMenu>(ReSkinner::kWhomPlayer);
    tick(3);
    EXPECT_EQ(Shown(idle), own->Find("run_0"));
    idle->UpdateSkinToSpecific("player_spritesheet_11");
    tick();
    EXPECT_TRUE(From("player_spritesheet_11", Shown(idle)));
    idle->UpdateSkins();  // back to the worn skin
    tick();
    EXPECT_TRUE(From("player_spritesheet_01", Shown(idle)));
}

TEST_F(ReSkinTest, AMainMenuFigureUpdatingOnStartWaitsForTheSkins) {
    Make();
    // The catalogue is still empty, so id 2002 matches no skin and the call leaves no trace: once
    // the skins are ready the default dog 2001 is worn, as sheet 01 below shows.
    manager->SetCurrentDogSkinById(2002);
    auto* figure = Picture<ReSkinMainMenu>(ReSkinner::kWhomDog);
    figure->autoUpdateOnStart = true;
    tick(3);
    EXPECT_EQ(Shown(figure), own->Find("run_0")) << "nothing before the skins are ready";
    state->skinDataLoaded = state->skinsSetUp = true;
    tick(5);
    EXPECT_EQ(figure->spriteSheetName, "dog_spritesheet_01");
    EXPECT_TRUE(From("dog_spritesheet_01", Shown(figure)));
    manager->SetCurrentDogSkinById(2002);
    tick(3);
    EXPECT_TRUE(From("dog_spritesheet_01", Shown(figure))) << "no reload without a call";
    figure->UpdateSkins();
    tick();
    EXPECT_TRUE(From("dog_spritesheet_02", Shown(figure)));
}

TEST_F(ReSkinTest, RandomPicksAreDrawnAgainAtEachEnablingAndRepeatWithTheSeed) {
    Launch();
    auto draws = [&](ReSkinner* r) {
        // Seeding inside the helper gives both calls the same random sequence, so their picks can
        // be compared one by one.
        engine::Random::InitState(77);
        std::vector<std::string> picked;
        for (int i = 0; i < 12; ++i) {
            r->gameObject().SetActive(false);
            r->gameObject().SetActive(true);
            picked.push_back(r->spriteSheetName);
        }
        return picked;
    };
    for (int whom : {ReSkinner::kWhomPlayer, ReSkinner::kWhomDog}) {
        SCOPED_TRACE(whom);
        auto* menu = Picture<ReSkinMenu>(whom);
        auto* bonus = Figure<ReSkinBonus>(whom);
        const auto first = draws(menu);
        EXPECT_EQ(draws(menu), first);
        EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 3u);
        for (const auto& sheet : first)
            EXPECT_EQ(sheet.rfind(whom == 0 ? "player_spritesheet_" : "dog_spritesheet_", 0), 0u);
        // The bonus figure draws dog sheets for both values of whom, the player's included.
        for (const auto& sheet : draws(bonus)) EXPECT_EQ(sheet.rfind("dog_spritesheet_", 0), 0u);
    }
    // A fixed menu sheet is kept at every enabling.
    auto* fixed = Picture<ReSkinMenu>(2, "player_spritesheet_11");
    EXPECT_EQ(draws(fixed), std::vector<std::string>(12, "player_spritesheet_11"));
}

TEST_F(ReSkinTest, ShotIndicatorsSwapOnlyWhileTripleBulletsRun) {
    Launch();
    auto triple = Sheet("Art/triple_floppies", {"run_0", "run_1"});
    auto* pip = Picture<ReSkinShotIndicators>(2, "triple_floppies");
    tick();
    EXPECT_EQ(Shown(pip), own->Find("run_0"));
    state->tripleBulletsActive = true;
    tick();
    EXPECT_EQ(Shown(pip), triple->Find("run_0"));
    state->tripleBulletsActive = false;
    tick();
    EXPECT_EQ(Shown(pip), own->Find("run_0")) << "the owner's sprite again";
    // An owner that changed the sprite meanwhile keeps its change.
    state->tripleBulletsActive = true;
    tick();
    // Written while the swap is on, so the sprite shown is no longer the one the indicator put
    // there; putting run_0 back at the end would undo the owner's change.
    Shown(pip) = own->Find("run_1");
    state->tripleBulletsActive = false;
    tick();
    EXPECT_EQ(Shown(pip), own->Find("run_1"));
}

}  // namespace
}  // namespace velkor::test
