/*
 * Lays coins one at a time along a chosen level, taking them from pools held by the record. A
 * derived class sets platformChooser and calls StartRow, which picks a routine by coin type; each
 * routine is Row bound to a different spawner. Row then steps from the beginning marker towards
 * the end marker, pausing between coins.
 */
#include "game/world/CoinRowGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

namespace {

// The run is checked for each coin, so a row that outlasts the run keeps stepping but places
// nothing.
void SpawnFrom(ObjectPooler* pool, engine::Vector3 at) {
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c || !c->gameStarted || !pool) return;
    engine::GameObject* coin = pool->GetPooledObject();
    // Placed before it is switched on, so that code run on enabling sees the final position.
    coin->transform().SetPosition(at);
    coin->SetActive(true);
}

}  // namespace

void CoinRowGenerator::Awake() {
    if (GlobalGameController* c = GlobalGameController::control.get())
        distanceBetweenCoins = c->distanceBetweenCoins;
}

void CoinRowGenerator::SpawnDefaultCoins(engine::Vector3 at) {
    GlobalGameController* c = GlobalGameController::control.get();
    SpawnFrom(c ? c->coinPool.get() : nullptr, at);
}
void CoinRowGenerator::SpawnDoubleCoins(engine::Vector3 at) {
    GlobalGameController* c = GlobalGameController::control.get();
    SpawnFrom(c ? c->doubleCoinPool.get() : nullptr, at);
}
void CoinRowGenerator::SpawnTripleCoins(engine::Vector3 at) {
    GlobalGameController* c = GlobalGameController::control.get();
    SpawnFrom(c ? c->tripleCoinPool.get() : nullptr, at);
}

engine::Routine CoinRowGenerator::DefaultCoinsCo() {
    return Row(&CoinRowGenerator::SpawnDefaultCoins);
}
engine::Routine CoinRowGenerator::DoubleCoinsCo() {
    return Row(&CoinRowGenerator::SpawnDoubleCoins);
}
engine::Routine CoinRowGenerator::TripleCoinsCo() {
    return Row(&CoinRowGenerator::SpawnTripleCoins);
}

engine::Routine CoinRowGenerator::Row(void (CoinRowGenerator::*spawn)(engine::Vector3)) {
    // Copied once, so that a later draw of platformChooser cannot move a row already under way to
    // another level.
    const int level = platformChooser;
    float i = 0;
    while (true) {
        if (level < 0 || level >= levels() || level >= static_cast<int>(platformEnds.size()))
            co_return;
        engine::GameObject* b = platformsBeginnings[level].get();
        engine::GameObject* e = platformEnds[level].get();
        if (!b || !e) co_return;
        // Markers are read afresh at each step: the row follows a moving level.
        engine::Vector3 from = b->transform().position();
        // The end is exclusive: with markers 3 apart and a spacing of 1, coins land at offsets 0,
        // 1 and 2. An end at or left of the beginning gives no coins.
        if (!(i < e->transform().position().x - from.x)) co_return;
        (this->*spawn)(from + engine::Vector3{i, 0, 0});
        // A spacing of 0 or less would stack coins on one spot for as long as the level lives.
        if (distanceBetweenCoins <= 0) co_return;
        co_await engine::WaitSeconds{0.05f};
        i += distanceBetweenCoins;
    }
}

void CoinRowGenerator::StartRow() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c) return;
    switch (c->currentCoinType) {
        case 0:
            StartCoroutine(&CoinRowGenerator::DefaultCoinsCo);
            break;
        case 1:
            StartCoroutine(&CoinRowGenerator::DoubleCoinsCo);
            break;
        case 2:
            StartCoroutine(&CoinRowGenerator::TripleCoinsCo);
            break;
        default:
            break;
    }
}

}  // namespace velkor
