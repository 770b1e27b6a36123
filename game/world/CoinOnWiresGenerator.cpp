/*
 * Draws one wire at random on enabling and starts its coin row in the same call; disabling stops
 * the row.
 */
#include "game/world/CoinOnWiresGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace velkor {

void CoinOnWiresGenerator::OnEnable() {
    if (!gameObject().activeInHierarchy() || levels() == 0) return;
    platformChooser = engine::Random::Range(0, levels());
    StartRow();
}

void CoinOnWiresGenerator::OnDisable() {
    StopAllCoroutines();
}

}  // namespace velkor
