#pragma once
// The run scenes "Endless_1" (world 0) and "Endless_2" (world 1): the hero with its body and
// colliders, the hand-placed course, the start and destruction points, the camera and the run
// controller. Runs inside a scene build (a construction scope).
#include "game/scenes/RunCompanions.h"
#include "game/scenes/RunEnemies.h"
#include "game/scenes/RunTuning.h"
#include "game/scenes/RunWorld.h"

namespace velkor {

// A scene that breaks a precondition (see SceneValidator.h) is refused.
void BuildRunScene(int world, const RunTuning& tuning = RunTuning{},
                   const RunWorldTuning& worldTuning = RunWorldTuning{},
                   const EnemiesTuning& enemies = EnemiesTuning{},
                   const FriendsTuning& friends = FriendsTuning{});

}  // namespace velkor
