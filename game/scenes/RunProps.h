#pragma once
// The run scene's props: smoke and fire on the platforms, the passing car and its trail, the
// frame counter, the start menu's and the HUD's slides, the billboards, the best-distance marker
// and the bonus level's background actors.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/run/PropDice.h"
#include "game/scenes/RunBuild.h"
#include "game/scenes/RunTuning.h"

namespace velkor {

// A platform template's smoke and fire: a spot on each walkable level (`tops`: x from the
// template's centre, walking surface y), and the picture billboard on the long template.
struct PlatformSpot {
    float x, y;
};
void AddPlatformProps(engine::GameObject* platform, const std::vector<PlatformSpot>& spots,
                      bool billboard, const PropDicePtr& dice);

// Call after the screens and the companions exist.
void BuildRunProps(RunBuild& build, const RunTuning& t);
std::vector<std::string> CheckRunProps(const RunBuild& build, const RunTuning& t,
                                       bool kittAvailable);

}  // namespace velkor
