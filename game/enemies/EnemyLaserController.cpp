/*
 * Takes a hostile shot out of play by deactivating its object: Update does so while the record
 * says the bonus level or the freeze is on, and a trigger contact does so after a small burst. The
 * beam class shares none of this and answers to a single layer.
 */
#include "game/enemies/EnemyLaserController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/Layers.h"

namespace velkor {

void EnemyLaserController::Update() {
    // Freezing clears every hostile shot in flight.
    GlobalGameController* c = Record();
    if (c && (c->bonusLevelActive || c->freezeEnemiesActive)) gameObject().SetActive(false);
}

void EnemyLaserController::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag != "bullet" && tag != "Player" && tag != "dogshield" && tag != "kitt") return;
    // A missing generator costs only the effect; the shot still goes.
    if (ExplosionGenerator* e = Explosions()) e->SpawnSmallExplosion(transform().position());
    gameObject().SetActive(false);
}

ExplosionGenerator* EnemyLaserController::Explosions() const {
    return RecordRef(&GlobalGameController::theExplosionGenerator);
}

void PrismLaserController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().layer() == layers::kFriendsPower) gameObject().SetActive(false);
}

}  // namespace velkor
