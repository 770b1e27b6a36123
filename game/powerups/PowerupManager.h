#pragma once
// Keeps at most one powerup running: a pickup starts its kind (a new one replaces the running
// one without its end), the time left counts down, and the end gives the hero the grace shield
// when the kind calls for it. The HUD labels and the start voice are the screens' and the sound
// controller's, reached through signals.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/powerups/PowerupLengthBar.h"

namespace velkor {

class PlayerController;

// Powerup kinds.
enum PowerupKind : int { kFreezeEnemies = 0, kDogShield = 1, kMoneyMagnet = 2, kTripleBullets = 3 };
inline constexpr int kPowerupKinds = 4;

class PowerupManager : public engine::Component {
  public:
    bool freezeEnemies = false, moneyMagnet = false, dogShield = false, tripleBullets = false;
    bool shieldStarted = false;
    bool powerupActive = false;
    float powerupLengthCounter = 0;
    engine::Ref<PowerupLengthBar> thePowerupLengthBar;
    engine::Ref<engine::AudioSource> powerupCollectSound, powerupEndSound;

    engine::Signal<int> onGUIPowerupOn;  // that kind's HUD label
    engine::Signal<> onGUIPowerupsOff;   // every label hidden
    engine::Signal<> onPowerupStartVoice;

    void Start() override;
    void Update() override;

    void ActivatePowerup(bool freeze, bool magnet, bool shield, bool bullets, float length,
                         int kind);
    void StartPowerup();
    void PowerupsOff();
    void PlayerDead();
    // A pickup's voice line (every kind but the dog shield, which has its own).
    void PowerupStartVoice() { onPowerupStartVoice.Emit(); }

  protected:
    // What sets the tutorial's manager apart: its hero, its grace shield, and the run's rules it
    // leaves out (counting, the freeze's lava check, the freeze's grace at the end, and the end
    // effect only in a live run).
    virtual PlayerController* Hero() const;
    virtual void MakeInvincibleForASecond();
    virtual bool RunRules() const { return true; }

  private:
    bool authoredLavaFloorCheck_ = true;
};

}  // namespace velkor
