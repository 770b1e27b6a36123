// The destroyer's boundaries and the record's binding of the run scene's pools.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/state/GlobalGameController.h"
#include "game/state/SceneBindings.h"
#include "game/world/ObjectDestroyer.h"
#include "game/world/ObjectPooler.h"
#include "game/world/PoolBindings.h"
#include "tests/support/HeadlessFixture.h"

using engine::GameObject;
using velkor::GlobalGameController;

namespace {

constexpr float kPointX = -12;

class WorldSceneTest : public velkor::test::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        velkor::SceneBindings::Instance().Clear();
        velkor::RegisterPoolBindings();
        engine::SceneManager::SetBuildTable({
            {"Start", [] { GameObject::Create("Record")->AddComponent<GlobalGameController>(); }},
            {"Run",
             [] {
                 GameObject::Create("ObjectDestructionPoint")
                     ->transform()
                     .SetPosition({kPointX, 0});
                 GameObject::Create("StartPoint");
                 GameObject::Create("Coins")->AddComponent<velkor::CoinPooler>();
                 GameObject::Create("Doubles")->AddComponent<velkor::DoubleCoinPooler>();
                 GameObject::Create("Triples")->AddComponent<velkor::TripleCoinPooler>();
                 GameObject::Create("Bouncy")->AddComponent<velkor::BouncyPooler>();
                 GameObject::Create("EnemyLasers")->AddComponent<velkor::EnemyLaserPooler>();
                 GameObject::Create("FlyingLasers")->AddComponent<velkor::FlyingLaserPooler>();
                 GameObject::Create("MidLasers")->AddComponent<velkor::FlyingMidLaserPooler>();
                 GameObject::Create("OtherPool")->AddComponent<velkor::ObjectPooler>();
                 GameObject::Create("ShootingFriendLaserPool")
                     ->AddComponent<velkor::ObjectPooler>();
                 GameObject::Create("FirePool")->AddComponent<velkor::ObjectPooler>();
                 GameObject::Create("SmokePool")->AddComponent<velkor::ObjectPooler>();
             }},
            {"Bare", [] {}},
        });
        runtime().LoadSceneNow(0);
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        velkor::SceneBindings::Instance().Clear();
    }
    GameObject* Spawn(float x, float y) {
        auto* g = GameObject::Create("Platform");
        g->transform().SetPosition({x, y, 0});
        g->AddComponent<velkor::ObjectDestroyer>();
        return g;
    }
};

TEST_F(WorldSceneTest, DestroyerDeactivatesBehindThePointOrBelowTheFloor) {
    runtime().LoadSceneNow(1);
    GlobalGameController::control->StartGame();
    struct Case {
        const char* what;
        float x, y;
        bool staysActive;
    };
    const Case cases[] = {
        {"exactly at the point", kPointX, 0, true},
        {"just behind it", kPointX - 0.01f, 0, false},
        {"ahead", kPointX + 30, 0, true},
        {"below the floor ahead", kPointX + 30, -9.01f, false},
        {"on the floor line", kPointX + 30, -9, true},
    };
    for (const Case& c : cases) {
        GameObject* g = Spawn(c.x, c.y);
        tick();
        EXPECT_EQ(g->activeSelf(), c.staysActive) << c.what;
        EXPECT_FALSE(g->destroyed()) << c.what << ": deactivated, never destroyed";
    }
}

TEST_F(WorldSceneTest, DestroyerWithoutABoundPointUsesOnlyTheFloor) {
    runtime().LoadSceneNow(2);
    GlobalGameController::control->StartGame();
    GameObject* farBehind = Spawn(-1000, 0);
    GameObject* falling = Spawn(-1000, -20);
    tick();
    EXPECT_TRUE(farBehind->activeSelf());
    EXPECT_FALSE(falling->activeSelf());
}

TEST_F(WorldSceneTest, RunStartBindsEveryPoolByTypeAndByName) {
    runtime().LoadSceneNow(1);
    GlobalGameController& g = *GlobalGameController::control;
    g.StartGame();
    EXPECT_EQ(g.coinPool->name(), "Coins");
    EXPECT_EQ(g.doubleCoinPool->name(), "Doubles");
    EXPECT_EQ(g.tripleCoinPool->name(), "Triples");
    EXPECT_EQ(g.bouncyPool->name(), "Bouncy");
    EXPECT_EQ(g.enemyLaserPool->name(), "EnemyLasers");
    EXPECT_EQ(g.flyingLaserPool->name(), "FlyingLasers");
    EXPECT_EQ(g.flyingMidLaserPool->name(), "MidLasers");
    EXPECT_EQ(g.shootingFriendLaserPool->name(), "ShootingFriendLaserPool");
    EXPECT_EQ(g.firePool->name(), "FirePool");
    EXPECT_EQ(g.smokePool->name(), "SmokePool");

    // The tutorial binds the same pools.
    runtime().LoadSceneNow(2);
    EXPECT_FALSE(g.coinPool);
    runtime().LoadSceneNow(1);
    g.TutorialStart();
    EXPECT_TRUE(g.coinPool);
    EXPECT_TRUE(g.shootingFriendLaserPool);
}

}  // namespace
