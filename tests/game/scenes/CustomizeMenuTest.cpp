/*
 * Works the customize menu's hero and dog pagers through their buttons on a bare canvas, and
 * checks what they show, save and dress. Build makes one apartment figure for each kind and hands
 * both to BuildCustomizeMenu, which returns the pagers. A press runs the button's handler
 * directly, so most results are read straight after it, without a tick. The skin state comes from
 * the base fixture and has to be set up, by Make or Launch, before Build is called.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/ReSkin.h"
#include "game/progression/SkinPager.h"
#include "game/scenes/CustomizeMenu.h"
#include "game/state/LocalizationManager.h"
#include "tests/game/progression/SkinFixture.h"

namespace velkor::test {
namespace {

class CustomizeMenuTest : public SkinTest {
  protected:
    void Build() {
        auto* canvas = engine::DefaultControls::CreateCanvas("HubCanvas");
        // The number tells the figures apart: 0 is the hero's and 1 the dog's.
        auto figure = [&](const char* name, int whom) {
            auto* image = engine::DefaultControls::CreateImage(
                canvas->transform(), name, engine::Color::white(), {0, 0}, {10, 10});
            auto* r = image->gameObject().AddComponent<ReSkinMainMenu>();
            r->whomToReskin = whom;
            return r;
        };
        heroApartment = figure("ZudizApartment", 0);
        dogApartment = figure("ViruvApartment", 1);
        menu = BuildCustomizeMenu(canvas->transform(), heroApartment, dogApartment);
    }
    // Presses a pager's button as the player would.
    static void Press(SkinPager* pager, const char* button) {
        // Passing true takes in hidden buttons too, so a press reaches its handler even where the
        // player could not click. A test that cares must check that the button is shown.
        for (auto* b : pager->gameObject().GetComponentsInChildren<engine::Button>(true))
            if (b->name() == button) return b->onClick.Invoke();
        ADD_FAILURE() << "no button " << button;
    }
    static std::string Page(SkinPager* p) { return p->currentPageText->text; }
    // Reads the button's own flag, whatever the state of its parents. Once the skins are ready, a
    // page shows either this button or the worn mark; before that, neither.
    static bool WearShown(SkinPager* p) { return p->selectSkinButton->activeSelf(); }
    static bool WornShown(SkinPager* p) { return p->thisSkinSelectedButton->activeSelf(); }

    CustomizeMenu menu;
    ReSkinMainMenu* heroApartment = nullptr;
    ReSkinMainMenu* dogApartment = nullptr;
};

TEST_F(CustomizeMenuTest, PagersDrawNothingUntilTheSkinsAreReady) {
    Make();
    Build();
    tick(3);
    // Neither the press nor the forced update may have any effect yet. The page reads 1/24 later,
    // not 2/24, which shows that the early press was not remembered.
    Press(menu.heroPager, "NextSkin");
    menu.heroPager->UpdatePages();
    EXPECT_EQ(Page(menu.heroPager), "");
    EXPECT_FALSE(WearShown(menu.heroPager));
    EXPECT_FALSE(WornShown(menu.heroPager));
    // From here nothing calls the pagers. They must notice the flags by themselves within the next
    // ticks.
    state->skinDataLoaded = state->skinsSetUp = state->fullyInitialized = true;
    tick(4);
    EXPECT_EQ(Page(menu.heroPager), "1/24");
    EXPECT_EQ(menu.heroPager->currentSkinNameText->text, "Zudiz");
    EXPECT_EQ(Page(menu.dogPager), "1/21");
    EXPECT_TRUE(WornShown(menu.heroPager));
    EXPECT_FALSE(WearShown(menu.heroPager));
}

TEST_F(CustomizeMenuTest, PagesWrapBothWaysAndTheKindsAreIndependent) {
    Launch();
    Build();
    tick(2);
    // One step back from page 1 wraps to page 24. The worn skin is on page 1, so the last page
    // offers the wear button.
    Press(menu.heroPager, "PrevSkin");
    EXPECT_EQ(Page(menu.heroPager), "24/24");
    EXPECT_EQ(menu.heroPager->currentSkinNameText->text, "Zudiz Voorhees");
    EXPECT_EQ(menu.heroPager->storeFigure->spriteSheetName, "player_spritesheet_24");
    EXPECT_TRUE(WearShown(menu.heroPager));
    EXPECT_FALSE(WornShown(menu.heroPager));
    Press(menu.heroPager, "NextSkin");
    EXPECT_EQ(Page(menu.heroPager), "1/24");
    EXPECT_EQ(Page(menu.dogPager), "1/21") << "the dog's page stays";
    Press(menu.dogPager, "PrevSkin");
    EXPECT_EQ(Page(menu.dogPager), "21/21");
    EXPECT_EQ(menu.dogPager->currentSkinNameText->text, "Mr. Schnitzel");
    Press(menu.dogPager, "NextSkin");
    EXPECT_EQ(Page(menu.dogPager), "1/21");
    EXPECT_EQ(Page(menu.heroPager), "1/24");
    // A skin of the other kind is on no hero page.
    menu.heroPager->SetPageToSkin(manager->dogSkins[4]);
    menu.heroPager->UpdatePages();
    EXPECT_EQ(Page(menu.heroPager), "1/24");
    // Turning pages, even past either end, must not write a save.
    EXPECT_TRUE(saves.empty());
}

TEST_F(CustomizeMenuTest, WearingSavesOnceAndReDressesTheApartmentFigure) {
    // The texts are loaded before the menu is built, so its labels have words to pick up.
    engine::GameObject::Create("LocalizationManager")
        ->AddComponent<LocalizationManager>()
        ->LoadLocalizedText("localizedText_en.json");
    Launch();
    Build();
    tick(2);
    // Four steps from page 1 lead to page 5, whose skin has id 1005 and sheet 05.
    for (int i = 0; i < 4; ++i) Press(menu.heroPager, "NextSkin");
    ASSERT_EQ(Page(menu.heroPager), "5/24");
    Press(menu.heroPager, "WearSkin");
    EXPECT_EQ(manager->GetCurrentPlayerSkinId(), 1005);
    // Exactly one save for one wear; the page turns before it added none.
    EXPECT_EQ(saves, std::vector<bool>{false});
    EXPECT_EQ(heroApartment->spriteSheetName, "player_spritesheet_05");
    // Still empty because a figure here gets its sheet only when a skin of its own kind is worn.
    EXPECT_EQ(dogApartment->spriteSheetName, "") << "the dog's figure is not touched";
    EXPECT_TRUE(WornShown(menu.heroPager));
    EXPECT_FALSE(WearShown(menu.heroPager));
    Press(menu.heroPager, "NextSkin");
    EXPECT_TRUE(WearShown(menu.heroPager)) << "the next page is not worn";
    // The wear button was hidden until the last press, so its label gets a frame to fill in its
    // text.
    tick();
    // The button shown only now still reads its word.
    auto* label = menu.heroPager->selectSkinButton->GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "WEAR");
    EXPECT_EQ(menu.heroPager->thisSkinSelectedButton->GetComponent<engine::Text>()->text, "WORN");
    // One step back from page 1 wraps to page 21, hence id 2021 and sheet 21. The hero's skin must
    // stay as it was, and the second wear brings the saves to two.
    Press(menu.dogPager, "PrevSkin");
    Press(menu.dogPager, "WearSkin");
    EXPECT_EQ(manager->GetCurrentDogSkinId(), 2021);
    EXPECT_EQ(manager->currentDogType(), 5);
    EXPECT_EQ(dogApartment->spriteSheetName, "dog_spritesheet_21");
    EXPECT_EQ(manager->GetCurrentPlayerSkinId(), 1005);
    EXPECT_EQ(saves.size(), 2u);
}

// No button is pressed here. Both pagers must open by themselves on the page of the skin being
// worn, 11 for the hero and 12 for the dog, instead of on page 1.
TEST_F(CustomizeMenuTest, AfterTheSeasonalGrantThePagersOpenOnTheWornSkins) {
    Launch("halloween", "");
    Build();
    tick(2);
    EXPECT_EQ(Page(menu.heroPager), "11/24");
    EXPECT_EQ(menu.heroPager->currentSkinNameText->text, "Ghostcatcher");
    EXPECT_TRUE(WornShown(menu.heroPager));
    EXPECT_EQ(Page(menu.dogPager), "12/21");
    EXPECT_EQ(menu.dogPager->currentSkinNameText->text, "Ghostly Viruv");
    EXPECT_TRUE(WornShown(menu.dogPager));
}

}  // namespace
}  // namespace velkor::test
