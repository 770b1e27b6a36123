#include "game/hub/AptManager.h"

namespace velkor {

// Empty until the hub's flow lands; the menus bind to these.
void AptManager::BackToGame() {}
void AptManager::GoToInvaders() {}
void AptManager::ChooseGameMode(int) {}
void AptManager::ChooseGameLevel(int) {}
void AptManager::ChangeLanguage(const std::string&) {}
void AptManager::QuitGame() {}
void AptManager::RestartScene() {}
void AptManager::Add1KPixels() {}
void AptManager::Add10KPixels() {}
void AptManager::ErasePixels() {}
void AptManager::EraseSaveData() {}
void AptManager::EraseQuestData() {}
void AptManager::EraseLevelData() {}

}  // namespace velkor
