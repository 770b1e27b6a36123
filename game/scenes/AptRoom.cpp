#include "game/scenes/AptBuild.h"

namespace velkor {

void BuildAptRoom(AptBuild&) {}

}  // namespace velkor
