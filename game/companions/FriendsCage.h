#pragma once
// A friend's cage on the course and the blinking help sign on it. The cage falls onto the
// platform below it, settles (after half a second lying still it stops blocking and turns into
// a trigger) and opens for the hero or anything shielded ("dogshield"): an explosion, and the
// friend it holds joins where the cage was laid. Kill boxes and the bonus level remove it empty.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace velkor {

class FriendsCageController : public engine::Component {
  public:
    static constexpr float kSettleTime = 0.5f;
    static constexpr engine::Vector3 kExplosionOffset{0, 1, 0};

    int friendKind = 0;  // the friend it holds; scene-authored per cage template
    engine::Vector3 lastPosition{};
    float timeOnGround = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Where it was laid: where its friend joins.
    engine::Vector3 place() const { return place_; }
    engine::Rigidbody2D* body() const { return myRigidbody.get(); }
    engine::BoxCollider2D* box() const { return myBoxCollider.get(); }

  protected:
    // What sets the tutorial's cage apart: it resets on every enable (the run's only in a
    // started run), stays through the bonus level and frees its friend through the tutorial.
    virtual bool ResetsOnEnable() const;
    virtual bool RemovedInBonus() const { return true; }
    // Opened by the hero or a shield: the explosion and the friend joining.
    virtual void Open();

  private:
    void Touched(const engine::GameObject& other);
    engine::Ref<engine::Rigidbody2D> myRigidbody;
    engine::Ref<engine::BoxCollider2D> myBoxCollider;
    engine::Vector3 place_{};
};

class FriendsCageHelpController : public engine::Component {
  public:
    float flashInterval = 0.2f;  // scene-authored
    engine::Vector3 scales[2] = {{0.5f, 0.5f, 0.5f}, {0.75f, 0.75f, 0.75f}};
    int currentScale = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Flash();
};

}  // namespace velkor
