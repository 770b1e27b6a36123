#pragma once
// The hub's interface. One component in two halves: the menus, pop-ups, back key, apartment
// slide, shop, prompts, links and loading panel (AptGUIManager.cpp); the settings, control
// schemes, language, statistics, modes and worlds (AptGUISettings.cpp).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace velkor {

class AptCameraController;
class AptFurnitureManager;
class AptManager;
class MainMenuMovingMenusController;

class AptGUIManager : public engine::Component {
  public:
    using Object = engine::Ref<engine::GameObject>;

    // ---- Menus, pop-ups and the rest of the hub's screens (AptGUIManager.cpp) ----
    engine::Ref<AptManager> theAptManager;
    engine::Ref<AptCameraController> theAptCameraController;
    engine::Ref<AptFurnitureManager> theAptFurnitureManager;
    engine::Ref<MainMenuMovingMenusController> theMovingMenusController;
    Object touchBlocker;
    Object activeMenu;
    bool anyMenuActive = false;
    int activePopUpsCount = 0;

    void OpenMenu(engine::GameObject* menu);
    void CloseMenu(engine::GameObject* menu);
    void OpenPopUp(engine::GameObject* popUp);
    void ClosePopUp(engine::GameObject* popUp, bool keepTouchBlocker);
    const std::vector<Object>& activePopUpMenus() const { return activePopUpMenus_; }
    // needed by the hub's flow (AptManager): entry routing, the back key, leaving, the play button.
    Object gameModesMenu;
    void ToggleCustomize();
    void ToggleUpgrades();
    void SwitchToPixelUpgrades();
    void ToggleApartment();
    void Cancel();
    void ChangeScene();

    // ---- Settings, control schemes, language, statistics, modes and worlds (AptGUISettings.cpp) ----
    // Called by the hub's start once the menus are bound.
    void StartSettings();
    // needed by the hub's flow (AptManager): entry routing, the scheme chooser, mode, world, language.
    bool controlsActiveFirstTime = false;
    void ToggleStats();
    void ToggleControlsShow();
    void ToggleLanguageShow();
    void NewLanguageChosen();
    void UpdateGameModeButtons();
    void UpdateGameLevelButtons();

  private:
    // ---- Menus half ----
    std::vector<Object> activePopUpMenus_;

    // ---- Settings half ----
};

}  // namespace velkor
