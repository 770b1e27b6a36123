/*
 * Turns the player level into visible furniture, with the level saved at the last visit as the
 * dividing line. Start brings back what that level had earned; UpdateAptFurniture animates what
 * came since, then saves the current level, so calling it again at the same level shows nothing
 * new.
 */
#include "game/hub/AptFurnitureManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "game/audio/AptSoundController.h"
#include "game/hub/AptGUIManager.h"
#include "game/state/GlobalGameController.h"
#include "game/ui/UIConfetti.h"

namespace velkor {

void AptFurnitureManager::Start() {
    if (!engine::Settings::HasKey(kVisitLevelKey)) return;
    const int last = engine::Settings::GetInt(kVisitLevelKey);
    // A saved level of 4 shows pieces 0 to 2, which belong to levels 2 to 4.
    for (int i = 0; i <= last - kFirstLevel; ++i) ShowPiece(i, false);
}

void AptFurnitureManager::UpdateAptFurniture() {
    GlobalGameController* record = Record();
    const int current = record ? record->currentLevel : 1;
    // Going from level 4 to 6, the loop animates pieces 3 and 4; at an unchanged level of 4 it
    // doesn't run.
    if (engine::Settings::HasKey(kVisitLevelKey)) {
        const int last = engine::Settings::GetInt(kVisitLevelKey);
        // The pieces earned since the last visit; a stored level of 0 or below starts at piece 0.
        for (int i = last - 1; i <= current - kFirstLevel; ++i) ShowPiece(i, true);
        if (last != current) {
            Celebrate();
            if (current > 2 && theAptGUIManager) theAptGUIManager->RateGamePrompt();
        }
    } else {
        for (int i = 0; i <= current - kFirstLevel; ++i) ShowPiece(i, true);
        if (current > 1) Celebrate();
    }
    engine::Settings::SetInt(kVisitLevelKey, current);
    engine::Settings::Save();
}

void AptFurnitureManager::ShowPiece(int index, bool animate) {
    // The level may run past the list, and a low saved level gives a negative index, so both ends
    // are tested here for all the loops.
    if (index < 0 || index >= static_cast<int>(stuffToUnlock.size())) return;
    engine::GameObject* piece = stuffToUnlock[static_cast<size_t>(index)].get();
    if (!piece) return;
    piece->SetActive(true);
    if (!animate) return;
    if (auto* animator = piece->GetComponent<engine::Animator>())
        animator->SetBool("justUnlocked", true);
}

void AptFurnitureManager::Celebrate() {
    if (theAptSoundController) {
        theAptSoundController->AppearPop();
        theAptSoundController->Applause();
    }
    if (lvlUpConfetti)
        if (auto* confetti = lvlUpConfetti->GetComponent<UIConfetti>()) confetti->Play();
}

}  // namespace velkor
