#pragma once
// A powerup pickup on the course. Each time it is laid it shows one of the four kinds, drawn at
// random, with that kind's length from the record; the hero that touches it starts the kind. A
// pickup whose ground has gone drops a row at a time; the bonus level and the lava floor's low
// rows remove it.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/Layers.h"

namespace velkor {

class PowerupManager;

class Powerups : public engine::Component {
  public:
    static constexpr float kDrop = 2.9f;  // one course row
    bool freezeEnemies = false, dogShield = false, moneyMagnet = false, tripleBullets = false;
    int powerupSelector = 0;
    float currentPowerupLength = 0;
    std::array<engine::SpritePtr, 4> powerupSprites;  // by kind; scene-authored
    engine::LayerMask groundMask = engine::LayerMask::Of({layers::kGround, layers::kWires});
    engine::Vector2 groundCheckVector{0, -1};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  protected:
    // What sets the tutorial's pickup apart: the kind it shows, the manager it starts and what a
    // pickup records (the run counts and times it; the tutorial reports the page done).
    virtual void ChooseKind();
    virtual PowerupManager* Manager() const;
    virtual void Collected(PowerupManager* manager);
    // Shows `kind` for `length` seconds.
    void SetKind(int kind, float length);

  private:
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::SpriteRenderer> sprite_;
};

}  // namespace velkor
