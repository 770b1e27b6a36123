#include "game/hub/MainMenuKITTController.h"

namespace velkor {

// Empty until the room's parts land; the hub's menus call these.
void MainMenuKITTController::StartMovingKITT() {}

}  // namespace velkor
