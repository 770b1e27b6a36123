/*
 * Decides from the game record whether the boosts tutorial or one of the shop reminders is due.
 * The functions only read the record, so the shown flag and the last-reminder counts must be
 * updated by whoever shows the reminder. For upgrades, the spacing in plays and the wish to remind
 * are separate questions.
 */
#include "game/screens/Reminders.h"

#include <string>

#include "engine/core/Log.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

constexpr int kTutorialAfterPlays = 2;
constexpr int kBoostsReminderSpacing = 5;
constexpr int kBoostsReminderMoney = 250;  // more than this
constexpr int kUpgradesReminderSpacing = 3;
// Levels 0 to 4 each need a price, so powerupCosts must hold at least five entries.
constexpr int kLastUpgradableLevel = 4;
constexpr int kDoublePixelsLevel = 9;  // above this
constexpr int kTriplePixelsLevel = 15;

// The price of the next upgrade from `level`, if the player can pay it.
bool CanPayUpgrade(const GlobalGameController& c, int level, const char* name) {
    // Comes before the range check, so a fully upgraded item is not logged as lacking a price.
    if (level > kLastUpgradableLevel) return false;
    if (level < 0 || level >= static_cast<int>(c.powerupCosts.size())) {
        engine::Log::Warning(std::string(name) + " " + std::to_string(level) +
                             " has no price in powerupCosts; no reminder for it");
        return false;
    }
    return c.currentMoney >= c.powerupCosts[static_cast<size_t>(level)];
}

}  // namespace

int Plays(const GlobalGameController& c) {
    // The sums stop at the type's limit; a wrapped, negative total would hold back every reminder.
    return SaturatingAdd(SaturatingAdd(c.timesPlayed, c.hcTimesPlayed), c.rmTimesPlayed);
}

bool BoostsTutorialDue(const GlobalGameController& c) {
    return !c.cheatTutorialShown && Plays(c) >= kTutorialAfterPlays;
}

// With the last reminder at 10 plays, the next is due from 15 plays on, given at least 251 money.
bool BoostsReminderDue(const GlobalGameController& c) {
    return Plays(c) >= SaturatingAdd(c.lastBoostsReminder, kBoostsReminderSpacing) &&
           c.currentMoney > kBoostsReminderMoney;
}

bool UpgradesReminderSpaced(const GlobalGameController& c) {
    return Plays(c) >= SaturatingAdd(c.lastUpgradesReminder, kUpgradesReminderSpacing);
}

bool UpgradeReminderWanted(const GlobalGameController& c) {
    // Stops at the first upgrade the player can pay, so later levels are then not checked or
    // logged.
    return CanPayUpgrade(c, c.dogShieldLevel, "dogShieldLevel") ||
           CanPayUpgrade(c, c.tripleBulletsLevel, "tripleBulletsLevel") ||
           CanPayUpgrade(c, c.freezeEnemiesLevel, "freezeEnemiesLevel") ||
           CanPayUpgrade(c, c.moneyMagnetLevel, "moneyMagnetLevel");
}

// The level limits apply only to buying: double from level 10, triple from level 16. An item
// already bought needs just the money for its next upgrade.
bool PixelReminderWanted(const GlobalGameController& c) {
    bool buyDouble = c.currentLevel > kDoublePixelsLevel && c.doubleCoinsBought != 1 &&
                     c.currentMoney >= c.doubleCoinsCost;
    bool buyTriple = c.currentLevel > kTriplePixelsLevel && c.tripleCoinsBought != 1 &&
                     c.currentMoney >= c.tripleCoinsCost;
    bool upgradeDouble =
        c.doubleCoinsBought == 1 && CanPayUpgrade(c, c.doubleCoinsLevel, "doubleCoinsLevel");
    bool upgradeTriple =
        c.tripleCoinsBought == 1 && CanPayUpgrade(c, c.tripleCoinsLevel, "tripleCoinsLevel");
    return buyDouble || buyTriple || upgradeDouble || upgradeTriple;
}

}  // namespace velkor
