#include "game/scenes/AptBuild.h"

namespace velkor {

void BuildAptSettingsMenus(AptBuild&) {}

}  // namespace velkor
