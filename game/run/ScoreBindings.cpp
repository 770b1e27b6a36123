/*
 * Binds the score and effect components to the record for run and tutorial scenes, then fills the
 * RunLinks and KillRewards slots with functions that forward to them. Those functions store no
 * component pointer: each call looks its target up through the current record, so a slot filled
 * once follows whatever the record holds at that moment and does nothing while the record or
 * component is absent.
 */
#include "game/run/ScoreBindings.h"

#include "game/run/RunLinks.h"
#include "game/run/ScoreManager.h"
#include "game/run/ScoreNotificationsManager.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/KillRewards.h"
#include "game/world/PixelVFXGenerator.h"

namespace velkor {

namespace {

// Null without a record or without a score manager in it, which is why each caller tests the
// result.
ScoreManager* Score() {
    GlobalGameController* c = GlobalGameController::control.get();
    return c ? c->theScoreManager.get() : nullptr;
}
ExplosionGenerator* Explosions() {
    GlobalGameController* c = GlobalGameController::control.get();
    return c ? c->theExplosionGenerator.get() : nullptr;
}

}  // namespace

void RegisterScoreBindings(SceneBindings& b) {
    using G = GlobalGameController;
    constexpr uint8_t kRunScenes = kBindRun | kBindTutorial;
    b.ByType("theScoreManager", &G::theScoreManager, kRunScenes);
    b.ByType("theScoreNotificationsManager", &G::theScoreNotificationsManager, kRunScenes);
    b.ByType("theExplosionGenerator", &G::theExplosionGenerator, kRunScenes);
    b.ByType("thePixelVFX", &G::thePixelVFX, kRunScenes);
    // Hands over the field itself as a member pointer, so the bindings can reach the streak score
    // without knowing ScoreManager's methods.
    b.NoPowerupScore(&G::theScoreManager, &ScoreManager::noPowerupScoreCount);

    RunLinks& links = RunLinks::Instance();
    links.resetScore = [] {
        if (ScoreManager* s = Score()) s->ResetScore();
    };
    links.startScore = [] {
        if (ScoreManager* s = Score()) s->StartScore();
    };
    links.spawnBonusExplosions = [] {
        if (ExplosionGenerator* e = Explosions()) e->SpawnBonusExplosions();
    };
    links.spawnBouncy = [](engine::Vector3 at) {
        if (ExplosionGenerator* e = Explosions()) e->SpawnBouncy(at);
    };
    links.spawnDefaultExplosion = [](engine::Vector3 at) {
        if (ExplosionGenerator* e = Explosions()) e->SpawnDefaultExplosion(at);
    };
    links.spawnShootNormalVfx = [](engine::Vector3 at) {
        if (ExplosionGenerator* e = Explosions()) e->SpawnShootNormalVfx(at);
    };
    links.spawnShootTripleVfx = [](engine::Vector3 at) {
        if (ExplosionGenerator* e = Explosions()) e->SpawnShootTripleVfx(at);
    };

    KillRewards& kills = KillRewards::Instance();
    // Raises the true score alone. The shown score follows when the pop-up is disabled and calls
    // AddShowScoreEnemy.
    kills.addScoreEnemy = [](int score) {
        if (ScoreManager* s = Score()) s->AddScoreEnemy(score);
    };
    kills.showEnemyKilledScore = [](int score, engine::Vector3 at) {
        GlobalGameController* c = GlobalGameController::control.get();
        if (ScoreNotificationsManager* n = c ? c->theScoreNotificationsManager.get() : nullptr)
            n->ShowEnemyKilledScore(score, at);
    };
}

}  // namespace velkor
