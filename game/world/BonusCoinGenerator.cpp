/*
 * Each round draws one point at random, sets the coin counter and starts a repeating spawn, which
 * after its last coin cancels itself and starts the next round.
 */
#include "game/world/BonusCoinGenerator.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

void BonusCoinGenerator::OnEnable() {
    DecideCoins();
}

void BonusCoinGenerator::OnDisable() {
    CancelInvoke(&BonusCoinGenerator::SpawnBonusCoins);
}

void BonusCoinGenerator::DecideCoins() {
    if (genPoints.empty()) return;
    genPointChooser = engine::Random::Range(0, static_cast<int>(genPoints.size()));
    if (engine::GameObject* p = genPoints[genPointChooser].get())
        spawnPosition = p->transform().position();
    counter = kBurst;
    // The first coin comes after 0.15 s and the ninth about 0.55 s after the burst was set up.
    InvokeRepeating(&BonusCoinGenerator::SpawnBonusCoins, 0.15f, 0.05f);
}

void BonusCoinGenerator::Update() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c || !c->bonusLevelActive || genPoints.empty()) return;
    // The burst keeps pace with its moving point.
    if (engine::GameObject* p = genPoints[genPointChooser].get())
        spawnPosition.x = p->transform().position().x;
}

void BonusCoinGenerator::SpawnBonusCoins() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (CoinPooler* pool = c ? c->coinPool.get() : nullptr) {
        engine::GameObject* coin = pool->GetPooledObject();
        engine::Vector3 at = spawnPosition;
        if (localHeightChooser == 1) at.y += kHeightStep;
        // Nine is odd, so when a burst starts low the next one starts high.
        localHeightChooser = 1 - localHeightChooser;
        coin->transform().SetPosition(at);
        coin->SetActive(true);
    }
    // The value is tested before it is lowered, so 9 gives nine calls; a call that finds no pool
    // still counts.
    if (counter-- == 1) {
        // The old repeat has to end before DecideCoins starts another, or this would cancel the
        // new one.
        CancelInvoke(&BonusCoinGenerator::SpawnBonusCoins);
        DecideCoins();
    }
}

}  // namespace velkor
