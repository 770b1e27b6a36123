#pragma once
// The hub's flow: settings read at creation, the entry from a run routed to its sub-menu, the
// greeting, the way into a run or the arcade behind the leaving fade, mode, world, language,
// the developer test panel's operations and quitting.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace velkor {

class AptCameraController;
class AptGUIManager;
class AptSoundController;
class GlobalSceneController;

// Where an entry from the run opens the hub, first set flag first.
enum class AptEntry { MainButtons, Customize, Upgrades, PixelUpgrades, Stats, Home };
AptEntry AptEntryOf(const GlobalSceneController* scenes);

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

    // Set by the hub's builder with the two above.
    engine::Ref<AptSoundController> theAptSoundController;
    int currentScene = -1;          // build index of the hub, for its reloads
    bool cancelAxisInUse = false;   // one Cancel per press of the back key

    // Settings are read here, so every part that starts after sees them.
    void Awake() override;
    void Start() override;
    void Update() override;

    // The leaving fade has begun: a further play, arcade or language request is ignored.
    bool leaving() const { return leaving_; }

  private:
    engine::Routine WaitForFade();
    // True, and the fade marked as begun, when no leave is under way yet.
    bool BeginLeaving(const char* what);

    bool leaving_ = false;
};

}  // namespace velkor
