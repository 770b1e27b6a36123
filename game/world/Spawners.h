#pragma once
// What level generation asks others to place on a platform it has just laid. The enemy spawner and
// the misc generator implement these; a scene without one leaves the generator's reference empty
// and the rolls place nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace velkor {

class EnemySpawner : public engine::Component {
  public:
    virtual void SpawnEnemy(engine::Vector3 at) = 0;  // a ground enemy, its kind chosen there
    virtual void SpawnLowrun(engine::Vector3 at) = 0;
    virtual void SpawnFlying(engine::Vector3 at) = 0;
    virtual void SpawnFlyingMid(engine::Vector3 at) = 0;
    virtual void SpawnFlyingBig(engine::Vector3 at) = 0;
};

// Places a powerup pickup; the misc generator hands level generation's powerups on to it.
class PowerupSpawner : public engine::Component {
  public:
    virtual void SpawnPowerup(engine::Vector3 at) = 0;
};

class MiscSpawner : public engine::Component {
  public:
    virtual void SpawnPowerup(engine::Vector3 at) = 0;
    virtual void SpawnDash(engine::Vector3 at) = 0;
    virtual void SpawnKitt(engine::Vector3 at) = 0;
    virtual void SpawnFriendCage(engine::Vector3 at) = 0;
    virtual void SpawnForeground(engine::Vector3 at) = 0;
};

}  // namespace velkor
