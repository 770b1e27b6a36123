#pragma once
// Teaches the game-state record to find the run and tutorial scenes' pools.
#include "game/state/SceneBindings.h"

namespace velkor {

// coinPool ... flyingMidLaserPool by type; shootingFriendLaserPool, firePool and smokePool from
// the objects "ShootingFriendLaserPool", "FirePool" and "SmokePool". Safe to call again.
void RegisterPoolBindings(SceneBindings& bindings = SceneBindings::Instance());

}  // namespace velkor
