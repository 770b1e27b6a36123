#include "game/hub/AptGUIManager.h"

namespace velkor {

void AptGUIManager::StartSettings() {}

// needed by the menus half
void AptGUIManager::UpdateSettings() {}

// needed by the menus half
void AptGUIManager::OpenGameModeMenu() {}

// needed by the menus half
void AptGUIManager::ToggleStats() {}

}  // namespace velkor
