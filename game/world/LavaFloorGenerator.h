#pragma once
// Lays lava strips from the hero onwards while the lava floor is on. Strips already laid stay
// until their own LavaFloorController sees the event over.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

class LavaFloorGenerator : public engine::Component {
  public:
    static constexpr float kLavaY = -5.2f;

    float lavaCheckFrames = 0;
    engine::Ref<engine::GameObject> groundGenerationPoint;  // scene-authored
    engine::Ref<ObjectPooler> theLavaFloorPool;             // scene-authored
    engine::Ref<engine::Transform> hero;                    // the lava starts under it
    float lavaFloorWidth = 0;
    bool spawnLavaFloor = false;

    void Start() override;
    void Update() override;

    void StartLavaFloor();
    void EndLavaFloor();
    void DelayedGetColliderSize();
};

}  // namespace velkor
