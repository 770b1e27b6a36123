// The run scenes as built: the build table, the hero's set-up, a seeded scripted run that
// repeats exactly, and a picture of play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/run/ScoreManager.h"
#include "game/scenes/RunTuning.h"
#include "game/scenes/SceneTable.h"
#include "game/state/GlobalGameController.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

class RunScenesTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override { HeadlessTest::TearDown(); }
    PlayerController& hero() { return *engine::FindObjectOfType<PlayerController>(); }

    struct RunState {
        float x, y, vx, vy, speed, clock, distance, score;
        int jumps, money;
        bool grounded;
        bool operator==(const RunState&) const = default;
    };
    // 60 s of play from a seed, jumping on a fixed pattern: a jump every 1.3 s, a double jump
    // after every second one and a drop after every fifth.
    RunState ScriptedRun(uint32_t seed) {
        restartRuntime();
        engine::Random::InitState(seed);
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneEndless1);
        tick();
        engine::FindObjectOfType<GameManager>()->StartGame();
        const int frames = 60 * 60;
        for (int f = 0; f < frames + 30; ++f) {
            int beat = f % 78, n = f / 78;
            if (beat == 0) hero().MoveUp();
            if (beat == 20 && n % 2 == 1) hero().MoveUp();
            if (beat == 50 && n % 5 == 4) hero().MoveDown();
            tick();
        }
        auto& rec = *GlobalGameController::control;
        engine::Vector3 p = hero().transform().position();
        engine::Vector2 v = hero().body()->velocity();
        return {p.x,
                p.y,
                v.x,
                v.y,
                hero().moveSpeed,
                rec.timeSinceStart,
                rec.distance,
                engine::FindObjectOfType<ScoreManager>()->scoreCount,
                rec.thisRunTimesJumped,
                engine::FindObjectOfType<ScoreManager>()->moneyCount,
                hero().grounded};
    }
};

TEST_F(RunScenesTest, BuildTableHasTheScenesInBuildOrder) {
    auto table = SceneTable();
    ASSERT_GE(table.size(), 10u);
    EXPECT_EQ(table[kSceneApartment].name, "Apartment_1");
    EXPECT_EQ(table[kSceneLoading].name, "LoadingScene");
    EXPECT_EQ(table[kSceneEndless1].name, "Endless_1");
    EXPECT_EQ(table[kSceneEndless2].name, "Endless_2");
    std::set<std::string> names;
    for (auto& d : table) names.insert(d.name);
    for (const char* n :
         {"IntroScene", "Tutorial_1", "InvadersGameStart", "InvadersGamePlay", "InvadersGameOver"})
        EXPECT_TRUE(names.count(n)) << n;
    // Every scene loads, those not built yet as empty ones.
    InstallSceneTable();
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        SCOPED_TRACE(table[i].name);
        runtime().LoadSceneNow(i);
        tick(2);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), table[i].name);
    }
}

TEST_F(RunScenesTest, TheHeroIsSetUpAsTheRunExpects) {
    for (int scene : {kSceneEndless1, kSceneEndless2}) {
        SCOPED_TRACE(scene);
        restartRuntime();
        InstallSceneTable();
        runtime().LoadSceneNow(scene);
        tick();
        PlayerController& pc = hero();
        EXPECT_EQ(pc.tag(), "Player");
        EXPECT_EQ(pc.gameObject().layer(), layers::kHero);
        auto colliders = pc.gameObject().GetComponents<engine::EdgeCollider2D>();
        ASSERT_EQ(colliders.size(), 2u);
        EXPECT_EQ(pc.mainPlayerCollider.get(), colliders[0]);
        EXPECT_EQ(pc.bonusPlayerCollider.get(), colliders[1]);
        EXPECT_TRUE(colliders[0]->enabled());
        EXPECT_FALSE(colliders[1]->enabled());
        auto& rec = *GlobalGameController::control;
        EXPECT_EQ(rec.thePlayer.get(), &pc);
        EXPECT_TRUE(rec.theGameManager);
        EXPECT_TRUE(rec.theCameraController);
        EXPECT_TRUE(rec.destructionPoint);
        EXPECT_TRUE(rec.friendlyLaserDestructionPoint);
        EXPECT_EQ(rec.startPoint.x, 0);
        EXPECT_FALSE(log().Contains("", engine::LogLevel::Error));
    }
}

TEST_F(RunScenesTest, ASeededScriptedRunOfSixtySecondsRepeatsExactly) {
    RunState first = ScriptedRun(42);
    RunState second = ScriptedRun(42);
    EXPECT_EQ(first, second);
    // It really ran: along the course, jumping, until the hero (who never shoots) ran into an
    // enemy on the floor after about half a minute; it lies where the black hole took it.
    EXPECT_TRUE(GlobalGameController::control->playerDead);
    EXPECT_GT(first.distance, 250);
    EXPECT_GE(first.clock, 59.0f);
    EXPECT_GT(first.jumps, 30);
    EXPECT_GT(first.y, -4.8f);
    EXPECT_GT(first.speed, RunTuning{}.hero.moveSpeedSet + 2.5f);
    // The run as it ends since enemies came into it (before them the hero ran the whole minute,
    // to x 569): the score stops at the death, the pixels taken before it stay.
    EXPECT_EQ(first, (RunState{287.334473f, -2.7350049f, 0, 0, 11.0012131f, 59.9992561f,
                               287.334473f, 416.661896f, 35, 10, false}));
}

TEST_F(RunScenesTest, PictureOfPlay) {
    InstallSceneTable();
    runtime().LoadSceneNow(kSceneEndless1);
    tick();
    engine::FindObjectOfType<GameManager>()->StartGame();
    for (int f = 0; f < 60 * 3 + 5; ++f) {
        if (f == 150 || f == 175) hero().MoveUp();
        tick();
    }
    std::string path = dataDir() + "/run.png";
    // VELKOR_DOCS_PICTURE names where to keep the picture (the README's).
    if (const char* keep = std::getenv("VELKOR_DOCS_PICTURE")) path = keep;
    engine::ScreenCapture::CaptureScreenshot(path);
    tick();
    ASSERT_TRUE(std::filesystem::exists(path));
    // The frame shows the scene: many colours, and the hero's jacket among them.
    const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
    std::map<engine::Pixel, int> colours;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) ++colours[fb.Get(x, y) | 0xff000000u];
    EXPECT_GT(colours.size(), 12u);
    EXPECT_GT(colours[engine::PixelFromHex(0xe93d82)], 20);
}

}  // namespace
}  // namespace velkor::test
