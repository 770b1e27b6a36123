// The generated course of the real run scene: a minute of play never runs out of course, its
// rows stay jumpable, wire stretches reach the run controller, a seed lays the same course, and
// a long run hands what it passed back to the pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/run/DashVFXController.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/scenes/RunTuning.h"
#include "game/scenes/SceneTable.h"
#include "game/state/GlobalGameController.h"
#include "engine/ui/RectTransform.h"
#include "game/world/ExplosionController.h"
#include "game/world/ForegroundController.h"
#include "game/world/GroundGenerator.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/ObjectPooler.h"
#include "game/world/PieceDestroyer.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

class RunWorldTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override { HeadlessTest::TearDown(); }
    void Load(uint32_t seed) {
        restartRuntime();
        engine::Random::InitState(seed);
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneEndless1);
        // The image effects would only slow the sanitised build down.
        engine::RenderSystem::Get().SetPostProcessingEnabled(false);
        tick();
        // A hero that only runs would die in the first lava floor or at the first enemy; these
        // runs keep to the course itself. The rolls for enemies are still made, so the course
        // is the one the scene lays, but they place nothing.
        engine::FindObjectOfType<GameManager>()->tuning.randomLavaFloorTreshold = 0;
        gen().enemySpawner.reset();
        engine::FindObjectOfType<GameManager>()->StartGame();
    }
    PlayerController& hero() { return *engine::FindObjectOfType<PlayerController>(); }
    ObjectGenerator& gen() { return *engine::FindObjectOfType<ObjectGenerator>(); }

    // Every piece the generator has laid and is still in play.
    struct Laid {
        std::string name;
        float x;
        bool operator==(const Laid&) const = default;
    };
    std::vector<Laid> Pieces() {
        std::vector<Laid> out;
        for (auto* pools : {&gen().theObjectPools, &gen().wiresPools})
            for (auto& p : *pools)
                for (auto& c : p->pooledObjects)
                    if (c && c->activeSelf())
                        out.push_back({c->name(), c->transform().position().x});
        std::sort(out.begin(), out.end(), [](const Laid& a, const Laid& b) { return a.x < b.x; });
        return out;
    }
};

TEST_F(RunWorldTest, AMinuteOfPlayNeverRunsOutOfCourse) {
    Load(99);
    const RunTuning t;
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* ground = engine::FindObjectOfType<GroundGenerator>();
    ASSERT_NE(ground, nullptr);
    bool wires = false;
    for (int f = 0; f < 60 * 60; ++f) {
        // The hero jumps now and then so it also meets the raised rows.
        if (f % 90 == 0) hero().MoveUp();
        if (f % 90 == 20) hero().MoveUp();
        tick();
        if (f < 60) continue;  // the first pieces are laid one a frame
        float viewRight = cam->worldView().x + cam->worldView().width;
        ASSERT_GT(gen().transform().position().x, viewRight) << "frame " << f;
        ASSERT_GT(ground->transform().position().x, viewRight) << "frame " << f;
        ASSERT_FALSE(GlobalGameController::control->playerDead) << "frame " << f;
        ASSERT_GT(hero().transform().position().y, t.floorTop - 0.5f) << "frame " << f;
        wires = wires || gen().lastWiresTimestamp > 0;
    }
    EXPECT_GT(GlobalGameController::control->timeSinceStart, 59);
    EXPECT_GT(hero().transform().position().x, 400);
    // Pools settle: the course is made of reused copies, not new ones.
    size_t copies = 0;
    for (auto& p : gen().theObjectPools) copies += p->pooledObjects.size();
    EXPECT_LT(copies, 24u);

    // Wire stretches were laid and told the run controller where they lie.
    ASSERT_TRUE(wires);
    GameManager* gm = engine::FindObjectOfType<GameManager>();
    EXPECT_GT(gm->lastWiresEndPos.x, gm->lastWiresMiddlePos.x);
    EXPECT_FLOAT_EQ(gm->lastWiresMiddlePos.y, t.floorTop);

    // The middle row: a single jump clears each gap between pieces.
    std::vector<std::pair<float, float>> rows;
    for (auto* pools : {&gen().theObjectPools, &gen().wiresPools})
        for (auto& p : *pools)
            for (auto& c : p->pooledObjects)
                if (c && c->activeSelf()) {
                    auto* box = c->GetComponent<engine::BoxCollider2D>();
                    float x = c->transform().position().x, h = box->size().x / 2;
                    rows.push_back({x - h, x + h});
                }
    std::sort(rows.begin(), rows.end());
    ASSERT_GE(rows.size(), 3u);
    for (size_t i = 1; i < rows.size(); ++i) {
        float gap = rows[i].first - rows[i - 1].second;
        EXPECT_GE(gap, 2 - 1e-3f);
        EXPECT_LE(gap, 4 + 1e-3f);
    }
}

TEST_F(RunWorldTest, TenMinutesOfPlayHandEveryPassedObjectBackToItsPool) {
    Load(17);
    engine::RenderSystem::Get().SetDrawingEnabled(false);  // ten minutes need no pictures
    // Pools of world objects; the canvas pools (pop-ups, flying icons) live in screen space.
    std::vector<ObjectPooler*> pools;
    for (ObjectPooler* p : engine::FindObjectsOfType<ObjectPooler>())
        if (!p->GetComponent<engine::RectTransform>()) pools.push_back(p);
    ASSERT_GT(pools.size(), 10u);
    GlobalGameController& record = *GlobalGameController::control;
    ASSERT_TRUE(record.destructionPoint);
    auto sizes = [&] {
        std::vector<size_t> out;
        for (ObjectPooler* p : pools) out.push_back(p->pooledObjects.size());
        return out;
    };
    std::vector<size_t> settled;
    auto pointX = [&] { return record.destructionPoint->transform().position().x; };
    int coinsChecked = 0, frame = 0;
    for (int second = 1; second <= 600; ++second) {
        float before = 0;
        // A copy laid by a routine (the bouncy tiles, one every 0.03 s) comes after the Update
        // pass; its first look at the point is the next frame's.
        std::set<engine::GameObject*> wasActive;
        for (int f = 0; f < 60; ++f, ++frame) {
            // The jumps of the minute-long run above.
            if (frame % 90 == 0 || frame % 90 == 20) hero().MoveUp();
            before = pointX();
            if (f == 59)
                for (ObjectPooler* p : pools)
                    for (auto& copy : p->pooledObjects)
                        if (copy && copy->activeInHierarchy()) wasActive.insert(copy.get());
            tick();
        }
        ASSERT_FALSE(record.playerDead) << "second " << second;
        // Objects look at the point in Update; the camera carries it on in LateUpdate.
        const float point = pointX(), late = point - before + 1e-3f;
        for (ObjectPooler* p : pools)
            for (auto& copy : p->pooledObjects) {
                if (!copy || !copy->activeInHierarchy() || !wasActive.count(copy.get())) continue;
                // A dash's afterimages fade out where the hero left them, on their own clock.
                if (copy->GetComponent<DashVFXController>()) continue;
                // A piece leaves by its right end.
                float right = copy->transform().position().x;
                if (auto* piece = copy->GetComponent<PieceDestroyer>()) right += piece->halfWidth;
                // A foreground prop slides on by itself after its destroyer has looked.
                if (auto* prop = copy->GetComponent<ForegroundController>())
                    right -= prop->speed / 60.0f;
                ASSERT_GE(right, point - late)
                    << copy->name() << " of " << p->name() << " at second " << second;
                if (p->name() == "CoinPool") ++coinsChecked;
            }
        if (second == 120) settled = sizes();
    }
    EXPECT_GT(coinsChecked, 600) << "the run laid pixels all along";
    EXPECT_GT(hero().transform().position().x, 10000);
    // Pools stop growing. Effects live a fixed time each, so theirs follow the pickup rate,
    // which rises with the run's speed, and stay small.
    const std::vector<size_t> now = sizes();
    for (size_t i = 0; i < pools.size(); ++i) {
        engine::GameObject* copy = pools[i]->pooledObjects.empty()
                                       ? nullptr
                                       : pools[i]->pooledObjects.front().get();
        if (copy && copy->GetComponent<ExplosionController>())
            EXPECT_LE(now[i], 16u) << pools[i]->name();
        else
            EXPECT_EQ(now[i], settled[i]) << pools[i]->name() << " grew after the second minute";
    }
}

TEST_F(RunWorldTest, ASeededRunLaysTheSameCourseTwice) {
    auto run = [&](uint32_t seed) {
        Load(seed);
        std::vector<Laid> seen;
        for (int s = 0; s < 20; ++s) {
            runFor(1.0);
            for (const Laid& l : Pieces())
                if (seen.empty() || l.x > seen.back().x) seen.push_back(l);
        }
        seen.push_back({"hero", hero().transform().position().x});
        return seen;
    };
    std::vector<Laid> a = run(5), b = run(5), c = run(6);
    EXPECT_GT(a.size(), 10u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace velkor::test
