#pragma once
// The run scene's screens on its canvas: the start menu, the HUD score block and pause button,
// the pause menu with its confirmations, the resume countdown, the death notice and its hints,
// the dead menu's three stages with their pop-ups, the boost offers and reminders, the touch
// blocker and the loading screen. Labels are English until the game is localised.
#include "game/scenes/RunBuild.h"

namespace velkor {

// Fills `build.gui` (made before the run controller) and sets the record's theGUIManager; call
// last, when every pool of the run exists, since it also hands the run controller the pools its
// dead menu empties.
void BuildRunScreens(RunBuild& build);
// The enemies come after the screens: their first-sighting card and shake hint reach the screens
// through this.
void HandEnemiesToTheScreens(RunBuild& build);

}  // namespace velkor
