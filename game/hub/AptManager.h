#pragma once
// The hub's flow: settings read at creation, the entry from a run routed to its sub-menu, the
// greeting, the way into a run or the arcade behind the leaving fade, mode, world, language,
// the developer test panel's operations and quitting.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace velkor {

class AptCameraController;
class AptGUIManager;

class AptManager : public engine::Component {
  public:
    engine::Ref<AptGUIManager> theAptGUIManager;
    engine::Ref<AptCameraController> theAptCameraController;

    void BackToGame();
    void GoToInvaders();
    void ChooseGameMode(int chosenGameMode);
    void ChooseGameLevel(int chosenGameLevel);
    void ChangeLanguage(const std::string& key);
    void QuitGame();
    void RestartScene();
    void Add1KPixels();
    void Add10KPixels();
    void ErasePixels();
    void EraseSaveData();
    void EraseQuestData();
    void EraseLevelData();
};

}  // namespace velkor
