// An upgrade bought and a skin worn in the real hub over the first scene's services, then the app
// started again over the same data folder: the levels, the money and the worn skin hold, in the
// hub's apartment figure and on the run's hero.
#include <string>

#include "engine/ui/Button.h"
#include "game/hub/AptGUIManager.h"
#include "game/progression/ReSkin.h"
#include "game/progression/SkinManager.h"
#include "game/progression/SkinPager.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {
namespace {

class HubShopAcrossRestartTest : public RunSceneTest {
  protected:
    // The first scene as the app starts it, until the skins are in.
    void Launch() {
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneStart);
        for (int i = 0; i < 600 && !(SkinManager::instance &&
                                     SkinManager::instance->skinsInitialized());
             ++i)
            tick();
        ASSERT_TRUE(SkinManager::instance && SkinManager::instance->skinsInitialized());
    }
    AptGUIManager& hub() { return *rec().theAptGUIManager; }
    void GoToHub() {
        runtime().LoadSceneNow(kSceneApartment);
        tick(3);
        ASSERT_TRUE(rec().theAptGUIManager);
    }
    // Clicks the button `name` whose parent is `block` (any, when null) under `root`.
    static void Press(engine::GameObject* root, const char* block, const char* name) {
        ASSERT_NE(root, nullptr);
        for (auto* b : root->GetComponentsInChildren<engine::Button>(true))
            if (b->name() == name &&
                (!block || b->transform().parent()->gameObject().name() == block))
                return b->onClick.Invoke();
        ADD_FAILURE() << "no button " << (block ? block : "") << "/" << name;
    }
    static std::string HeroFigureSheet() {
        for (auto* r : engine::FindObjectsOfType<ReSkinMainMenu>())
            if (r->whomToReskin == 0) return r->spriteSheetName;
        return "(no figure)";
    }
};

TEST_F(HubShopAcrossRestartTest, ABoughtLevelAndAWornSkinHoldAfterTheAppStartsAgain) {
    Launch();
    rec().currentMoney = 10000;
    GoToHub();
    ASSERT_EQ(rec().dogShieldLevel, 0);

    hub().ToggleUpgrades();
    ASSERT_TRUE(hub().upgrades->activeInHierarchy());
    Press(hub().upgrades.get(), "DogShield", "Buy");
    EXPECT_EQ(rec().dogShieldLevel, 1) << "the hub's upgrades menu sells";
    const int money = rec().currentMoney;
    EXPECT_LT(money, 10000);
    EXPECT_GT(money, 0);
    hub().ToggleUpgrades();

    hub().ToggleCustomize();
    engine::GameObject* pager = &hub().thePlayerSkinsManager->gameObject();
    for (int i = 0; i < 4; ++i) Press(pager, nullptr, "NextSkin");
    Press(pager, nullptr, "WearSkin");
    EXPECT_EQ(SkinManager::instance->GetCurrentPlayerSkinId(), 1005);
    EXPECT_EQ(HeroFigureSheet(), "player_spritesheet_05") << "the apartment figure re-dressed";
    tick(10);  // the save is written

    restartRuntime();
    Launch();
    EXPECT_EQ(rec().dogShieldLevel, 1);
    EXPECT_EQ(rec().currentMoney, money);
    EXPECT_EQ(SkinManager::instance->GetCurrentPlayerSkinId(), 1005);
    GoToHub();
    EXPECT_EQ(HeroFigureSheet(), "player_spritesheet_05") << "dressed on arrival";
    Load();
    EXPECT_EQ(hero().GetComponent<ReSkinAnimation>()->spriteSheetName, "player_spritesheet_05");
}

}  // namespace
}  // namespace velkor::test
