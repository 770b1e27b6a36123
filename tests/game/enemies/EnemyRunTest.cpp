// A whole run among the enemies: a seeded scripted run that meets every kind repeats exactly and
// leaves no loop playing, and a picture of them.
#include <map>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Settings.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "game/audio/GlobalSoundController.h"
#include "game/enemies/WarningSignController.h"
#include "game/scenes/RunScene.h"
#include "game/world/ObjectGenerator.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace velkor::test {
namespace {

class EnemyRunTest : public EnemyTest {
  protected:
    struct End {
        float x, y, score;
        int killed, cindys, hammers, hacks, mikes, drones, mids, supers, hits, met, cues;
        bool dead;
        bool operator==(const End&) const = default;
    };

    // The run scene authored so that every kind arrives within the first half minute.
    static void BuildCrowdedRun() {
        RunTuning run;
        run.manager.randomLavaFloorTreshold = 0;
        RunWorldTuning world;
        auto& g = world.generator;
        g.timeUntilEnemies = 2;
        g.randomEnemyTreshold = g.mediumRandomEnemyTreshold = g.highRandomEnemyTreshold = 60;
        g.timeUntilLowrun = 8;
        g.minTimeBetweenLowruns = 8;
        g.lowrunEnemyTreshold = 40;
        g.timeUntilFlying = 4;
        g.timeUntilFlyingMid = 10;
        g.timeUntilFlyingBig = 16;
        g.minTimeBetweenAnyFlying = 1;
        g.minTimeBetweenFlying = g.minTimeBetweenFlyingMid = g.minTimeBetweenFlyingBig = 60;
        g.flyingEnemyTreshold = g.flyingMidEnemyTreshold = g.flyingBigEnemyTreshold = 60;
        EnemiesTuning enemies;
        enemies.spawner.timeUntilJumper = 4;
        enemies.spawner.timeUntilShooter = 7;
        BuildRunScene(0, run, world, enemies);
    }

    // Every enemy and hostile shot back into its pool and the sign down, as the dead menu clears
    // the run.
    void ClearOut() {
        if (engine::GameObject* pools = engine::GameObject::Find("EnemyPools"))
            for (engine::Transform* child : pools->transform().children())
                if (auto* pool = child->gameObject().GetComponent<ObjectPooler>())
                    pool->DespawnEverything();
        rec().theObjectGenerator->warningSign->SetActive(false);
    }

    End ScriptedRun(uint32_t seed, double seconds) {
        restartRuntime();
        engine::Random::InitState(seed);
        engine::SceneManager::SetBuildTable({{"Endless_1", BuildCrowdedRun}});
        runtime().LoadSceneNow(0);
        // The image effects would only slow the sanitised build down.
        engine::RenderSystem::Get().SetPostProcessingEnabled(false);
        // Rage: every shot is free, so the hero can keep firing at the flyers.
        rec().gameMode = 2;
        auto* cueCount = engine::GameObject::Create("CueCount")->AddComponent<CueLog>();
        cues().onCue.Connect(*cueCount, [cueCount](EnemyCue c) { cueCount->cues.push_back(c); });
        tick();
        gm().StartGame();
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            // The script keeps to game time: the meet cards stop the game on real time.
            while (engine::Time::timeScale() == 0 && !rec().playerDead) tick();
            // Immune to enemies (the lava floors are off), it jumps, drops and fires on a beat.
            // The grace period after each meet card ends by dropping the shield: it goes up again.
            if (f >= 1 && !hero().shieldActive) hero().StartShield();
            int beat = f % 78, n = f / 78;
            if (beat == 0) hero().MoveUp();
            if (beat == 20 && n % 2 == 1) hero().MoveUp();
            if (beat == 50 && n % 5 == 4) hero().MoveDown();
            if (f % 12 == 0) hero().Shoot();
            tick();
        }
        const GlobalGameController& c = rec();
        engine::Vector3 p = heroPos();
        int met = c.zededMet + c.hammerMet + c.hackMet + c.mikeMet + c.droneMet + c.middroneMet +
                  c.superdroneMet;
        return {p.x,
                p.y,
                score().scoreCount,
                c.thisRunEnemiesKilled,
                c.thisRunCindysKilled,
                c.thisRunHammersKilled,
                c.thisRunHacksKilled,
                c.thisRunMikesKilled,
                c.thisRunDronesKilled,
                c.thisRunMidDronesKilled,
                c.thisRunSuperDronesKilled,
                c.thisRunEnemyHits,
                met,
                static_cast<int>(cueCount->cues.size()),
                c.playerDead};
    }
};

// Every kind comes, is met once and stored; the same seed and script give the same run; and once
// the run's enemies are cleared away (as the dead menu does), no loop plays on.
TEST_F(EnemyRunTest, ASeededRunAmongEveryKindRepeatsExactlyAndLeavesNoLoopPlaying) {
    const End first = ScriptedRun(7, 45);
    EXPECT_EQ(first.met, kEnemyKinds);
    for (const char* key : {"ZededMet", "HammerMet", "HackMet", "MikeMet", "CyberghostMet",
                            "PrismMet", "EvilZudizMet"})
        EXPECT_EQ(engine::Settings::GetInt(key, 0), 1) << key;
    EXPECT_GT(first.killed, 10);
    EXPECT_GT(first.drones + first.mids + first.supers, 0) << "the hero shot flyers down";
    EXPECT_FALSE(first.dead);
    EXPECT_GT(first.x, 300);
    ClearOut();
    for (bool GlobalSoundController::*flag : {&GlobalSoundController::bikeyMikeShouldPlay,
                                              &GlobalSoundController::prismFlyingShouldPlay,
                                              &GlobalSoundController::prismChargingShouldPlay,
                                              &GlobalSoundController::dogAlertShouldPlay})
        EXPECT_FALSE(LoopFlag(flag));

    // A fresh installation for the second run, so it meets the kinds the same way.
    engine::Settings::DeleteAll();
    engine::Settings::Save();
    const End second = ScriptedRun(7, 45);
    EXPECT_EQ(first, second);
}

TEST_F(EnemyRunTest, PictureOfTheEnemies) {
    InstallSceneTable();
    runtime().LoadSceneNow(kSceneEndless1);
    tick();
    // The course as the scene lays it, with the enemies placed by hand.
    ObjectGenerator* level = engine::FindObjectOfType<ObjectGenerator>();
    level->enemySpawner.reset();
    gm().StartGame();
    runFor(2.0);
    // A platform in view, ahead of the hero, for the ground enemies.
    engine::GameObject* piece = nullptr;
    for (auto& pool : level->theObjectPools)
        for (auto& c : pool->pooledObjects)
            if (c && c->activeSelf()) {
                float x = c->transform().position().x;
                if (x > HeroX() + 5 && (!piece || x < piece->transform().position().x))
                    piece = c.get();
            }
    ASSERT_NE(piece, nullptr);
    const float px = piece->transform().position().x;
    const RunTuning t = tuning();
    Runner({px - 2, t.middleTop + 0.1f, 0});
    Shooter({px + 2.5f, t.middleTop + 0.1f, 0});
    Jumper({px + 0.5f, t.floorTop + 0.1f, 0});
    Lowrun({HeroX() + 26, -4.5f, 0});
    rec().flyingEnemyActive = true;
    Flying({HeroX() + 12, 0.5f, 0});
    rec().theObjectGenerator->warningSign->SetActive(true);
    runFor(0.5);
    TakePicture("enemies.png", "VELKOR_ENEMIES_PICTURE");
    // The colours are read under the image effects, which blend them.
    engine::RenderSystem::Get().SetPostProcessingEnabled(false);
    tick();
    const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
    std::map<engine::Pixel, int> colours;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) ++colours[fb.Get(x, y) | 0xff000000u];
    // The enemies' red (visors, the bike, the sign) and the flyer's grape show.
    EXPECT_GT(colours[engine::PixelFromHex(0xd7263d)], 40);
    EXPECT_GT(colours[engine::PixelFromHex(0x8a2f9e)], 40);
}

}  // namespace
}  // namespace velkor::test
