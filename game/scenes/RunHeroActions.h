#pragma once
// The hero's actions in a run scene: the laser-floppy and afterimage pools with their templates,
// the dash shield's collider, the shot sound, the dash pickup template, and the on-screen
// buttons and laser-energy pips on the run canvas.
#include <functional>

#include "engine/core/Prefab.h"
#include "game/scenes/RunBuild.h"

namespace velkor {

struct HeroActionsTuning {
    float afterimageTimeToFade = 0.35f;
    int laserPoolSize = 6;
    int tripleLaserPoolSize = 9;
    int afterimagePoolSize = 15;
};

// Call once the hero and the camera exist. Adds the button layouts and pips to `build`.
void BuildHeroActions(RunBuild& build, const HeroActionsTuning& t = HeroActionsTuning{});

// A dash pickup (inactive), for the level generation's dash pool. `addPickup` adds the scene's
// kind of pickup rule (the run's when empty).
engine::Prefab DashPickupTemplate(std::function<void(engine::GameObject&)> addPickup = {});

}  // namespace velkor
