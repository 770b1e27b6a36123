#pragma once
// When the last stage of the dead menu may remind the player of something: the one-time boosts
// tutorial, the boosts reminder (every 5 plays at most) and the upgrade and pixel-upgrade
// reminders (every 3 plays at most). Prices are read by upgrade level, which comes from the save:
// a level outside the price table is not affordable.
namespace velkor {

class GlobalGameController;

// Plays of every mode.
int Plays(const GlobalGameController& c);

bool BoostsTutorialDue(const GlobalGameController& c);
bool BoostsReminderDue(const GlobalGameController& c);
bool UpgradesReminderSpaced(const GlobalGameController& c);
// A powerup upgrade (dog shield, triple bullets, freeze, magnet) at level 4 or below is affordable.
bool UpgradeReminderWanted(const GlobalGameController& c);
// Double or triple pixels can be bought, or upgraded, with the pixels the player has.
bool PixelReminderWanted(const GlobalGameController& c);

}  // namespace velkor
