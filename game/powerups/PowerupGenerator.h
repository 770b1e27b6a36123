#pragma once
// Lays powerup pickups where level generation asks, from its pool.
#include "engine/core/Ref.h"
#include "game/world/ObjectPooler.h"
#include "game/world/Spawners.h"

namespace velkor {

class PowerupGenerator : public PowerupSpawner {
  public:
    engine::Ref<ObjectPooler> powerupPool;  // scene-authored

    void SpawnPowerup(engine::Vector3 position) override;
};

}  // namespace velkor
