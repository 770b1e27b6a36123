#include "game/scenes/AptBuild.h"

namespace velkor {

void BuildAptMenus(AptBuild&) {}

}  // namespace velkor
