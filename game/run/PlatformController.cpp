/*
 * Rolls for an effect when a platform is laid, then places a pooled one at the chosen spot.
 */
#include "game/run/PlatformController.h"

#include "engine/core/GameObject.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

void PlatformController::OnEnable() {
    GlobalGameController* c = Record();
    if (!c || !c->gameStarted || vfxTransforms.empty()) return;
    ObjectGenerator* gen = c->theObjectGenerator.get();
    const float treshold = gen ? gen->tuning.smokeFireVfxTreshold : 0;
    PropDice& d = DiceOf(dice);
    if (d.Percent() >= treshold) return;
    transformChooser_ = d.Range(0, static_cast<int>(vfxTransforms.size()));
    // Spot and effect are drawn before SpawnSmokeFire tests the event, so the dice advance the
    // same with or without it.
    vfxChooser_ = d.Range(0, 2);
    SpawnSmokeFire();
}

void PlatformController::Update() {
    GlobalGameController* c = Record();
    if (c && c->bonusLevelActive) gameObject().SetActive(false);
}

void PlatformController::SpawnSmokeFire() {
    GlobalGameController* c = Record();
    if (!c || c->currentEvent == "halloween") return;
    ObjectPooler* pool = (vfxChooser_ == 0 ? c->smokePool : c->firePool).get();
    const size_t spot = static_cast<size_t>(transformChooser_);
    // SpawnSmokeFire is public, so the spot is checked here too: with an empty list even index 0
    // is out of range.
    engine::Transform* at = spot < vfxTransforms.size() ? vfxTransforms[spot].get() : nullptr;
    if (!pool || !at) return;
    engine::GameObject* vfx = pool->GetPooledObject();
    // Placed before activation, so the effect is at its spot when it starts.
    vfx->transform().SetPosition(at->position());
    vfx->transform().SetRotationZ(at->rotationZ());
    vfx->SetActive(true);
}

}  // namespace velkor
