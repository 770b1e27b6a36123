/*
 * Every purchase works on the game record, and the shop's own levels are copies taken for drawing.
 * The public calls pick a descriptor and pass it to Upgrade, which sells the next level, or to
 * Unlock, which sells the one-time unlock. Both check the price against currentMoney, change the
 * record, save, send their signals and then redraw from the record. Without a record, nothing is
 * sold or drawn.
 */
#include "game/progression/UpgradeManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/progression/UpgradeDescriptors.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

// The price of the level after `level`, when the record's table has one.
bool PriceAt(const GlobalGameController& c, int level, int& price) {
    // The current level is the index, so entry 0 is the price of level 1. Outside the table, price
    // keeps its old value.
    if (level < 0 || level >= static_cast<int>(c.powerupCosts.size())) return false;
    price = c.powerupCosts[static_cast<size_t>(level)];
    return true;
}

std::string Words(const engine::Ref<engine::Text>& t) { return t ? t->text : std::string(); }

GlobalGameController* RecordOrWarn() {
    GlobalGameController* c = Record();
    if (!c) engine::Log::Warning("UpgradeManager: no game record, the shop stays as it is");
    return c;
}

}  // namespace

int UpgradeManager::ClampedLevel(int level) const {
    // The inner max is needed because std::clamp requires its upper bound not to be below the
    // lower one. With a top of 5, a saved 9 reads as 5 and a saved -3 as 0.
    return std::clamp(level, 0, std::max(maxPowerupLevel, 0));
}

void UpgradeManager::CopyLevels() {
    GlobalGameController* c = Record();
    if (!c) return;
    for (const UpgradeDescriptor& d : kUpgradeDescriptors) this->*d.shopLevel = c->*d.recordLevel;
}

void UpgradeManager::UpdateUpgradesUI() {
    GlobalGameController* c = RecordOrWarn();
    if (!c) return;
    CopyLevels();
    const std::string unit = Words(pixelTextForBuyButtons);
    for (const UpgradeDescriptor& d : kUpgradeDescriptors) {
        // A saved level can be anything: it only ever reads inside the marks and the prices.
        const int level = ClampedLevel(this->*d.shopLevel);
        const Marks& marks = this->*d.marks;
        // The marks array holds five, so a higher top level still draws no more than five.
        for (int i = 0; i < std::min(level, static_cast<int>(marks.size())); ++i)
            if (marks[static_cast<size_t>(i)]) marks[static_cast<size_t>(i)]->SetActive(true);
        int price = 0;
        if (engine::Text* label = (this->*d.buyLabel).get()) {
            // At level 2 of 5 the label shows powerupCosts[2], the price of level 3. A level
            // missing from the table gets the maxed-out label too.
            label->text = level < maxPowerupLevel && PriceAt(*c, level, price)
                              ? std::to_string(price) + " " + unit
                              : Words(maxedOutTextForBuyButtons);
        }
        if (d.unlockPriceLabel) {
            if (engine::Text* t = (this->*d.unlockPriceLabel).get())
                t->text = std::to_string(c->*d.unlockCost) + " " + unit;
        }
    }
}

void UpgradeManager::Refuse(engine::Signal<>& popUp) {
    popUp.Emit();
    if (uiErrorSound) uiErrorSound->Play();
}

void UpgradeManager::Upgrade(const UpgradeDescriptor& d) {
    GlobalGameController* c = RecordOrWarn();
    if (!c) return;
    // The raw level decides which branch runs, and only the sale uses the clamped one: a saved -2
    // is sold as level 0 and becomes 1.
    const int saved = c->*d.recordLevel;
    int price = 0;
    if (saved == maxPowerupLevel) {
        Refuse(onToggleUpgradeMaxedOut);
    } else if (saved < maxPowerupLevel) {
        const int level = ClampedLevel(saved);
        // The price is looked up before any money moves, so a gap in the table costs nothing and
        // opens the maxed-out pop-up, in line with the label.
        if (!PriceAt(*c, level, price)) {
            engine::Log::Warning("UpgradeManager: no price for level " + std::to_string(level + 1) +
                                 " of " + d.id);
            Refuse(onToggleUpgradeMaxedOut);
        } else if (c->currentMoney < price) {
            Refuse(onToggleNotEnoughMoney);
        } else {
            // Money and level both change before the save, so it never holds one without the
            // other. The signals come last, when their listeners can already read the new level.
            c->currentMoney -= price;
            c->*d.recordLevel = level + 1;
            this->*d.shopLevel = c->*d.recordLevel;
            c->SaveGame(false);
            onToggleUpgradeSuccessful.Emit();
            onAchievementOneUpgrade.Emit();
            onAchievementAllUpgrades.Emit();
        }
    }
    // Above the top level (the top lowered in the scene) nothing is sold; the menu is redrawn.
    UpdateUpgradesUI();
    // Sent after a refusal as well as a sale, but only for the two coin upgrades.
    if (d.isCoinUpgrade()) onUpdatePixelUpgrades.Emit();
}

void UpgradeManager::Unlock(const UpgradeDescriptor& d) {
    GlobalGameController* c = RecordOrWarn();
    if (!c) return;
    // The unlock has its own price in the record, apart from powerupCosts, and buying it leaves
    // the upgrade's level alone.
    const int price = c->*d.unlockCost;
    if (c->*d.bought == 1) {
        // Owned already (a second press before the block hid): nothing is charged twice.
    } else if (c->currentMoney < price) {
        Refuse(onToggleNotEnoughMoney);
    } else {
        // As in Upgrade, payment and ownership are both set before the save, and the pop-up signal
        // follows it.
        c->currentMoney -= price;
        c->*d.bought = 1;
        c->SaveGame(false);
        onToggleUpgradeSuccessful.Emit();
    }
    UpdateUpgradesUI();
    this->*d.shopLevel = c->*d.recordLevel;
    onUpdatePixelUpgrades.Emit();
}

// These calls take no arguments; each one fixes the table row, and the two Buy calls go to Unlock
// instead of Upgrade.
void UpgradeManager::UpgradeFreezeEnemies() { Upgrade(kUpgradeDescriptors[kFreezeEnemies]); }
void UpgradeManager::UpgradeDogShield() { Upgrade(kUpgradeDescriptors[kDogShield]); }
void UpgradeManager::UpgradeMoneyMagnet() { Upgrade(kUpgradeDescriptors[kMoneyMagnet]); }
void UpgradeManager::UpgradeTripleBullets() { Upgrade(kUpgradeDescriptors[kTripleBullets]); }
void UpgradeManager::UpgradeDoubleCoins() { Upgrade(kUpgradeDescriptors[kDoubleCoins]); }
void UpgradeManager::UpgradeTripleCoins() { Upgrade(kUpgradeDescriptors[kTripleCoins]); }
void UpgradeManager::BuyDoubleCoins() { Unlock(kUpgradeDescriptors[kDoubleCoins]); }
void UpgradeManager::BuyTripleCoins() { Unlock(kUpgradeDescriptors[kTripleCoins]); }

}  // namespace velkor
