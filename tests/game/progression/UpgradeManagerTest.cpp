// The upgrade shop against the record: each purchase's money, level, save, pop-ups, error sound
// and achievement reports, and what a redraw makes of the levels a save brought.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/progression/UpgradeDescriptors.h"
#include "game/progression/UpgradeManager.h"
#include "tests/game/progression/MissionFixture.h"

namespace velkor::test {
namespace {

using engine::GameObject;
using G = GlobalGameController;
using U = UpgradeManager;
using Events = std::vector<std::string>;

// The upgrades are reached through kUpgradeDescriptors, whose entries hold pointers to members:
// shop->*d.buyLabel is the label, state->*d.recordLevel the saved level and shop->*d.shopLevel the
// shop's own copy. Set-up and checks can therefore loop over the table. The signals are noted in
// one list, so their order relative to each other is checked too.
class UpgradeManagerTest : public MissionTest {
  protected:
    // The record and a shop with its labels, marks and error sound, as the menu wires them.
    void Make() {
        MakeState();
        GameObject* g = GameObject::Create("UpgradesMenu");
        shop = g->AddComponent<UpgradeManager>();
        shop->pixelTextForBuyButtons = Label("PixelWord", "PIXELS");
        shop->maxedOutTextForBuyButtons = Label("MaxedOutWord", "MAXED OUT");
        for (const UpgradeDescriptor& d : kUpgradeDescriptors) {
            shop->*d.buyLabel = Label(std::string(d.id) + "Buy", "");
            // A reference, so the new object is stored in the shop's own member. Marks start
            // hidden, and MarksLit() counts the active ones.
            for (auto& mark : shop->*d.marks) {
                mark = GameObject::Create("Mark", &g->transform());
                mark->SetActive(false);
            }
        }
        shop->doubleCoinsUnlockPrice = Label("DoubleCoinsPrice", "");
        error = GameObject::Create("UIError", &g->transform())->AddComponent<engine::AudioSource>();
        error->SetClip(engine::AudioLibrary::Load("ui_error"));
        shop->uiErrorSound = error;
        // The text is kept as a bare pointer, which stays valid because the names passed below are
        // string literals.
        auto note = [this](engine::Signal<>& s, const char* what) {
            s.Connect(*shop, [this, what] { events.push_back(what); });
        };
        note(shop->onToggleUpgradeMaxedOut, "maxed out");
        note(shop->onToggleNotEnoughMoney, "not enough money");
        note(shop->onToggleUpgradeSuccessful, "successful");
        note(shop->onUpdatePixelUpgrades, "pixel upgrades");
        note(shop->onAchievementOneUpgrade, "one upgrade");
        note(shop->onAchievementAllUpgrades, "all upgrades");
    }
    engine::Text* Label(const std::string& name, const std::string& text) {
        auto* t = GameObject::Create(name)->AddComponent<engine::Text>();
        t->text = text;
        return t;
    }
    std::string BuyLabel(UpgradeIndex i) { return (shop->*kUpgradeDescriptors[i].buyLabel)->text; }
    int MarksLit(UpgradeIndex i) {
        int lit = 0;
        for (auto& m : shop->*kUpgradeDescriptors[i].marks) lit += m->activeSelf();
        return lit;
    }

    UpgradeManager* shop = nullptr;
    engine::AudioSource* error = nullptr;
    Events events;
};

TEST_F(UpgradeManagerTest, StartDrawsTheSavedLevels) {
    Make();
    // Set before the first tick, because that is when the shop reads the record. Level 2 makes the
    // next price 1000; level 5 is the top and leaves nothing to buy.
    state->dogShieldLevel = 2;
    state->tripleCoinsLevel = 5;
    tick();
    EXPECT_EQ(shop->dogShieldLevel, 2);
    EXPECT_EQ(MarksLit(kDogShield), 2);
    EXPECT_EQ(BuyLabel(kDogShield), "1000 PIXELS");
    EXPECT_EQ(BuyLabel(kFreezeEnemies), "150 PIXELS");
    EXPECT_EQ(MarksLit(kFreezeEnemies), 0);
    EXPECT_EQ(BuyLabel(kTripleCoins), "MAXED OUT");
    EXPECT_EQ(MarksLit(kTripleCoins), 5);
    EXPECT_EQ(shop->doubleCoinsUnlockPrice->text, "5000 PIXELS");
    EXPECT_TRUE(events.empty());
}

TEST_F(UpgradeManagerTest, PurchasesTable) {
    struct Case {
        const char* name;
        void (U::*press)();
        UpgradeIndex index;
        int level, money;
        int wantLevel, wantMoney;
        Events wantEvents;
        bool wantError;
        std::string wantLabel;
        int wantMarks;
    };
    // Both achievement reports go out with a bought level, even the first one, so "all upgrades"
    // is no proof that all of them are owned.
    const Events bought{"successful", "one upgrade", "all upgrades"};
    const Case cases[] = {
        {"exactly the price", &U::UpgradeFreezeEnemies, kFreezeEnemies, 0, 150, 1, 0, bought,
         false, "400 PIXELS", 1},
        {"one pixel short", &U::UpgradeMoneyMagnet, kMoneyMagnet, 0, 149, 0, 149,
         {"not enough money"}, true, "150 PIXELS", 0},
        {"short at level 3", &U::UpgradeTripleBullets, kTripleBullets, 3, 2499, 3, 2499,
         {"not enough money"}, true, "2500 PIXELS", 3},
        {"the last level", &U::UpgradeDogShield, kDogShield, 4, 5000, 5, 0, bought, false,
         "MAXED OUT", 5},
        {"at the top", &U::UpgradeDogShield, kDogShield, 5, 100000, 5, 100000, {"maxed out"},
         true, "MAXED OUT", 5},
        {"a coin upgrade refreshes its tab", &U::UpgradeDoubleCoins, kDoubleCoins, 1, 1000, 2,
         600,
         {"successful", "one upgrade", "all upgrades", "pixel upgrades"}, false, "1000 PIXELS",
         2},
        {"a coin upgrade at the top", &U::UpgradeTripleCoins, kTripleCoins, 5, 100000, 5, 100000,
         {"maxed out", "pixel upgrades"}, true, "MAXED OUT", 5},
        // Saved levels outside 0..5: priced and marked as the nearest level, never read past.
        {"a negative saved level", &U::UpgradeMoneyMagnet, kMoneyMagnet, -7, 150, 1, 0, bought,
         false, "400 PIXELS", 1},
        {"a saved level past the top", &U::UpgradeFreezeEnemies, kFreezeEnemies, 40, 100000, 40,
         100000, {}, false, "MAXED OUT", 5},
    };
    // One shop serves all rows, so a row has to reset the level, money, marks, sound and lists
    // that the row before left behind.
    Make();
    tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UpgradeDescriptor& d = kUpgradeDescriptors[c.index];
        state->*d.recordLevel = c.level;
        state->currentMoney = c.money;
        for (auto& mark : shop->*d.marks) mark->SetActive(false);
        // The record was changed without the shop's knowledge, so a redraw brings the new level in
        // before the press. Level 40 is kept as it is but drawn as five marks.
        shop->UpdateUpgradesUI();
        // Silenced after the redraw, so a sound playing below can come from the press alone.
        error->Stop();
        events.clear();
        saves.clear();
        UpgradeManager& s = *shop;
        (s.*c.press)();
        // In the row with level -7 the press charges 150, the price at level 0, and writes level
        // 1, not -6. With level 40 nothing is charged or reported and the 40 stays.
        EXPECT_EQ(state->*d.recordLevel, c.wantLevel);
        EXPECT_EQ(shop->*d.shopLevel, c.wantLevel);
        EXPECT_EQ(state->currentMoney, c.wantMoney);
        EXPECT_EQ(events, c.wantEvents);
        EXPECT_EQ(error->isPlaying(), c.wantError);
        EXPECT_EQ(BuyLabel(c.index), c.wantLabel);
        EXPECT_EQ(MarksLit(c.index), c.wantMarks);
        // A save is expected exactly when the level changed, so a refused press must leave the
        // list empty.
        EXPECT_EQ(saves, c.wantLevel != c.level ? std::vector<bool>{false} : std::vector<bool>{});
    }
}

TEST_F(UpgradeManagerTest, ThirtyLevelsBoughtInTurnEndMaxedOut) {
    Make();
    // 150 + 400 + 1000 + 2500 + 5000 = 9050 for one upgrade, 54300 for six. With the exact sum, a
    // balance of 0 at the end means the presses charged just this much.
    state->currentMoney = 6 * 9050;  // the five prices, for every upgrade
    tick();
    void (U::*presses[])() = {&U::UpgradeFreezeEnemies, &U::UpgradeDogShield,
                              &U::UpgradeMoneyMagnet,   &U::UpgradeTripleBullets,
                              &U::UpgradeDoubleCoins,   &U::UpgradeTripleCoins};
    UpgradeManager& s = *shop;
    // A round buys one level of all six upgrades, so the first costs 900 and the last 30000; five
    // rounds of six presses give the thirty saves.
    for (int round = 0; round < 5; ++round)
        for (auto press : presses) (s.*press)();
    EXPECT_EQ(state->currentMoney, 0);
    EXPECT_EQ(saves.size(), 30u);
    for (const UpgradeDescriptor& d : kUpgradeDescriptors) {
        EXPECT_EQ(state->*d.recordLevel, 5) << d.id;
        EXPECT_EQ((shop->*d.buyLabel)->text, "MAXED OUT") << d.id;
    }
    events.clear();
    shop->UpgradeFreezeEnemies();
    EXPECT_EQ(events, Events{"maxed out"});
    EXPECT_EQ(saves.size(), 30u);
}

TEST_F(UpgradeManagerTest, UnlockingOwnsTheUpgradeAtLevelZero) {
    Make();
    // One pixel short of the unlock price. The refused press still sends the pixel upgrades
    // signal, after the one for the missing money.
    state->currentMoney = 4999;
    tick();
    shop->BuyDoubleCoins();
    EXPECT_EQ(events, (Events{"not enough money", "pixel upgrades"}));
    EXPECT_TRUE(error->isPlaying());
    EXPECT_EQ(state->doubleCoinsBought, 0);
    EXPECT_EQ(state->currentMoney, 4999);
    EXPECT_TRUE(saves.empty());

    error->Stop();
    events.clear();
    state->currentMoney = 5000;
    shop->BuyDoubleCoins();
    EXPECT_EQ(events, (Events{"successful", "pixel upgrades"})) << "no achievement for an unlock";
    EXPECT_FALSE(error->isPlaying());
    EXPECT_EQ(state->doubleCoinsBought, 1);
    EXPECT_EQ(state->currentMoney, 0);
    // Owning and level are separate fields: the unlock sets the first to 1 and leaves the level at
    // 0, so the label asks the first level's price, 150.
    EXPECT_EQ(state->doubleCoinsLevel, 0);
    EXPECT_EQ(shop->doubleCoinsLevel, 0);
    EXPECT_EQ(BuyLabel(kDoubleCoins), "150 PIXELS");
    EXPECT_EQ(MarksLit(kDoubleCoins), 0);
    EXPECT_EQ(state->tripleCoinsBought, 0);
    EXPECT_EQ(saves, std::vector<bool>{false});

    // A second press before the hub hides the block charges nothing.
    state->currentMoney = 20000;
    // doubleCoinsBought is already 1, which must stop the charge although 20000 would cover it.
    shop->BuyDoubleCoins();
    EXPECT_EQ(state->currentMoney, 20000);
    EXPECT_EQ(saves.size(), 1u);

    // Unlocking triple coins costs 15000, three times the price of double coins: 20000 - 15000
    // leaves 5000.
    shop->BuyTripleCoins();
    EXPECT_EQ(state->tripleCoinsBought, 1);
    EXPECT_EQ(state->currentMoney, 5000);
    EXPECT_EQ(state->tripleCoinsLevel, 0);
}

}  // namespace
}  // namespace velkor::test
