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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/UpgradeDescriptors.h"
#include "game/progression/UpgradeManager.h"
#include "game/scenes/UpgradesMenu.h"
#include "game/services/GPGHandler.h"
#include "game/services/GamesServiceIds.h"
#include "game/state/GlobalGameController.h"
#include "game/state/LocalizationManager.h"
#include "game/ui/LocalizedText.h"
#include "tests/game/progression/MissionFixture.h"

namespace velkor::test {
namespace {

using engine::GameObject;
using games::Achievement;

// Fixture for the upgrades menu. Build has to run first in a test: menu, handler and canvas are
// empty before it, and Press, Picture and Unlocked work on what it leaves behind. The record
// itself, state, comes from the base fixture through MakeState.
class UpgradesMenuTest : public MissionTest {
  protected:
    engine::LocalGamesService& service() { return runtime().Service<engine::LocalGamesService>(); }

    // The first scene's record, language and signed-in handler, then the menu on a canvas.
    void Build() {
        // The games service gets its own temporary folder before the handler exists, so sign-in
        // and reports never touch a folder another test has used.
        service().SetFolder(MakeTempDir("games"));
        MakeState();
        // The words are loaded before the menu is built, so its labels have a language to read
        // from in their first frames.
        GameObject::Create("LocalizationManager")
            ->AddComponent<LocalizationManager>()
            ->LoadLocalizedText("localizedText_en.json");
        handler = GameObject::Create("GPGHandler")->AddComponent<GPGHandler>();
        state->gPGHandler = handler;
        canvas = engine::DefaultControls::CreateCanvas("HubCanvas");
        engine::DefaultControls::CreateImage(canvas->transform(), "Backdrop",
                                             engine::Color::FromHex(0x0b0a1f), {0, 0}, {640, 360});
        menu = BuildUpgradesMenu(canvas->transform());
        // Sign-in and the labels get two frames to settle. A failed assertion here leaves only
        // Build, not the test that called it.
        tick(2);
        ASSERT_TRUE(handler->isAuthenticated());
        // Start-up and sign-in messages are dropped, so the first call of Unlocked sees just what
        // the test caused.
        log().Clear();
    }
    // Clicks a button of the named block, as the player would.
    void Press(const char* block, const char* button) {
        // The search takes in hidden objects too, which lets a test press the unlock button of a
        // block that is not on screen. The button must be a direct child of the named block,
        // because several blocks have a button with the same name, such as Buy.
        for (auto* b : menu.root->GetComponentsInChildren<engine::Button>(true))
            if (b->name() == button && b->transform().parent()->gameObject().name() == block)
                return b->onClick.Invoke();
        ADD_FAILURE() << "no button " << block << "/" << button;
    }
    // Gives the first object found with that name, or null. Names like Name and Price repeat from
    // row to row, so pass the row rather than the whole menu.
    GameObject* Child(GameObject* g, const std::string& name) {
        for (auto* t : g->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject().name() == name) return &t->gameObject();
        return nullptr;
    }
    // A missing child turns into "(none)", which fails as a readable text mismatch instead of a
    // null access. The child that is found must carry a Text, as that is not checked.
    std::string TextOf(GameObject* block, const char* name) {
        GameObject* g = Child(block, name);
        return g ? g->GetComponent<engine::Text>()->text : "(none)";
    }
    // Achievements the service confirmed since the last call.
    std::vector<std::string> Unlocked() {
        // One frame passes so that a report made by the last purchase can be confirmed and logged
        // before the log is read.
        tick();
        std::vector<std::string> titles;
        const std::string head = "(Velkor) ", tail = " Unlock: True";
        for (const auto& r : log().records()) {
            const std::string& m = r.message;
            // The length test comes before the compare, so m.size() - tail.size() cannot wrap
            // below zero. The head has 9 characters and the tail 13: "(Velkor) Foo Unlock: True"
            // has 25, so the title is the 3 characters from position 9, "Foo".
            if (m.rfind(head, 0) == 0 && m.size() > head.size() + tail.size() &&
                m.compare(m.size() - tail.size(), tail.size(), tail) == 0)
                titles.push_back(m.substr(head.size(), m.size() - head.size() - tail.size()));
        }
        // Clearing here is what makes each call report only news. It drops other messages as well,
        // so read those before calling.
        log().Clear();
        return titles;
    }

    // Takes a picture (kept where `keepIn` names) and counts its colours.
    std::map<engine::Pixel, int> Picture(const char* file, const char* keepIn) {
        std::string path = dataDir() + "/" + file;
        // The variable's value replaces the whole path, file name included, not just the folder.
        if (const char* keep = std::getenv(keepIn)) path = keep;
        engine::ScreenCapture::CaptureScreenshot(path);
        // The capture is only asked for above; the file is expected once a frame has been drawn.
        tick();
        EXPECT_TRUE(std::filesystem::exists(path));
        const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
        std::map<engine::Pixel, int> seen;
        // Setting the top byte on each pixel makes two pixels that differ only there count as one
        // colour.
        for (int y = 0; y < fb.height(); ++y)
            for (int x = 0; x < fb.width(); ++x) ++seen[fb.Get(x, y) | 0xff000000u];
        return seen;
    }

    // Set by Build and null until then, as is the handler.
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
    // Read while the pixel page is still hidden: prices are there without the page being shown,
    // unlike the words checked further down.
    EXPECT_EQ(TextOf(menu.buyTripleCoinsMenu, "UnlockPrice"), "15000 PIXELS");
    EXPECT_TRUE(menu.powerupUpgrades->activeSelf());
    EXPECT_FALSE(menu.pixelUpgrades->activeSelf());
    EXPECT_TRUE(menu.doubleCoinsLockedMenu->activeSelf());
    EXPECT_FALSE(menu.buyDoubleCoinsMenu->activeSelf());
    EXPECT_FALSE(menu.upgradeDoubleCoinsMenu->activeSelf());
    // The hidden page's words come in when the hub shows it.
    menu.pixelUpgrades->SetActive(true);
    // The block is switched on as well as its page, since an object under an inactive parent, or
    // inactive itself, stays hidden.
    menu.buyTripleCoinsMenu->SetActive(true);
    tick();
    EXPECT_EQ(TextOf(Child(menu.buyTripleCoinsMenu, "Unlock"), "Text"), "UNLOCK");
    EXPECT_EQ(TextOf(menu.tripleCoinsLockedMenu, "Name"), "TRIPLE PIXELS");
}

TEST_F(UpgradesMenuTest, ButtonsBuyAndTheServiceHearsTheAchievementsInOrder) {
    Build();
    // Exactly the three purchases below: 150 for the first shield level, 5000 for unlocking double
    // coins and 5000 for the last bullet level. The balance goes 10150, 10000, 5000, 0, so a wrong
    // price or a double charge shows in the final check.
    state->currentMoney = 150 + 5000 + 5000;
    Press("DogShield", "Buy");
    EXPECT_EQ(state->dogShieldLevel, 1);
    EXPECT_TRUE(Child(Child(menu.powerupUpgrades, "DogShield"), "Mark1")
                    ->transform()
                    .GetChild(0)
                    ->gameObject()
                    .activeSelf());
    EXPECT_EQ(Unlocked(), std::vector<std::string>{games::Info(Achievement::OneUpgrade).title});

    // This block is hidden at this point; Press reaches its button all the same.
    Press("BuyDoubleCoinsMenu", "Unlock");
    EXPECT_EQ(state->doubleCoinsBought, 1);
    EXPECT_TRUE(Unlocked().empty()) << "an unlock reports nothing";

    // The last of the thirty levels.
    for (const UpgradeDescriptor& d : kUpgradeDescriptors) state->*d.recordLevel = 5;
    // The loop above sets each described upgrade to 5 through its member pointer. Taking one back
    // to 4 leaves a single level to buy, so the next purchase completes the set.
    state->tripleBulletsLevel = 4;
    Press("TripleBullets", "Buy");
    EXPECT_EQ(state->currentMoney, 0);
    // The first achievement is reported again with this later level, and it comes before the one
    // for the full set. Comparing whole vectors pins both the repeat and the order.
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{games::Info(Achievement::OneUpgrade).title,
                                                    games::Info(Achievement::AllUpgrades).title}));
    EXPECT_EQ(TextOf(Child(menu.powerupUpgrades, "TripleBullets"), "Price"), "MAXED OUT");
    // One save for each purchase, the unlock included, although the unlock reported no
    // achievement.
    EXPECT_EQ(saves.size(), 3u);
}

TEST_F(UpgradesMenuTest, SignedOutPurchasesReportNothing) {
    Build();
    // Signing out comes after Build, which insists on a signed-in handler. The purchase must still
    // go through; only the report is missing.
    handler->SignOut();
    state->currentMoney = 150;
    Press("MoneyMagnet", "Buy");
    EXPECT_EQ(state->moneyMagnetLevel, 1);
    EXPECT_TRUE(Unlocked().empty());
}

TEST_F(UpgradesMenuTest, EveryLanguageFitsItsBoxes) {
    Build();
    state->freezeEnemiesLevel = 4;  // the longest price
    // A full upgrade shows the maxed-out wording in place of a price, so that text gets measured
    // too.
    state->dogShieldLevel = 5;
    // The blocks hidden at the start are switched on together so that their texts are laid out and
    // have a width to measure.
    for (GameObject* g : {menu.pixelUpgrades, menu.buyDoubleCoinsMenu, menu.upgradeDoubleCoinsMenu,
                          menu.buyTripleCoinsMenu, menu.upgradeTripleCoinsMenu})
        g->SetActive(true);
    tick();
    for (const char* file : {"localizedText_en.json", "localizedText_de.json",
                             "localizedText_es.json", "localizedText_it.json",
                             "localizedText_pr.json", "localizedText_ru.json"}) {
        SCOPED_TRACE(file);
        // The order counts: first the new language, then the labels, and last the prices, which
        // are put together from translated words and would otherwise keep the old language.
        LocalizationManager::instance->LoadLocalizedText(file);
        for (auto* words : menu.root->GetComponentsInChildren<LocalizedText>(true))
            words->UpdateText();
        menu.upgradeManager->UpdateUpgradesUI();
        int checked = 0;
        for (auto* t : menu.root->GetComponentsInChildren<engine::Text>(true)) {
            // The two borrowed words are never drawn.
            if (t->text.empty() || t->name() == "PixelWord" || t->name() == "MaxedOutWord")
                continue;
            const float width = engine::RectTransform::Of(t->gameObject()).rect().width;
            EXPECT_LE(t->renderedWidth(), width) << t->name() << " \"" << t->text << "\"";
            // Width alone is not enough, because a text that wraps can stay within its box while
            // running to a second line.
            EXPECT_EQ(t->lines().size(), 1u) << t->name() << " \"" << t->text << "\"";
            ++checked;
        }
        // Guards against a loop that skips everything and passes without measuring a text.
        EXPECT_GT(checked, 20) << "every row's name, price and buttons";
    }
}

TEST_F(UpgradesMenuTest, PicturesOfBothPages) {
    Build();
    state->freezeEnemiesLevel = 3;
    state->dogShieldLevel = 5;
    state->moneyMagnetLevel = 1;
    state->doubleCoinsLevel = 2;
    // The levels were written straight into the record, not bought, so the rows have to be told to
    // redraw.
    menu.upgradeManager->UpdateUpgradesUI();
    tick();
    const auto dusk = engine::PixelFromHex(0x2e1f5e), gold = engine::PixelFromHex(0xffd23f),
               cream = engine::PixelFromHex(0xfff4d6);
    // VELKOR_UPGRADES_PICTURE / VELKOR_UPGRADES_PIXELS_PICTURE name where to keep them.
    auto powerups = Picture("upgrades-menu.png", "VELKOR_UPGRADES_PICTURE");
    // The panel, the lit marks' and prices' gold, the labels' cream.
    EXPECT_GT(powerups[dusk], 5000);
    // Looking up a colour that was never drawn adds it with a count of 0, so a missing colour
    // fails the comparison instead of throwing.
    EXPECT_GT(powerups[gold], 200);
    EXPECT_GT(powerups[cream], 200);

    // The pixel page as the hub shows it once double coins are owned and triple coins are on
    // offer.
    menu.powerupUpgrades->SetActive(false);
    // The hub is not part of this test, so the page and its chosen tab mark are switched by hand,
    // and both must change together.
    menu.powerupUpgradesButtonChosen->SetActive(false);
    menu.pixelUpgrades->SetActive(true);
    menu.pixelUpgradesButtonChosen->SetActive(true);
    menu.doubleCoinsLockedMenu->SetActive(false);
    menu.upgradeDoubleCoinsMenu->SetActive(true);
    menu.tripleCoinsLockedMenu->SetActive(false);
    menu.buyTripleCoinsMenu->SetActive(true);
    tick();
    auto pixels = Picture("upgrades-menu-pixels.png", "VELKOR_UPGRADES_PIXELS_PICTURE");
    EXPECT_GT(pixels[gold], 100);
    EXPECT_LT(pixels[gold], powerups[gold]) << "two rows' marks and prices, not four";
    EXPECT_GT(pixels[engine::PixelFromHex(0xe93d82)], 2000) << "the unlock button";
}

}  // namespace
}  // namespace velkor::test
