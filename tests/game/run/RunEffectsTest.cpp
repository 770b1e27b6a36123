// The real run scene's score keeping and effects: bound into the record, counting from the
// start of play, pixels picked up by the hero's body, explosions and bounce puffs from pools.
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/render/SpriteRenderer.h"
#include "game/run/PickupPoints.h"
#include "game/run/ScoreManager.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/ObjectPooler.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {

namespace {

using engine::GameObject;
using engine::Vector3;

class RunEffectsTest : public RunSceneTest {};

TEST_F(RunEffectsTest, ScoreCountsFromTheStartOfPlay) {
    Load();
    ScoreManager* score = rec().theScoreManager.get();
    ASSERT_NE(score, nullptr);
    ASSERT_TRUE(rec().theExplosionGenerator);
    ASSERT_TRUE(rec().thePixelVFX);
    ASSERT_TRUE(rec().theScoreNotificationsManager);
    runFor(1);
    EXPECT_EQ(score->scoreCount, 0) << "nothing counts on the start menu";
    StartRun();
    runFor(1);
    EXPECT_NEAR(score->scoreCount, 10, 1.5f);
}

TEST_F(RunEffectsTest, HeroPicksUpAPixelFromThePool) {
    Load();
    StartRun();
    ScoreManager& score = *rec().theScoreManager;
    float before = score.scoreCount;
    GameObject* pixel = rec().coinPool->GetPooledObject();
    // At the feet, in the hero's way: its body is the cup under its feet.
    Vector3 at = heroPos() + Vector3{0.6f, 0.1f, 0};
    pixel->transform().SetPosition(at);
    pixel->SetActive(true);
    ASSERT_NE(pixel->GetComponent<engine::SpriteRenderer>()->sprite, nullptr) << "pixel art loads";
    tick(20);
    EXPECT_FALSE(pixel->activeSelf());
    EXPECT_EQ(score.moneyCount, 1);
    EXPECT_GE(score.scoreCount, before + 10);
}

TEST_F(RunEffectsTest, BouncePuffAndBonusFireworksComeFromTheExplosionService) {
    Load();
    ExplosionGenerator& gen = *rec().theExplosionGenerator;
    gen.SpawnBouncy({3, 0, 0});
    auto& puffs = gen.bouncyPool->pooledObjects;
    ASSERT_FALSE(puffs.empty());
    EXPECT_TRUE(puffs[0]->activeSelf());
    EXPECT_NE(puffs[0]->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
    runFor(0.5);
    EXPECT_FALSE(puffs[0]->activeSelf()) << "back in its pool once played";

    ASSERT_FALSE(gen.bonusExplosions.empty());
    gen.SpawnBonusExplosions();
    runFor(0.7);
    for (auto& f : gen.bonusExplosions) EXPECT_TRUE(f->activeSelf());
}

}  // namespace

}  // namespace velkor::test
