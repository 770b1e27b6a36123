#include "game/hub/AptGUIManager.h"

namespace velkor {

void AptGUIManager::StartSettings() {}

// needed by the hub's flow; empty until the settings half fills them.
void AptGUIManager::ToggleStats() {}
void AptGUIManager::ToggleControlsShow() {}
void AptGUIManager::ToggleLanguageShow() {}
void AptGUIManager::NewLanguageChosen() {}
void AptGUIManager::UpdateGameModeButtons() {}
void AptGUIManager::UpdateGameLevelButtons() {}

}  // namespace velkor
