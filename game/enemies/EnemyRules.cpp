/*
 * Runs the shared life of an enemy: holding and tinting it while frozen, deciding whether a
 * contact kills it, then exploding, hiding, scoring and counting it. What differs per kind is
 * looked up in one table through RulesOf. One-hit kinds die in KillOneHit; kinds with health go
 * through HitWithHealth, whose kill callback leads to KillWithHealth. Remove is the unrewarded way
 * out. These exits test and set killed, so a life ends once until Enabled clears it.
 */
#include "game/enemies/EnemyRules.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "game/run/ScoreManager.h"
#include "game/run/ScoreNotificationsManager.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/Layers.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

namespace {

using G = GlobalGameController;

// Rows must stand in the order of EnemyKind, because RulesOf indexes with the enum's value and
// checks no range. A null deathStamp marks a kind that isn't a flyer; a row with a stamp must also
// have an activeFlag, since StampFlyerDeath tests only the stamp before writing both.
constexpr EnemyKindRules kRules[kEnemyKinds] = {
    // runner
    {EnemyExplosion::Default, true, true, true, &G::thisRunCindysKilled, nullptr, nullptr, false,
     EnemyCue::GhostDead},
    // jumper
    {EnemyExplosion::Default, true, true, true, &G::thisRunHammersKilled, nullptr, nullptr, false,
     EnemyCue::GhostDead},
    // shooter
    {EnemyExplosion::Blast, true, false, true, &G::thisRunHacksKilled, nullptr, nullptr, false,
     EnemyCue::GhostDead},
    // low runner
    {EnemyExplosion::Nova, true, true, false, &G::thisRunMikesKilled, nullptr, nullptr, false,
     EnemyCue::GhostDead},
    // flying
    {EnemyExplosion::Nova, false, false, true, &G::thisRunDronesKilled,
     &G::lastFlyingDeathTimestamp, &G::flyingEnemyActive, true, EnemyCue::GhostDead},
    // big flyer
    {EnemyExplosion::NovaSuper, false, false, false, &G::thisRunSuperDronesKilled,
     &G::lastFlyingBigDeathTimestamp, &G::flyingBigEnemyActive, false, EnemyCue::GhostDead},
    // mid flyer
    {EnemyExplosion::Blast, false, false, true, &G::thisRunMidDronesKilled,
     &G::lastFlyingMidDeathTimestamp, &G::flyingMidEnemyActive, true, EnemyCue::EvilZudizDead},
};

ExplosionGenerator* Explosions(bool tutorial) {
    return RecordRef(tutorial ? &G::tutorialExplosionGenerator : &G::theExplosionGenerator);
}

void Spawn(ExplosionGenerator* e, EnemyExplosion kind, engine::Vector3 at) {
    if (!e) return;
    switch (kind) {
        case EnemyExplosion::Default:
            e->SpawnDefaultExplosion(at);
            break;
        case EnemyExplosion::Blast:
            e->SpawnBlastExplosion(at);
            break;
        case EnemyExplosion::Nova:
            e->SpawnNovaExplosion(at);
            break;
        case EnemyExplosion::NovaSuper:
            e->SpawnNovaSuperExplosion(at);
            break;
    }
}

// A kill by the friends' powers or their shots, or by the hero's dash shield, counts as such.
void CountKiller(G& c, int layer) {
    if (layer == layers::kFriendsPower || layer == layers::kFriendsShots)
        ++c.thisRunEnemiesKilledWithFriendsPowers;
    else if (layer == layers::kDashShield)
        ++c.thisRunEnemiesKilledWithDash;
}

}  // namespace

const EnemyKindRules& RulesOf(EnemyKind kind) {
    return kRules[static_cast<int>(kind)];
}

bool IsKillerTag(const std::string& tag) {
    return tag == "bullet" || tag == "dogshield" || tag == "kitt";
}

void EnemyCore::Cue(EnemyCue cue) const {
    velkor::Cue(cues.get(), cue);
}

void EnemyCore::Awake(engine::Component& self) {
    mySprite = self.GetComponent<engine::SpriteRenderer>();
    myAnimator = self.GetComponent<engine::Animator>();
    myRigidbody2D = self.GetComponent<engine::Rigidbody2D>();
    defaultColor = {1, 1, 1, 1};
    frozenColor = {0, 1, 1, 1};
}

void EnemyCore::ReadVisibility() {
    engine::SpriteRenderer* s = mySprite.get();
    isVisible = s && s->isVisible();
}

void EnemyCore::FreezeTint(bool canFreeze) {
    const bool frozen = RecordFlag(&G::freezeEnemiesActive);
    // unfreezed makes this a one-time switch instead of work repeated each frame. canFreeze
    // matters only on the way in: an enemy already frozen stays so until the powerup ends, even if
    // canFreeze turns false.
    if (frozen && canFreeze && unfreezed) {
        const EnemyKindRules& r = rules();
        if (engine::Rigidbody2D* rb = myRigidbody2D.get(); rb && r.freezeBody)
            rb->SetConstraints(engine::kFreezeAll);
        if (engine::Animator* a = myAnimator.get(); a && r.freezeAnimator) a->SetEnabled(false);
        if (engine::SpriteRenderer* s = mySprite.get()) s->color = frozenColor;
        engine::SetActive(freezeVfx, true);
        unfreezed = false;
    } else if (!frozen && !unfreezed) {
        Unfreeze();
    }
}

// Doesn't ask whether the enemy was frozen, so it can also reset the look when an enemy is
// enabled. The body ends with only its rotation held: it can move again without tipping over.
void EnemyCore::Unfreeze() {
    const EnemyKindRules& r = rules();
    if (engine::Rigidbody2D* rb = myRigidbody2D.get(); rb && r.freezeBody) {
        rb->SetConstraints(engine::kConstraintsNone);
        rb->SetConstraints(engine::kFreezeRotation);
    }
    if (engine::Animator* a = myAnimator.get(); a && r.freezeAnimator) a->SetEnabled(true);
    if (engine::SpriteRenderer* s = mySprite.get()) s->color = defaultColor;
    engine::SetActive(freezeVfx, false);
    unfreezed = true;
}

engine::Vector3 EnemyCore::ExplosionPoint(const engine::Component& self) const {
    engine::Vector3 p = self.transform().position();
    return rules().explodesRaised ? p + engine::Vector3{0, 1, 0} : p;
}

void EnemyCore::ExplodeOwn(const engine::Component& self) const {
    Spawn(Explosions(tutorial), rules().explosion, ExplosionPoint(self));
}

// Ice replaces the kind's own explosion only for kills; Remove calls ExplodeOwn directly, so a
// removal during the freeze keeps the usual one.
void EnemyCore::ExplodeKill(const engine::Component& self) const {
    if (RecordFlag(&G::freezeEnemiesActive)) {
        if (ExplosionGenerator* e = Explosions(tutorial)) e->SpawnIceExplosion(ExplosionPoint(self));
        return;
    }
    ExplodeOwn(self);
}

// Ground kinds leave at the stamp test, having none. There is no tutorial test, so a tutorial
// flyer's death is stamped too, unlike its score and counts.
void EnemyCore::StampFlyerDeath() const {
    const EnemyKindRules& r = rules();
    G* c = Record();
    if (!c || !r.deathStamp) return;
    c->*r.deathStamp = c->timeSinceStart;
    c->lastFlyingAnyDeathTimestamp = c->timeSinceStart;
    c->*r.activeFlag = false;
}

void EnemyCore::Deactivate(engine::Component& self) {
    killed = true;
    self.gameObject().SetActive(false);
}

bool EnemyCore::KillOneHit(engine::Component& self, const engine::GameObject& other) {
    if (killed || !IsKillerTag(other.tag())) return false;
    killed = true;
    const std::string tag = other.tag();
    const int layer = other.layer();
    const EnemyKindRules& r = rules();
    // A null record here turns off hits, score, counts and notice together for a tutorial copy,
    // while cues and explosion go on.
    G* c = tutorial ? nullptr : Record();
    if (tag == "bullet") {
        Cue(EnemyCue::EnemyHit);
        Cue(EnemyCue::KilledEnemy);
        if (c) ++c->thisRunEnemyHits;
    }
    ExplodeKill(self);
    if (r.hasDeathCue) Cue(r.deathCue);
    // Kept for the score notice, which is shown after the enemy has been switched off.
    const engine::Vector3 at = self.transform().position();
    Deactivate(self);
    if (ScoreManager* score = c ? RecordRef(&G::theScoreManager) : nullptr)
        score->AddScoreEnemy(scoreToGive);
    if (c) {
        ++(c->*r.counter);
        ++c->thisRunEnemiesKilled;
        // The car's kills leave the no-kill streak running.
        if (tag != "kitt")
            c->ResetDistanceWithoutKillingEnemies();
        else
            ++c->thisRunEnemiesKilledWithKitt;
        CountKiller(*c, layer);
    }
    StampFlyerDeath();
    if (ScoreNotificationsManager* n = c ? RecordRef(&G::theScoreNotificationsManager) : nullptr)
        n->ShowEnemyKilledScore(scoreToGive, at);
    return true;
}

// Only bullets wear health down; the shield and the car kill at whatever health is left. killed
// isn't set here: the kill callback must reach KillWithHealth, or further contacts would go on
// being processed.
void EnemyCore::HitWithHealth(const engine::GameObject& other, float& health,
                              const std::function<void()>& flash,
                              const std::function<void(bool)>& kill) {
    if (killed) return;
    const std::string tag = other.tag();
    const int layer = other.layer();
    G* c = tutorial ? nullptr : Record();
    if (tag == "bullet") {
        Cue(EnemyCue::EnemyHit);
        // With a health of 100, bullets leave 60, 20 and -20, so the third kills. The flash runs
        // on that last hit as well, before the kill.
        health -= 40;
        if (c) ++c->thisRunEnemyHits;
        flash();
        if (health <= 0) {
            Cue(EnemyCue::KilledEnemy);
            kill(false);
        }
    } else if (tag == "dogshield") {
        kill(false);
    } else if (tag == "kitt") {
        kill(true);
        if (c) ++c->thisRunEnemiesKilledWithKitt;
    } else {
        return;
    }
    // Counted per contact, lethal or not: three shots of the friends' powers count three.
    if (c) CountKiller(*c, layer);
}

// The false return tells the kind's kill operation that this life had already ended. Unlike
// KillOneHit this plays no cue: the bullet sounds come from HitWithHealth, and the table's
// deathCue isn't used.
bool EnemyCore::KillWithHealth(engine::Component& self, bool killedByKitt) {
    if (killed) return false;
    killed = true;
    G* c = tutorial ? nullptr : Record();
    ExplodeKill(self);
    const engine::Vector3 at = self.transform().position();
    Deactivate(self);
    if (ScoreManager* score = c ? RecordRef(&G::theScoreManager) : nullptr)
        score->AddScoreEnemy(scoreToGive);
    if (c) {
        ++(c->*rules().counter);
        ++c->thisRunEnemiesKilled;
        // The car's kill banks the streak only on the lava floor.
        if (!killedByKitt || c->lavaFloorActive) c->ResetDistanceWithoutKillingEnemies();
    }
    StampFlyerDeath();
    if (ScoreNotificationsManager* n = c ? RecordRef(&G::theScoreNotificationsManager) : nullptr)
        n->ShowEnemyKilledScore(scoreToGive, at);
    return true;
}

void EnemyCore::GroundContact(engine::Component& self, const engine::GameObject& other,
                              bool tiles) {
    // A killer is tried first, so an object that is both killer and obstacle still gives score.
    // For an enemy already dead KillOneHit returns false, and Remove's own test then stops the
    // rest.
    if (KillOneHit(self, other)) return;
    if (other.layer() == layers::kWires || (tiles && other.layer() == layers::kBouncy))
        Remove(self, true);
}

void EnemyCore::SightCues(EnemyCue line, bool shakeHint) const {
    Cue(EnemyCue::DogBark);
    Cue(line);
    if (shakeHint && cues) cues->onShakeYourPhoneText.Emit();
}

void EnemyCore::Remove(engine::Component& self, bool explode) {
    if (killed) return;
    if (explode) ExplodeOwn(self);
    Deactivate(self);
    // A flyer leaving play without a kill must be stamped too, or its active flag would stay set
    // after it is gone.
    StampFlyerDeath();
}

engine::Vector2 FacingRight(const engine::Component& self, float facing) {
    return self.transform().right() * facing;
}

engine::Vector2 HalfSize(const engine::SpriteRenderer* sprite) {
    // Without a sprite the enemy is measured as a 0.8 by 0.8 square.
    if (!sprite) return {0.4f, 0.4f};
    engine::Rect b = sprite->bounds();
    return {b.width / 2, b.height / 2};
}

void LaunchShot(ObjectPooler* pool, engine::Vector3 at, float rotationZ, float speed) {
    if (!pool) return;
    engine::GameObject* shot = pool->GetPooledObject();
    // Placed before it is activated, so whatever runs on enabling sees the new position and not
    // the one from its last use. rotationZ turns only the object; a speed of 5 gives the velocity
    // (-5, 0) at any angle.
    shot->transform().SetPosition(at);
    shot->transform().SetRotationZ(rotationZ);
    shot->SetActive(true);
    // Always to the left, whichever way the enemy faces.
    if (auto* rb = shot->GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({-speed, 0});
}

bool GroundBelow(engine::Vector2 from, float length, uint32_t mask) {
    // From (2, 1) with length 0.5 the line ends at (2, 0.5).
    return static_cast<bool>(
        engine::Physics2D::Linecast(from, from + engine::Vector2{0, -length}, mask));
}

}  // namespace velkor
