#pragma once
// The tutorial's hero: the run hero's sensing, input, jumps, shots and dash, with every action
// gated by the page's permission, every page task reported to the sequencer, and a kill box
// rewinding instead of killing. It runs at one speed from the first frame and counts nothing.
#include "game/run/PlayerController.h"

namespace velkor {

class TutorialManager;

struct TutorialHeroTuning {
    PlayerControllerTuning moves{.moveSpeedSet = 8,
                                 .dampTime = 0.15f,
                                 .jumpForce = 600,
                                 .jumpCooldown = 0.25f,
                                 .laserSpeedSet = 20,
                                 .dashForce = 50};
    float laserEnergyShot = 30;  // the cost of a shot
};

class TutorialPlayerController : public PlayerController {
  public:
    engine::Ref<TutorialManager> tutorialManager;
    float laserEnergyShot = 30;
    float laserEnergyShotNormal = 30;
    float blinkInterval = 0.2f;

    void Start() override;
    void Update() override;

    void MoveDown() override;
    void ActivateFriend() override;
    void ResetVerticalVelocity();

  protected:
    bool Allowed(HeroAction action) const override;
    void Reported(HeroAction action) override;
    bool KeepsRunRules() const override { return false; }
    void DeadlyContact() override;
    void ShotKeyPressed() override;
    void PauseKeyPressed() override;
    bool GesturesRead() const override;
    bool ShakeUsesFriend() const override;
    float ShakeClock() const override;
    CameraController* ShakingCamera() const override;
    float TripleShotCost() const override { return laserEnergyShot_; }
};

}  // namespace velkor
