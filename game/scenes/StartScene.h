#pragma once
// The first scene (build index 0): the persistent services that live for the whole process, and
// the logo show that plays before the intro.
#include "game/scenes/StartTuning.h"

namespace velkor {

void BuildStartScene(const StartTuning& tuning = {});

}  // namespace velkor
