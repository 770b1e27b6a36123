#pragma once
// The tutorial's effect service: the run's explosions, flashes and puffs from the tutorial's own
// pools, with no bonus fireworks (the tutorial has no bonus level). Its shakes go to the tutorial
// camera: the scene connects onShakeCamera there.
#include "game/world/ExplosionGenerator.h"

namespace velkor {

class TutorialExplosionGenerator : public ExplosionGenerator {};

}  // namespace velkor
