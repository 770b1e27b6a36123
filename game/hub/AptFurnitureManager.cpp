#include "game/hub/AptFurnitureManager.h"

namespace velkor {

// Empty until the room's parts land; the hub's menus call these.
void AptFurnitureManager::UpdateAptFurniture() {}

}  // namespace velkor
