#pragma once
// The run scene's sounds: the sources the sound service binds by name, the run's sound controller
// with its tracks, voice lines, barks, coin ladder and single sounds, and the listener that turns
// what the run, the enemies, the companions and the screens report into sounds.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/audio/SoundController.h"
#include "game/scenes/RunBuild.h"

namespace velkor {

class GlobalSoundController;

// The service's own sources (start coin, rewind, loading music, pop-up), made once with it.
void AddServiceSounds(GlobalSoundController& service);

// Runs last in the run scene's build: it reaches every part that reports sounds.
void BuildRunSound(RunBuild& build, const SoundControllerTuning& tuning);

// A sound controller's authored lists: the ladder's length, the tracks, the chances.
std::vector<std::string> CheckRunSound(const SoundController& sound);

}  // namespace velkor
