#pragma once
// The apartment's furniture, shown as the player level rises; new pieces celebrated.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace velkor {

class AptGUIManager;
class AptSoundController;

class AptFurnitureManager : public engine::Component {
  public:
    // The player level at the last furniture update.
    static constexpr const char* kVisitLevelKey = "LastApartmentVisitLevel";
    // Piece i belongs to player level i + kFirstLevel.
    static constexpr int kFirstLevel = 2;

    // In unlock order; each carries an Animator with the bool "justUnlocked".
    std::vector<engine::Ref<engine::GameObject>> stuffToUnlock;
    // Carries the confetti played on a level-up visit.
    engine::Ref<engine::GameObject> lvlUpConfetti;
    engine::Ref<AptGUIManager> theAptGUIManager;
    engine::Ref<AptSoundController> theAptSoundController;

    // What the last visit earned, shown at once without animation.
    void Start() override;
    void UpdateAptFurniture();

  private:
    // Shows piece `index` (when there is one); `animate` plays its unlock.
    void ShowPiece(int index, bool animate);
    void Celebrate();
};

}  // namespace velkor
