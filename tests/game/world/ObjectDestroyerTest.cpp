// The destroyer's boundaries.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ObjectDestroyer.h"
#include "game/world/ObjectPooler.h"
#include "tests/support/HeadlessFixture.h"

using engine::GameObject;
using velkor::GlobalGameController;

namespace {

constexpr float kPointX = -12;

class WorldSceneTest : public velkor::test::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Scenes are loaded by their index in this table: 0 builds the controller, 1 binds a
        // destruction point, 2 leaves it unbound. Scene 1 writes through
        // GlobalGameController::control, so scene 0 has to run first, which SetUp takes care of.
        engine::SceneManager::SetBuildTable({
            {"Start", [] { GameObject::Create("Record")->AddComponent<GlobalGameController>(); }},
            {"Run",
             [] {
                 GameObject* point = GameObject::Create("ObjectDestructionPoint");
                 point->transform().SetPosition({kPointX, 0});
                 GlobalGameController::control->destructionPoint = point;
             }},
            {"Bare", [] {}},
        });
        runtime().LoadSceneNow(0);
    }
    // Makes a fresh piece on each call, so one switched off in an earlier case cannot influence
    // the next.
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
    // Both limits are strict: x = -12 and y = -9 stay active, while -12.01 or -9.01 switches the
    // piece off. The floor cases sit at x = 18, ahead of the point, so only the height can decide
    // them.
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
    // Both pieces share x = -1000, so with no point bound only their heights, 0 and -20, can
    // separate them.
    GameObject* farBehind = Spawn(-1000, 0);
    GameObject* falling = Spawn(-1000, -20);
    tick();
    EXPECT_TRUE(farBehind->activeSelf());
    EXPECT_FALSE(falling->activeSelf());
}

}  // namespace
