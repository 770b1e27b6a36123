#pragma once
// The run scene's score keeping and effects: the score manager, the score pop-ups and flying
// pixel icons on their canvas, the pixel pools with their pickups, the explosion service with
// every explosion pool and the bonus fireworks, and the pixel pickup bursts.
#include <array>

#include "game/run/ScoreManager.h"
#include "game/scenes/RunBuild.h"

namespace velkor {

struct RunEffectsTuning {
    // Per pixel size: single, double, triple.
    std::array<int, 3> pixelScore{10, 20, 30};
    float magnetMaxDistance = 6;
    int pixelPoolSize = 40;
    int popupPoolSize = 6;
    int flyingPoolSize = 6;
    int explosionPoolSize = 4;
    int shotVfxPoolSize = 6;
    int bonusExplosionCount = 5;
};

class ExplosionGenerator;
// Adds the effect service of the scene's kind to its object; null adds the run's.
using ExplosionGeneratorMaker = ExplosionGenerator* (*)(engine::GameObject&);
// The explosions, muzzle flashes, bouncy puffs and black hole, with the bonus level's fireworks
// (none with a count of 0) riding the build's camera.
ExplosionGenerator* BuildExplosions(const RunBuild& build, const RunEffectsTuning& t,
                                    ExplosionGeneratorMaker make = nullptr);

// Builds them into the scene being loaded; call after the camera exists.
void BuildRunEffects(RunBuild& build, const ScoreManagerTuning& score = ScoreManagerTuning{},
                     const RunEffectsTuning& t = RunEffectsTuning{});

}  // namespace velkor
