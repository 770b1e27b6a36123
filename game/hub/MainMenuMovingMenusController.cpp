#include "game/hub/MainMenuMovingMenusController.h"

namespace velkor {

// Empty until the room's parts land; the hub's menus call these.
void MainMenuMovingMenusController::StartMovingUp() {}
void MainMenuMovingMenusController::StartMovingDown() {}

}  // namespace velkor
