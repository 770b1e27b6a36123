#pragma once
// Teaches the record and the run's call slots where the score keeping and the effect services
// are: theScoreManager, theScoreNotificationsManager, theExplosionGenerator and thePixelVFX by
// type, the powerup-streak score, the RunLinks slots they serve (resetScore, startScore,
// spawnBonusExplosions, spawnBouncy, spawnDefaultExplosion and the shot flashes) and the enemies'
// KillRewards. Safe to call again.
#include "game/state/SceneBindings.h"

namespace velkor {

void RegisterScoreBindings(SceneBindings& bindings = SceneBindings::Instance());

}  // namespace velkor
