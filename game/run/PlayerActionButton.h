#pragma once
// An on-screen button of the button control schemes: acts on the press, not the release, and
// holding it does not repeat.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace velkor {

class PlayerController;

class PlayerActionButton : public engine::Component, public engine::IPointerDownHandler {
  public:
    enum class PlayerAction { MoveUp = 0, MoveDown = 1, Shoot = 2, Friend = 3 };

    PlayerAction playerAction = PlayerAction::MoveUp;  // authored per button

    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;

  protected:
    engine::Ref<PlayerController> player;
};

}  // namespace velkor
