#pragma once
// The rules all seven enemy kinds obey, written once: the kill rule of the one-hit kinds and of
// the two with health, the removals that give nothing, the freeze tint, first sight and the
// flyers' death bookkeeping. The kinds share no base class: each holds an EnemyCore and calls
// these from its own hooks, and the table below holds what differs between them.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyCues.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

class ObjectPooler;

enum class EnemyKind { Runner, Jumper, Shooter, Lowrun, Flying, FlyingBig, FlyingMid };
inline constexpr int kEnemyKinds = 7;

enum class EnemyExplosion { Default, Blast, Nova, NovaSuper };

// What sets one kind apart in the shared rules.
struct EnemyKindRules {
    EnemyExplosion explosion;            // its own explosion
    bool explodesRaised;                 // the ground kinds explode at their position + (0, 1, 0)
    bool freezeBody;                     // the freeze tint holds its rigid body
    bool freezeAnimator;                 // and stops its animator
    int GlobalGameController::*counter;  // this run's kills of the kind
    // Flyers only: their death stamp and "alive" flag, which level generation spaces them by.
    float GlobalGameController::*deathStamp;
    bool GlobalGameController::*activeFlag;
    bool hasDeathCue;
    EnemyCue deathCue;
};

const EnemyKindRules& RulesOf(EnemyKind kind);

// "bullet", "dogshield" and "kitt": what kills an enemy.
bool IsKillerTag(const std::string& tag);

// The state every kind keeps for the shared rules, and the rules themselves. `self` is the
// kind's own component.
struct EnemyCore {
    explicit EnemyCore(EnemyKind k) : kind(k) {}

    EnemyKind kind;
    // Scene-authored.
    int scoreToGive = 0;
    // A tutorial copy: its kills give no score, notice or count, and its explosions come from
    // the tutorial's generator (whose shakes go to the tutorial camera).
    bool tutorial = false;
    engine::Ref<engine::GameObject> freezeVfx;
    engine::Ref<EnemyCues> cues;
    // Set at creation.
    engine::Color defaultColor{1, 1, 1, 1};
    engine::Color frozenColor{0, 1, 1, 1};
    bool unfreezed = true;
    bool isVisible = false;
    bool isActivated = false;
    // This enabling has died (or left play): later contacts and kill calls change nothing.
    bool killed = false;
    engine::Ref<engine::SpriteRenderer> mySprite;
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::Rigidbody2D> myRigidbody2D;

    const EnemyKindRules& rules() const { return RulesOf(kind); }
    EnemyCues* Cues() const { return cues.get(); }
    void Cue(EnemyCue cue) const;

    // At creation: caches the object's sprite renderer, animator and rigid body.
    void Awake(engine::Component& self);
    // Each enabling may die once.
    void Enabled() { killed = false; }

    // isVisible = the sprite renderer was seen by a camera in the last drawn frame.
    void ReadVisibility();
    // The first frame it is seen since it was enabled: the caller runs the kind's first-sight
    // actions and sets isActivated.
    bool FirstSightDue() const { return isVisible && !isActivated; }

    // Each frame: freezes when the powerup is on and `canFreeze` holds, thaws when it is off.
    void FreezeTint(bool canFreeze);
    // The thawed look at once (when enabled).
    void Unfreeze();

    // Rule 1: a one-hit kind met an object; a killer tag kills it. True when it died.
    bool KillOneHit(engine::Component& self, const engine::GameObject& other);
    // Rule 2, steps 1-5: a kind with health met an object. `flash` runs the hit flash; `kill`
    // is the kind's kill operation (LowrunKilled, FlyingBigKilled).
    void HitWithHealth(const engine::GameObject& other, float& health,
                       const std::function<void()>& flash,
                       const std::function<void(bool killedByKitt)>& kill);
    // Rule 2, step 6, the part both kinds share. False (and nothing done) when already dead.
    bool KillWithHealth(engine::Component& self, bool killedByKitt);

    // Rules 1 and 3 of the ground kinds: a killer kills; wires, and bouncy tiles when `tiles`,
    // destroy it with its own explosion for nothing.
    void GroundContact(engine::Component& self, const engine::GameObject& other, bool tiles);
    // First sight of every kind but the shooter: the dog's bark, then `line`; the flyers also ask
    // for the shake hint.
    void SightCues(EnemyCue line, bool shakeHint) const;

    // Leaves play without score or counters (wires, tiles, the special events, a jumper with
    // nowhere to go), with the kind's own explosion when `explode`.
    void Remove(engine::Component& self, bool explode);

    engine::Vector3 ExplosionPoint(const engine::Component& self) const;

  private:
    void ExplodeOwn(const engine::Component& self) const;
    void ExplodeKill(const engine::Component& self) const;  // ice while frozen
    void StampFlyerDeath() const;
    void Deactivate(engine::Component& self);
};

// The enemy's own right axis, with its facing: +1 as authored, -1 turned about the vertical
// axis (the engine's transforms turn only about z).
engine::Vector2 FacingRight(const engine::Component& self, float facing);

// Half the width and half the height of the sprite's bounds, as the probes measure them.
engine::Vector2 HalfSize(const engine::SpriteRenderer* sprite);

// A hostile shot: a copy from `pool` at `at`, activated and sent left at `speed`. Nothing
// without a pool.
void LaunchShot(ObjectPooler* pool, engine::Vector3 at, float rotationZ, float speed);

// Probes the ground straight down: true when a collider on `mask` lies within `length`.
bool GroundBelow(engine::Vector2 from, float length, uint32_t mask);

}  // namespace velkor
