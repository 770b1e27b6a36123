#pragma once
// Teaches the record and the run's call slots where the course generators are:
// theObjectGenerator and theLavaFloorGenerator by type, and the slots they serve
// (moveGeneratorTo, lavaFloorStart, lavaFloorEnd). Safe to call again.
#include "game/state/SceneBindings.h"

namespace velkor {

void RegisterWorldBindings(SceneBindings& bindings = SceneBindings::Instance());

}  // namespace velkor
