#include "game/hub/CreditsManager.h"

namespace velkor {

// Empty until the room's parts land; the hub's menus call these.
void CreditsManager::NextCreditsPage() {}
void CreditsManager::PrevCreditsPage() {}

}  // namespace velkor
