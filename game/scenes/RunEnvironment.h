#pragma once
// The run's changing look: the environment manager with its skies and tints, three background
// rows of two leapfrogging copies each, rain and wind, and the "halloween" event's look. The
// manager follows the run's calls and the friend generator's maybe-change.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/RunBuild.h"
#include "game/world/EnvironmentManager.h"

namespace velkor {

struct RunEnvironmentTuning {
    // A freed friend may change the look once a minute at most; the bonus level's and the lava
    // floor's ends change it too, so it turns over about once a minute.
    EnvironmentManagerTuning manager{.minTimeBetweenChange = 60};
    // Units per second on screen, from the back: far hills, far skyline, near skyline. The old
    // rows kept to a quarter and a half of the hero's 8 units a second.
    float scrollSpeeds[3] = {-1, -2, -4};
    float rowY[3] = {-1.4f, -2.25f, -3.25f};  // the rows' feet, below the camera's centre
};

// Builds the look into the run scene; call once the enemies and the friend generator exist.
void BuildRunEnvironment(RunBuild& build, const RunEnvironmentTuning& t = RunEnvironmentTuning{});
// The three background rows, two leapfrogging copies each, tinted `tint`, on `background` (which
// rides with the camera). Back to front.
std::vector<engine::SpriteRenderer*> LaySkyline(engine::GameObject* background,
                                                const RunEnvironmentTuning& t, engine::Color tint);
// A foreground prop that slides past and follows the environment's tint.
engine::Prefab ForegroundProp(engine::Prefab prop);
// The environment's needs: enough skies and tints, the event's six layers.
std::vector<std::string> CheckRunEnvironment(const RunBuild& build);

}  // namespace velkor
