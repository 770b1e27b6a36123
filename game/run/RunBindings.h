#pragma once
// Teaches the game-state record to find the run scene's hero, run controller and camera.
#include "game/state/SceneBindings.h"

namespace velkor {

// thePlayer, theGameManager and theCameraController by type, and the hero whose x is the run's
// distance. Safe to call again.
void RegisterRunBindings(SceneBindings& bindings = SceneBindings::Instance());

}  // namespace velkor
