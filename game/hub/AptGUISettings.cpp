#include "game/hub/AptGUIManager.h"

namespace velkor {

void AptGUIManager::StartSettings() {}

}  // namespace velkor
