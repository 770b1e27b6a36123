// Hostile shots, the big flyer's beam, the warning sign and the kill boxes the hero meets, on the
// real run scene.
#include <functional>
#include <string>
#include <tuple>

#include "engine/core/Time.h"
#include "game/audio/GlobalSoundController.h"
#include "game/enemies/EnemyLaserController.h"
#include "game/enemies/WarningSignController.h"
#include "game/world/ObjectGenerator.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace velkor::test {
namespace {

using engine::Vector3;
using G = GlobalGameController;

class EnemyShotsTest : public EnemyTest {
  public:
    // One shot from each hostile pool, in flight to the left.
    void FireAll(float x, float y) {
        LaunchShot(rec().enemyLaserPool.get(), {x, y, 0}, 0, 3);
        LaunchShot(rec().flyingLaserPool.get(), {x, y + 1, 0}, 0, 3);
        LaunchShot(rec().flyingMidLaserPool.get(), {x, y + 2, 0}, 0, 3);
    }
    int InFlight() {
        return Active(rec().enemyLaserPool.get()) + Active(rec().flyingLaserPool.get()) +
               Active(rec().flyingMidLaserPool.get());
    }
    WarningSignController& Sign() {
        return *rec().theObjectGenerator->warningSign->GetComponent<WarningSignController>();
    }
    // As level generation announces a low runner.
    void ShowSign() {
        rec().theObjectGenerator->warningSign->SetActive(true);
        SetLoopFlag(&GlobalSoundController::dogAlertShouldPlay, true);
    }
};

TEST_F(EnemyShotsTest, HostileShotsVanishWhenTheFreezeOrTheBonusLevelStarts) {
    LoadEnemies();
    for (bool G::*flag : {&G::freezeEnemiesActive, &G::bonusLevelActive}) {
        FireAll(HeroX() + 15, 0);
        tick(5);
        ASSERT_EQ(InFlight(), 3);
        rec().*flag = true;
        tick();
        EXPECT_EQ(InFlight(), 0);
        rec().*flag = false;
    }
}

// A shot bursts on the hero, the hero's shots, the shields and the car, with a small explosion;
// the course and anything else it passes.
TEST_F(EnemyShotsTest, AShotBurstsOnWhatItMeets) {
    LoadEnemies();
    struct Case {
        const char* tag;
        int layer;
        bool bursts;
    };
    const Case cases[] = {
        {"Player", 0, true},   {"bullet", layers::kHeroShots, true},
        {"bullet", 0, true},   {"dogshield", 0, true},
        {"kitt", 0, true},     {"Untagged", layers::kGround, false},
        {"killbox", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const Vector3 at{HeroX() + 15, 0, 0};
        LaunchShot(rec().enemyLaserPool.get(), at, 0, 0);
        engine::GameObject* shot = nullptr;
        for (auto& s : rec().enemyLaserPool->pooledObjects)
            if (s->activeSelf()) shot = s.get();
        ASSERT_NE(shot, nullptr);
        tick(2);  // in flight
        const int small = Active(explosions().smallExplosionPool);
        engine::GameObject* k = Killer(c.tag, c.layer, at);
        tick();
        EXPECT_EQ(shot->activeSelf(), !c.bursts);
        EXPECT_EQ(Active(explosions().smallExplosionPool), small + (c.bursts ? 1 : 0));
        engine::Destroy(k);
        shot->SetActive(false);
    }
}

// The hero dies on an enemy or a hostile shot, which are kill boxes on the enemies' layers; while
// enemies are frozen they are harmless.
TEST_F(EnemyShotsTest, EnemiesAndShotsAreKillBoxesThatTheFreezeDisarms) {
    for (bool frozen : {false, true}) {
        for (bool shot : {false, true}) {
            SCOPED_TRACE(std::string(frozen ? "frozen " : "") + (shot ? "shot" : "runner"));
            restartRuntime();
            LoadEnemies();
            hero().lavaFloorCheck = false;
            if (shot) {
                LaunchShot(rec().enemyLaserPool.get(), {HeroX() + 6, heroPos().y + 0.15f, 0}, 0, 3);
            } else {
                Runner({HeroX() + 6, tuning().floorTop + 0.1f, 0});
            }
            // Frozen, the runner is harmless and the shot is gone.
            tick(3);
            rec().freezeEnemiesActive = frozen;
            runFor(1.5);
            EXPECT_EQ(rec().playerDead, !frozen);
        }
    }
}

TEST_F(EnemyShotsTest, TheFriendsPowerPutsOutTheBeam) {
    LoadEnemies();
    auto& big = FlyingBig({HeroX() + 15, 20, 0});
    tick();
    for (auto [tag, layer, out] : {std::tuple{"bullet", layers::kHeroShots, false},
                                   std::tuple{"Untagged", layers::kFriendsPower, true}}) {
        SCOPED_TRACE(layer);
        big.Shoot();
        engine::GameObject* beam = big.shootingLaser.get();
        ASSERT_TRUE(beam->activeSelf());
        const Vector3 on = beam->GetComponent<engine::BoxCollider2D>()->bounds().center;
        engine::GameObject* k = Killer(tag, layer, on);
        tick();
        EXPECT_EQ(beam->activeSelf(), !out);
        engine::Destroy(k);
        big.CancelShoot();
    }
}

// The sign hides itself after 2.5 s of real time, even with the game paused, and the dog's alert
// stops with it.
TEST_F(EnemyShotsTest, TheWarningSignHidesOnRealTime) {
    LoadEnemies();
    ShowSign();
    WarningSignController& sign = Sign();
    tick();
    EXPECT_NEAR(sign.transform().position().x, HeroX() + WarningSignController::kAhead, 0.2f);
    EXPECT_FLOAT_EQ(sign.transform().position().y, WarningSignController::kY);
    engine::Time::SetTimeScale(0);
    runFor(2.3);
    EXPECT_TRUE(sign.gameObject().activeSelf());
    runFor(0.3);
    EXPECT_FALSE(sign.gameObject().activeSelf());
    EXPECT_FALSE(LoopFlag(&GlobalSoundController::dogAlertShouldPlay));
    EXPECT_EQ(heard().Count(EnemyCue::DogAlertStop), 1);
    engine::Time::SetTimeScale(1);
}

// The low runner reaching the sign, the bonus level or the hero's death hide it at once.
TEST_F(EnemyShotsTest, TheWarningSignHidesAtOnceWhenItsMomentHasPassed) {
    LoadEnemies();
    hero().lavaFloorCheck = false;
    struct Case {
        const char* name;
        std::function<void(EnemyShotsTest&)> cause;
    };
    const Case cases[] = {
        {"the low runner reaches it",
         [](EnemyShotsTest& f) {
             f.Lowrun({f.Sign().transform().position().x + 0.5f, -4.5f, 0});
         }},
        {"the bonus level", [](EnemyShotsTest& f) { f.rec().bonusLevelActive = true; }},
        {"the hero's death", [](EnemyShotsTest& f) { f.rec().playerDead = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowSign();
        tick();
        ASSERT_TRUE(Sign().gameObject().activeSelf());
        c.cause(*this);
        tick(3);
        EXPECT_FALSE(Sign().gameObject().activeSelf());
        EXPECT_FALSE(LoopFlag(&GlobalSoundController::dogAlertShouldPlay));
        rec().bonusLevelActive = rec().playerDead = false;
        rec().theObjectGenerator->warningSign->SetActive(false);
        gen().theLowrunPool->DespawnEverything();
    }
}

}  // namespace
}  // namespace velkor::test
