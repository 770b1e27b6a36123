// An upgrade bought and a skin worn in the real hub over the first scene's services, then the app
// started again over the same data folder: the levels, the money and the worn skin hold, in the
// hub's apartment figure and on the run's hero.
#include <cstdlib>
#include "engine/ui/Text.h"
#include <filesystem>
#include <string>

#include "engine/platform/Settings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "game/hub/AptFurnitureManager.h"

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
    // The shown buttons under `root` whose label is empty (a label built while its menu was
    // hidden must still get its words).
    static std::string BlankButtons(engine::GameObject* root) {
        std::string out;
        for (auto* b : root->GetComponentsInChildren<engine::Button>()) {
            bool worded = false;
            for (auto* t : b->gameObject().GetComponentsInChildren<engine::Text>())
                worded = worded || !t->text.empty();
            if (!worded && b->GetComponentInChildren<engine::Text>()) out += b->name() + " ";
        }
        return out;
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

// The README's pictures of the hub over the first scene's services (kept in the folder
// VELKOR_HUB_PICTURES names): the main view on arrival, the apartment at the top level, the
// customize and the upgrades menus.
TEST_F(HubShopAcrossRestartTest, PicturesOfTheHubOnArrivalItsApartmentAndTwoMenus) {
    Launch();
    rec().currentLevel = 29;
    rec().currentMoney = 12500;
    engine::Settings::SetInt(AptFurnitureManager::kVisitLevelKey, 29);
    GoToHub();
    runFor(2.5);  // past the fade in
    // Pixels of each colour, opaque.
    auto count = [](engine::Pixel colour) {
        const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
        int n = 0;
        for (int y = 0; y < fb.height(); ++y)
            for (int x = 0; x < fb.width(); ++x) n += (fb.Get(x, y) | 0xff000000u) == colour;
        return n;
    };
    auto keep = [this](const std::string& name) {
        std::string dir = dataDir();
        if (const char* d = std::getenv("VELKOR_HUB_PICTURES")) dir = d;
        const std::string path = dir + "/" + name;
        engine::ScreenCapture::CaptureScreenshot(path);
        tick();
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    };
    const engine::Pixel gold = engine::PixelFromHex(0xffd23f);
    keep("hub_main.png");
    const int goldOnMain = count(gold);

    hub().ToggleCustomize();
    runFor(0.5);  // past the camera's static
    EXPECT_EQ(BlankButtons(hub().customize.get()), "");
    keep("hub_customize.png");
    hub().ToggleCustomize();
    runFor(0.5);

    hub().ToggleUpgrades();
    runFor(0.5);
    EXPECT_GT(count(gold), goldOnMain + 400) << "the shop's gold rows and frame";
    keep("hub_upgrades.png");
    EXPECT_EQ(BlankButtons(hub().upgrades.get()), "");
    hub().SwitchToPixelUpgrades();
    tick(2);
    EXPECT_EQ(BlankButtons(hub().upgrades.get()), "") << "the pixel page";
    hub().ToggleUpgrades();
    runFor(0.5);

    hub().ToggleApartment();
    for (int f = 0; f < 600 && hub().apartmentMoving; ++f) tick();
    ASSERT_FALSE(hub().apartmentMoving);
    runFor(0.5);
    for (const auto& piece : engine::FindObjectOfType<AptFurnitureManager>()->stuffToUnlock)
        EXPECT_TRUE(piece->activeInHierarchy());
    keep("hub_apartment.png");
}

}  // namespace
}  // namespace velkor::test
