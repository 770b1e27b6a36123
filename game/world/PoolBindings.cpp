/*
 * Registers how each pool field of the game-state record is found when a scene is set up. Most go
 * by their own pooler type, the rest by object name.
 */
#include "game/world/PoolBindings.h"

#include "game/world/ObjectPooler.h"

namespace velkor {

void RegisterPoolBindings(SceneBindings& b) {
    using G = GlobalGameController;
    constexpr uint8_t kRunScenes = kBindRun | kBindTutorial;
    b.ByType("coinPool", &G::coinPool, kRunScenes);
    b.ByType("doubleCoinPool", &G::doubleCoinPool, kRunScenes);
    b.ByType("tripleCoinPool", &G::tripleCoinPool, kRunScenes);
    b.ByType("bouncyPool", &G::bouncyPool, kRunScenes);
    // The pooler header declares no separate type for this pool or the fire and smoke ones, so the
    // object's name tells them apart.
    b.ByName("shootingFriendLaserPool", &G::shootingFriendLaserPool, "ShootingFriendLaserPool",
             kRunScenes);
    b.ByName("firePool", &G::firePool, "FirePool", kRunScenes);
    b.ByName("smokePool", &G::smokePool, "SmokePool", kRunScenes);
    b.ByType("enemyLaserPool", &G::enemyLaserPool, kRunScenes);
    b.ByType("flyingLaserPool", &G::flyingLaserPool, kRunScenes);
    b.ByType("flyingMidLaserPool", &G::flyingMidLaserPool, kRunScenes);
}

}  // namespace velkor
