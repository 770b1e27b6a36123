/*
 * Rolls once, shortly after each enabling, whether this platform gets coins and on which level,
 * then hands over to the row routines of CoinRowGenerator. The level is drawn before the bouncy
 * and lava checks because both depend on it.
 */
#include "game/world/CoinGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void CoinGenerator::Awake() {
    CoinRowGenerator::Awake();
    myBouncyGenerator = GetComponent<BouncyGenerator>();
}

void CoinGenerator::OnEnable() {
    StopAllCoroutines();
    Invoke(&CoinGenerator::ChoosePlatform, kChooseDelay);
}

void CoinGenerator::OnDisable() {
    StopAllCoroutines();
}

void CoinGenerator::ChoosePlatform() {
    // A copy that left play before the call came lays nothing.
    if (!gameObject().activeInHierarchy()) return;
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c || levels() == 0) return;
    int r = engine::Random::Range(0, 100);
    // r runs from 0 to 99, so a threshold of 30 passes for 0 to 29.
    if (!(c->coinGenerationTreshold > r)) return;
    platformChooser = engine::Random::Range(0, levels());
    BouncyGenerator* bouncy = myBouncyGenerator.get();
    // The level is not drawn again, so a clash leaves this copy without coins.
    if (bouncy && platformChooser == bouncy->platformChooser) return;
    engine::GameObject* b = platformsBeginnings[platformChooser].get();
    if (!b) return;
    if (c->lavaFloorActive && b->transform().position().y <= kLavaLowestLevel) return;
    StartRow();
}

}  // namespace velkor
