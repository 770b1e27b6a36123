/*
 * Enabling draws whether to lay tiles at all, picks one level at random and starts a routine that
 * places pooled tiles from that level's beginning to its end, with a short wait after each.
 */
#include "game/world/BouncyGenerator.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

void BouncyGenerator::OnEnable() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c || !gameObject().activeInHierarchy() || !(c->timeSinceStart > 1)) return;
    int levels = static_cast<int>(platformsBeginnings.size());
    if (levels == 0) return;
    int r = engine::Random::Range(0, 100);
    // The draw runs from 0 to 99, so a threshold of 25 passes for 25 values in 100.
    if (!(c->bouncyGenerationTreshold > r)) return;
    platformChooser = engine::Random::Range(0, levels);
    StartCoroutine(&BouncyGenerator::Bouncy);
}

void BouncyGenerator::OnDisable() {
    StopAllCoroutines();
}

void BouncyGenerator::SpawnBouncy(engine::Vector3 at) {
    GlobalGameController* c = GlobalGameController::control.get();
    // The routine moves on even when nothing is placed here, so such a tile is skipped, not
    // delayed.
    if (!c || !c->gameStarted) return;
    BouncyPooler* pool = c->bouncyPool.get();
    if (!pool) return;
    engine::GameObject* tile = pool->GetPooledObject();
    tile->transform().SetPosition(at);
    tile->SetActive(true);
}

engine::Routine BouncyGenerator::Bouncy() {
    const int level = platformChooser;
    if (level < 0 || level >= static_cast<int>(platformsBeginnings.size()) ||
        level >= static_cast<int>(platformEnds.size()))
        co_return;
    float i = 0;
    while (true) {
        // Both ends are read again for each tile, so the row follows platforms that move during
        // the waits.
        engine::GameObject* b = platformsBeginnings[level].get();
        engine::GameObject* e = platformEnds[level].get();
        if (!b || !e) co_return;
        engine::Vector3 from = b->transform().position();
        // With ends 1 unit apart the limit is 1.6, so i runs from 0 to 1.5 and gives seven tiles.
        if (!(i < e->transform().position().x + 0.6f - from.x)) co_return;
        SpawnBouncy(from + engine::Vector3{i - 0.3f, -kTileDrop, 0});
        co_await engine::WaitSeconds{0.03f};
        i += 0.25f;
    }
}

}  // namespace velkor
