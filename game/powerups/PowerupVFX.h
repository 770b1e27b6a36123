#pragma once
// The full-screen effect of a powerup: its kind's animation forward at the pickup and reversed
// at the end, after which the effect object switches itself off again.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace velkor {

class PowerupVFXController : public engine::Component {
  public:
    float animationLength = 0;  // game seconds; scene-authored
    int currentPowerupType = 0;

    void Start() override;
    void StartPowerup(int kind);
    void EndPowerup();
    engine::Routine DisablePowerupVFX();

  private:
    void Play(bool reversed, int kind);
    engine::Ref<engine::Animator> animator_;
};

class PowerupVFXGenerator : public engine::Component {
  public:
    engine::Ref<engine::GameObject> powerupVfx;  // scene-authored
    engine::Ref<PowerupVFXController> theVFXController;

    void PowerupPickedUp(int kind);
    void PowerupEnded();
};

}  // namespace velkor
