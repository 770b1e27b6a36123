#include "game/hub/AptGUIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace velkor {

// A plain first form of the menus and the pop-up stack, so both halves of the hub's interface
// build on one; its owner gives it the camera glitch, the blocker's fade and the rest.
void AptGUIManager::OpenMenu(engine::GameObject* menu) {
    if (!menu) return;
    menu->SetActive(true);
    activeMenu = Object(menu);
    anyMenuActive = true;
}

void AptGUIManager::CloseMenu(engine::GameObject* menu) {
    if (!menu) return;
    menu->SetActive(false);
    activeMenu = Object();
    anyMenuActive = false;
}

void AptGUIManager::OpenPopUp(engine::GameObject* popUp) {
    if (!popUp) return;
    for (const Object& open : activePopUpMenus_)
        if (open.get() == popUp) return;
    popUp->SetActive(true);
    if (engine::GameObject* b = touchBlocker.get()) b->SetActive(true);
    ++activePopUpsCount;
    activePopUpMenus_.emplace_back(popUp);
}

void AptGUIManager::ClosePopUp(engine::GameObject* popUp, bool keepTouchBlocker) {
    auto it = std::find_if(activePopUpMenus_.begin(), activePopUpMenus_.end(),
                           [popUp](const Object& o) { return o.get() == popUp; });
    if (!popUp || it == activePopUpMenus_.end()) return;
    popUp->SetActive(false);
    if (activePopUpsCount == 1 && !keepTouchBlocker)
        if (engine::GameObject* b = touchBlocker.get()) b->SetActive(false);
    --activePopUpsCount;
    activePopUpMenus_.erase(it);
}

// Needed by the room; the menus half fills them.
void AptGUIManager::RateGamePrompt() {}
void AptGUIManager::ApartmentAnimationFinished() {}
// needed by the hub's flow; empty until the menus half fills them.
void AptGUIManager::ToggleCustomize() {}
void AptGUIManager::ToggleUpgrades() {}
void AptGUIManager::SwitchToPixelUpgrades() {}
void AptGUIManager::ToggleApartment() {}
void AptGUIManager::Cancel() {}
void AptGUIManager::ChangeScene() {}

}  // namespace velkor
