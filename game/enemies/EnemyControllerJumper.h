#pragma once
// The jumper (Hammer): every second it jumps to the platform above or drops through the one it
// stands on, and while it stands an arrow tells which it will do next (never in hardcore). It
// kills by contact and dies by the one-hit rule.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "game/enemies/EnemyRules.h"
#include "game/world/Layers.h"

namespace velkor {

struct EnemyControllerJumperTuning {
    int scoreToGive = 0;
    float jumpForce = 0;  // a one-step force
    engine::LayerMask groundMask = engine::LayerMask::Of({layers::kGround});
};

class EnemyControllerJumper : public engine::Component {
  public:
    static constexpr float kStepInterval = 1;        // seconds between moves
    static constexpr float kArrowGrace = 0.15f;      // the next arrow waits this long after a move
    static constexpr float kDropThroughTime = 0.3f;  // the collider stays a trigger this long
    static constexpr float kLowestLevelY = -3;       // nothing to drop to below this

    EnemyControllerJumperTuning tuning;
    EnemyCore core{EnemyKind::Jumper};
    engine::Ref<engine::GameObject> arrowUp, arrowDown;  // scene-authored hint arrows

    engine::Ref<engine::BoxCollider2D> myBoxCollider2D;
    float myWidth = 0, myHeight = 0;
    bool groundBelow = false, groundAbove = false;
    bool jumpNext = false;
    engine::Vector3 lastPosition{};
    bool grounded = false, groundedRight = false, groundedLeft = false;
    bool arrowDecided = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void Unfreeze() { core.Unfreeze(); }
    void DecideArrow();
    void JumpFall();
    void Fall();
    void CancelArrowDecided();
    void CancelFall();

  protected:
    // Leaving with nowhere to go: a blast only a player could see.
    virtual bool ExplodesWhenStranded() const;

  private:
    void HideArrows();
};

}  // namespace velkor
