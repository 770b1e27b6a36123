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
#include "engine/platform/Settings.h"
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
        // A fresh installation each time, so each run meets the enemies' first cards alike.
        engine::Settings::DeleteAll();
        engine::Settings::Save();
        engine::Random::InitState(seed);
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneEndless1);
        // The image effects would only slow the sanitised build down.
        engine::RenderSystem::Get().SetPostProcessingEnabled(false);
        tick();
        engine::FindObjectOfType<GameManager>()->StartGame();
        auto& rec = *GlobalGameController::control;
        // Held through the record: once the dead menu is up the hero object is off.
        PlayerController& h = *rec.thePlayer;
        const int frames = 60 * 60;
        for (int f = 0; f < frames + 30; ++f) {
            int beat = f % 78, n = f / 78;
            if (beat == 0) h.MoveUp();
            if (beat == 20 && n % 2 == 1) h.MoveUp();
            if (beat == 50 && n % 5 == 4) h.MoveDown();
            tick();
        }
        engine::Vector3 p = h.transform().position();
        engine::Vector2 v = h.body()->velocity();
        return {p.x,
                p.y,
                v.x,
                v.y,
                h.moveSpeed,
                rec.timeSinceStart,
                rec.distance,
                rec.theScoreManager->scoreCount,
                rec.thisRunTimesJumped,
                rec.theScoreManager->moneyCount,
                h.grounded};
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
    // enemy after about twenty seconds; the dead menu then stopped the run clock and the hero,
    // and it lies where the black hole took it.
    EXPECT_TRUE(GlobalGameController::control->playerDead);
    EXPECT_GT(first.distance, 150);
    EXPECT_GT(first.clock, 20.0f);
    EXPECT_LT(first.clock, 40.0f);
    EXPECT_GT(first.jumps, 20);
    EXPECT_GT(first.y, -4.8f);
    EXPECT_EQ(first.speed, 0);
    // The run as it ends. Before the enemies came into it the hero ran the whole minute (to x
    // 569.43, score 960.02 with its whole figure picking up pixels). The powerup pickups and the
    // foreground props now laid on the course draw their kinds from the same seeded sequence, so
    // the enemies after the first of them are others, and one ends the run at 22 s rather than
    // at 33.7 s (x 286.87, score 526.66). The meet card of each kind first seen now stops the
    // game for about 2.8 s of real time, so the frame-counted jumps fall elsewhere on the course
    // and each card's grace second shields the hero: the run ends at 22.02 s rather than 21.97 s (x 178.05,
    // score 289.5, 23 jumps, 9 pixels before).
    EXPECT_EQ(first, (RunState{178.42334f, 0.919730246f, 0, 0, 0, 22.0248356f, 178.412048f,
                               279.999207f, 24, 8, false}));
}

TEST_F(RunScenesTest, PictureOfPlay) {
    InstallSceneTable();
    runtime().LoadSceneNow(kSceneEndless1);
    GlobalGameController::control->postProcessingActive = 1;  // a device that wants the glow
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
    // Play wears the glow where post-processing is wanted, and no television filter.
    engine::RenderSystem& rs = engine::RenderSystem::Get();
    EXPECT_TRUE(rs.lastPostProcess().bloom.enabled);
    EXPECT_FALSE(rs.lastPostProcess().tv.enabled);
    // Underneath, the frame shows the scene: many colours, and the hero's jacket among them.
    rs.SetPostProcessingEnabled(false);
    tick();
    const engine::Framebuffer& fb = rs.framebuffer();
    std::map<engine::Pixel, int> colours;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) ++colours[fb.Get(x, y) | 0xff000000u];
    EXPECT_GT(colours.size(), 12u);
    EXPECT_GT(colours[engine::PixelFromHex(0xe93d82)], 20);
}

TEST_F(RunScenesTest, PictureOfTheBonusLevel) {
    InstallSceneTable();
    engine::Random::InitState(5);
    runtime().LoadSceneNow(kSceneEndless1);
    tick();
    auto* run = engine::FindObjectOfType<GameManager>();
    auto& rec = *GlobalGameController::control;
    run->StartGame();
    runFor(3);
    // Every rule of the bonus level met where the hero is.
    rec.thisRunEnemiesKilled = 40;
    rec.timeSinceStart = RunTuning{}.manager.minTimeBetweenSpecialEvents + 1;
    rec.startPoint.x = hero().transform().position().x - run->distanceToBonus() - 1;
    tick();
    ASSERT_TRUE(rec.bonusLevelActive);
    runFor(2.5);  // bursts have swept in and reach the hero
    std::string path = dataDir() + "/bonus.png";
    if (const char* keep = std::getenv("VELKOR_BONUS_PICTURE")) path = keep;
    engine::ScreenCapture::CaptureScreenshot(path);
    tick();
    ASSERT_TRUE(std::filesystem::exists(path));
    ASSERT_TRUE(rec.bonusLevelActive);
    // The colours are read under the image effects, which blend them.
    engine::RenderSystem::Get().SetPostProcessingEnabled(false);
    tick();
    const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
    const engine::Pixel sky = engine::PixelFromHex(0x2e1f5e), mint = engine::PixelFromHex(0x5ef2c2);
    int skyCount = 0, mintAhead = 0;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) {
            engine::Pixel c = fb.Get(x, y) | 0xff000000u;
            skyCount += c == sky;
            // The hero and its shield stand in the left third: mint further right is pixels'.
            mintAhead += c == mint && x > fb.width() / 2;
        }
    // The bonus sky fills most of the view, and a burst of bonus pixels sweeps in.
    EXPECT_GT(skyCount, fb.width() * fb.height() / 3);
    EXPECT_GT(mintAhead, 40);
}

}  // namespace
}  // namespace velkor::test
