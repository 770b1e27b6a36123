#pragma once
// A hostile shot (the shooter's and the two small flyers'). It vanishes when the bonus level or
// the freeze powerup is on, and bursts on the hero, the hero's shots, the shields and the car.
// What it does to the hero is the hero's own contact rule: the shot is a kill box.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace velkor {

class ExplosionGenerator;

class EnemyLaserController : public engine::Component {
  public:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  protected:
    // Where its burst comes from.
    virtual ExplosionGenerator* Explosions() const;
};

// The big flyer's beam: the friends' powers (layer 17) put it out.
class PrismLaserController : public engine::Component {
  public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace velkor
