#pragma once
// The runner (Zeded): patrols the platform it was put on at moveSpeed, turning round at the ends
// and at bouncy tiles, and kills by contact alone. It dies by the one-hit rule.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/enemies/EnemyRules.h"
#include "game/world/Layers.h"

namespace velkor {

// Authored with the runner templates.
struct EnemyControllerRunnerTuning {
    int scoreToGive = 0;
    float moveSpeed = 0;  // units per second
    engine::LayerMask groundAndBouncyMask =
        engine::LayerMask::Of({layers::kGround, layers::kBouncy});
};

class EnemyControllerRunner : public engine::Component {
  public:
    static constexpr float kStuckHopForce = 100;

    EnemyControllerRunnerTuning tuning;
    EnemyCore core{EnemyKind::Runner};

    float myWidth = 0, myHeight = 0;  // half the sprite's width and height
    bool isGrounded = false;
    bool groundInFront = true;
    bool isBlockedBouncy = false;
    engine::RaycastHit2D forwardCheckHits[3], groundCheckHits[3];
    int forwardRaycastHits = 0, forwardRayGroundHits = 0, forwardRayBouncyHits = 0;
    int groundRaycastHits = 0, groundRayGroundHits = 0, groundRayBouncyHits = 0;
    float possibleRotations[2] = {0, 180};
    int chosenRotation = 0;
    float facing = 1;  // +1 as authored, -1 turned round
    bool movingRight = false;
    engine::Vector3 lastPosition{};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void Unfreeze() { core.Unfreeze(); }
    // Turns round about the vertical axis.
    void RotateEnemy() { facing = -facing; }

  protected:
    // Which way it faces when enabled: either way, with equal chance.
    virtual void ChooseFacing();
    // Each frame after its own turns at edges and tiles: a scene's further turning rule.
    virtual void AfterTurns() {}
};

}  // namespace velkor
