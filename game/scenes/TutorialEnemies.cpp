#include "game/scenes/TutorialParts.h"

#include "game/scenes/RunBuild.h"
#include "game/scenes/TutorialScene.h"

namespace velkor {

void BuildTutorialEnemies(RunBuild& /*build*/, TutorialBuild& /*tb*/, const TutorialTuning& /*t*/) {}

}  // namespace velkor
