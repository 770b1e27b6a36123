/*
 * Takes a cage from being laid to being opened or removed, and blinks its sign by swapping two
 * scales. Update watches for a cage at rest and turns its collider from solid to trigger, so a
 * touch can arrive as a collision or as a trigger; both handlers feed Touched, which chooses
 * between opening and plain removal. OnEnable records the spot where the friend will join, so a
 * cage has to be positioned before it is enabled.
 */
#include "game/companions/FriendsCage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/Layers.h"
#include "game/world/MiscGenerator.h"

namespace velkor {

void FriendsCageController::Awake() {
    myRigidbody = GetComponent<engine::Rigidbody2D>();
    myBoxCollider = GetComponent<engine::BoxCollider2D>();
}

void FriendsCageController::OnEnable() {
    // Kept apart from lastPosition, which follows the fall: Open() hands over this spot, not the
    // one where the cage came to rest.
    place_ = transform().position();
    lastPosition = place_;
    if (!ResetsOnEnable()) return;
    // Undoes the settling of an earlier use; a cage left as a kinematic trigger would neither fall
    // nor count time on the ground.
    if (engine::BoxCollider2D* b = myBoxCollider.get()) b->SetIsTrigger(false);
    if (engine::Rigidbody2D* rb = myRigidbody.get()) {
        rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
        rb->SetVelocity({0, 0});
    }
    timeOnGround = 0;
}

bool FriendsCageController::ResetsOnEnable() const {
    return RecordFlag(&GlobalGameController::gameStarted);
}

void FriendsCageController::Update() {
    if (RemovedInBonus() && RecordFlag(&GlobalGameController::bonusLevelActive)) {
        gameObject().SetActive(false);
        return;
    }
    engine::Vector3 p = transform().position();
    engine::BoxCollider2D* b = myBoxCollider.get();
    // Only a frame whose y exactly equals the last one adds time, and the trigger test ends the
    // count once the cage has settled.
    if (p.y == lastPosition.y && b && !b->isTrigger()) {
        timeOnGround += engine::Time::deltaTime();
        if (timeOnGround > kSettleTime) {
            if (engine::Rigidbody2D* rb = myRigidbody.get()) {
                // Has to go with the switch to a trigger below: a dynamic body without a solid
                // collider would sink through the platform.
                rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
                rb->SetVelocity({0, 0});
            }
            b->SetIsTrigger(true);
        }
    }
    lastPosition = p;
}

void FriendsCageController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) Touched(*collision.gameObject);
}

void FriendsCageController::OnTriggerEnter2D(engine::Collider2D& other) {
    Touched(other.gameObject());
}

void FriendsCageController::Touched(const engine::GameObject& other) {
    // The first effective touch deactivates the cage, so a second contact reported in the same
    // step stops here and frees no second friend.
    if (!gameObject().activeInHierarchy()) return;
    GlobalGameController* c = Record();
    // A banked run frees no one (the rolling friend may still be rolling into cages).
    if (c && c->playerDead) return;
    if (other.CompareTag("Player") || other.CompareTag("dogshield")) {
        Open();
        gameObject().SetActive(false);
    } else if (other.layer() == layers::kKillBoxes) {
        gameObject().SetActive(false);
    }
}

void FriendsCageController::Open() {
    GlobalGameController* c = Record();
    // Each generator is checked by itself, so a missing one skips only its own part.
    if (ExplosionGenerator* e = c ? c->theExplosionGenerator.get() : nullptr)
        e->SpawnDefaultExplosion(transform().position() + kExplosionOffset);
    if (MiscGenerator* gen = c ? c->theMiscGenerator.get() : nullptr)
        gen->SpawnFriendFromCage(friendKind, place_);
}

void FriendsCageHelpController::OnEnable() {
    if (!RecordFlag(&GlobalGameController::gameStarted)) return;
    // Clears a timer that may still be running, so the sign never blinks at double pace.
    CancelInvoke(&FriendsCageHelpController::Flash);
    InvokeRepeating(&FriendsCageHelpController::Flash, 0, flashInterval);
}

void FriendsCageHelpController::OnDisable() {
    CancelInvoke(&FriendsCageHelpController::Flash);
}

void FriendsCageHelpController::Flash() {
    transform().SetLocalScale(scales[currentScale]);
    currentScale = currentScale == 1 ? 0 : currentScale + 1;
}

}  // namespace velkor
