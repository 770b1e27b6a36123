/*
 * Retires a floppy by age, by kill box or by position. OnEnable restarts both counters, so a
 * reused floppy gets its full lifetime again.
 */
#include "game/run/LaserFloppyController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void LaserFloppyController::Awake() {
    gameObject().SetTag("bullet");
}

void LaserFloppyController::OnEnable() {
    frames_ = 0;
    age_ = 0;
}

void LaserFloppyController::Update() {
    age_ += engine::Time::deltaTime();
    // Age is tested ahead of the frame gate, so it works on every update and even without a
    // game-state record.
    if (age_ > maxLifetime) {
        gameObject().SetActive(false);
        return;
    }
    // The far check need not run every frame.
    if (++frames_ < 6) return;
    // The check below runs on the 6th, 12th and 18th update, and so on.
    frames_ = 0;
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c) return;
    bool beyond =
        c->friendlyLaserDestructionPoint &&
        transform().position().x > c->friendlyLaserDestructionPoint->transform().position().x;
    if (beyond || c->bonusLevelActive) gameObject().SetActive(false);
}

void LaserFloppyController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag() == "killbox") gameObject().SetActive(false);
}

}  // namespace velkor
