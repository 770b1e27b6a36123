#pragma once
// The powerup page's pickup and the manager it starts: the run's, except that the pickup is
// always the dog shield for its scene length, reports the page done and counts nothing; the
// manager works the tutorial's hero, gives the tutorial's grace shield, counts nothing, and ends
// a freeze without the grace. A rewind leaves a running powerup alone.
#include "engine/core/Ref.h"
#include "game/powerups/PowerupManager.h"
#include "game/powerups/Powerups.h"

namespace velkor {

class TutorialManager;

class TutorialPowerupManager : public PowerupManager {
  public:
    engine::Ref<TutorialManager> tutorialManager;

  protected:
    PlayerController* Hero() const override;
    void MakeInvincibleForASecond() override;
    bool RunRules() const override { return false; }
};

class TutorialPowerups : public Powerups {
  public:
    float dogShieldLength = 6;  // scene-authored
    engine::Ref<TutorialPowerupManager> manager;

  protected:
    void ChooseKind() override { SetKind(kDogShield, dogShieldLength); }
    PowerupManager* Manager() const override { return manager.get(); }
    void Collected(PowerupManager* started) override;
};

}  // namespace velkor
