// The upgrades menu as the hub gets it: its words, its buttons wired to the shop, the shop's
// achievement reports reaching the signed-in games service, and a picture of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/progression/UpgradeDescriptors.h"
#include "game/progression/UpgradeManager.h"
#include "game/scenes/UpgradesMenu.h"
#include "game/services/GPGHandler.h"
#include "game/services/GamesServiceIds.h"
#include "game/state/GlobalGameController.h"
#include "game/state/LocalizationManager.h"
#include "tests/game/progression/MissionFixture.h"

namespace velkor::test {
namespace {

using engine::GameObject;
using games::Achievement;

class UpgradesMenuTest : public MissionTest {
  protected:
    engine::LocalGamesService& service() { return runtime().Service<engine::LocalGamesService>(); }

    // The first scene's record, language and signed-in handler, then the menu on a canvas.
    void Build() {
        service().SetFolder(MakeTempDir("games"));
        MakeState();
        GameObject::Create("LocalizationManager")
            ->AddComponent<LocalizationManager>()
            ->LoadLocalizedText("localizedText_en.json");
        handler = GameObject::Create("GPGHandler")->AddComponent<GPGHandler>();
        state->gPGHandler = handler;
        canvas = engine::DefaultControls::CreateCanvas("HubCanvas");
        engine::DefaultControls::CreateImage(canvas->transform(), "Backdrop",
                                             engine::Color::FromHex(0x0b0a1f), {0, 0}, {640, 360});
        menu = BuildUpgradesMenu(canvas->transform());
        tick(2);
        ASSERT_TRUE(handler->isAuthenticated());
        log().Clear();
    }
    // Clicks a button of the named block, as the player would.
    void Press(const char* block, const char* button) {
        for (auto* b : menu.root->GetComponentsInChildren<engine::Button>(true))
            if (b->name() == button && b->transform().parent()->gameObject().name() == block)
                return b->onClick.Invoke();
        ADD_FAILURE() << "no button " << block << "/" << button;
    }
    GameObject* Child(GameObject* g, const std::string& name) {
        for (auto* t : g->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject().name() == name) return &t->gameObject();
        return nullptr;
    }
    std::string TextOf(GameObject* block, const char* name) {
        GameObject* g = Child(block, name);
        return g ? g->GetComponent<engine::Text>()->text : "(none)";
    }
    // Achievements the service confirmed since the last call.
    std::vector<std::string> Unlocked() {
        tick();
        std::vector<std::string> titles;
        const std::string head = "(Velkor) ", tail = " Unlock: True";
        for (const auto& r : log().records()) {
            const std::string& m = r.message;
            if (m.rfind(head, 0) == 0 && m.size() > head.size() + tail.size() &&
                m.compare(m.size() - tail.size(), tail.size(), tail) == 0)
                titles.push_back(m.substr(head.size(), m.size() - head.size() - tail.size()));
        }
        log().Clear();
        return titles;
    }

    engine::Canvas* canvas = nullptr;
    GPGHandler* handler = nullptr;
    UpgradesMenu menu;
};

TEST_F(UpgradesMenuTest, RowsShowTheirWordsAndPrices) {
    Build();
    GameObject* row = Child(menu.powerupUpgrades, "FreezeEnemies");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextOf(row, "Name"), "FREEZE ENEMIES");
    EXPECT_EQ(TextOf(row, "BuyWord"), "BUY");
    EXPECT_EQ(TextOf(row, "Price"), "150 PIXELS");
    EXPECT_EQ(TextOf(menu.buyTripleCoinsMenu, "UnlockPrice"), "15000 PIXELS");
    EXPECT_TRUE(menu.powerupUpgrades->activeSelf());
    EXPECT_FALSE(menu.pixelUpgrades->activeSelf());
    EXPECT_TRUE(menu.doubleCoinsLockedMenu->activeSelf());
    EXPECT_FALSE(menu.buyDoubleCoinsMenu->activeSelf());
    EXPECT_FALSE(menu.upgradeDoubleCoinsMenu->activeSelf());
    // The hidden page's words come in when the hub shows it.
    menu.pixelUpgrades->SetActive(true);
    menu.buyTripleCoinsMenu->SetActive(true);
    tick();
    EXPECT_EQ(TextOf(Child(menu.buyTripleCoinsMenu, "Unlock"), "Text"), "UNLOCK");
    EXPECT_EQ(TextOf(menu.tripleCoinsLockedMenu, "Name"), "TRIPLE PIXELS");
}

TEST_F(UpgradesMenuTest, ButtonsBuyAndTheServiceHearsTheAchievementsInOrder) {
    Build();
    state->currentMoney = 150 + 5000 + 5000;
    Press("DogShield", "Buy");
    EXPECT_EQ(state->dogShieldLevel, 1);
    EXPECT_TRUE(Child(Child(menu.powerupUpgrades, "DogShield"), "Mark1")
                    ->transform()
                    .GetChild(0)
                    ->gameObject()
                    .activeSelf());
    EXPECT_EQ(Unlocked(), std::vector<std::string>{games::Info(Achievement::OneUpgrade).title});

    Press("BuyDoubleCoinsMenu", "Unlock");
    EXPECT_EQ(state->doubleCoinsBought, 1);
    EXPECT_TRUE(Unlocked().empty()) << "an unlock reports nothing";

    // The last of the thirty levels.
    for (const UpgradeDescriptor& d : kUpgradeDescriptors) state->*d.recordLevel = 5;
    state->tripleBulletsLevel = 4;
    Press("TripleBullets", "Buy");
    EXPECT_EQ(state->currentMoney, 0);
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{games::Info(Achievement::OneUpgrade).title,
                                                    games::Info(Achievement::AllUpgrades).title}));
    EXPECT_EQ(TextOf(Child(menu.powerupUpgrades, "TripleBullets"), "Price"), "MAXED OUT");
    EXPECT_EQ(saves.size(), 3u);
}

TEST_F(UpgradesMenuTest, SignedOutPurchasesReportNothing) {
    Build();
    handler->SignOut();
    state->currentMoney = 150;
    Press("MoneyMagnet", "Buy");
    EXPECT_EQ(state->moneyMagnetLevel, 1);
    EXPECT_TRUE(Unlocked().empty());
}

TEST_F(UpgradesMenuTest, PictureOfTheMenu) {
    Build();
    state->freezeEnemiesLevel = 3;
    state->dogShieldLevel = 5;
    state->moneyMagnetLevel = 1;
    menu.upgradeManager->UpdateUpgradesUI();
    tick();
    std::string path = dataDir() + "/upgrades-menu.png";
    // VELKOR_UPGRADES_PICTURE names where to keep the picture.
    if (const char* keep = std::getenv("VELKOR_UPGRADES_PICTURE")) path = keep;
    engine::ScreenCapture::CaptureScreenshot(path);
    tick();
    ASSERT_TRUE(std::filesystem::exists(path));
    const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
    std::map<engine::Pixel, int> seen;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) ++seen[fb.Get(x, y) | 0xff000000u];
    // The panel's dusk, the lit marks' and prices' gold, the labels' cream.
    EXPECT_GT(seen[engine::PixelFromHex(0x2e1f5e)], 5000);
    EXPECT_GT(seen[engine::PixelFromHex(0xffd23f)], 200);
    EXPECT_GT(seen[engine::PixelFromHex(0xfff4d6)], 200);
}

}  // namespace
}  // namespace velkor::test
