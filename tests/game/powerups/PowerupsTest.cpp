// The powerups on the real run scene: each kind's start and counters, a replacement, the time
// out with and without the grace shield, death, the bar through a pause, the pickup's drop and
// its removal by the special events.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/powerups/PowerupLengthBar.h"
#include "game/powerups/PowerupVFX.h"
#include "tests/game/companions/CompanionsFixture.h"

namespace velkor::test {
namespace {

class PowerupsTest : public CompanionsTest {
  protected:
    void SetUp() override {
        CompanionsTest::SetUp();
        Begin();
    }
    // A started run; again after a restart of the runtime.
    void Begin() {
        labels.clear();
        labelsOff = startVoices = dogVoices = 0;
        Load();
        StartRun();
        // Each kind its own length, so a test sees whose length runs.
        rec().freezeEnemiesLength = 3;
        rec().dogShieldLength = 3.5f;
        rec().moneyMagnetLength = 4;
        rec().tripleBulletsLength = 4.5f;
        auto* listener = engine::GameObject::Create("Listener");
        powerups().onGUIPowerupOn.Connect(*listener, [this](int k) { labels.push_back(k); });
        powerups().onGUIPowerupsOff.Connect(*listener, [this] { ++labelsOff; });
        powerups().onPowerupStartVoice.Connect(*listener, [this] { ++startVoices; });
        dog().onShieldStartVoice.Connect(*listener, [this] { ++dogVoices; });
    }
    static float Length(int kind) { return 3 + 0.5f * static_cast<float>(kind); }

    PowerupLengthBar& bar() { return *powerups().thePowerupLengthBar; }
    float barScale() { return bar().transform().localScale().x; }
    engine::Animator& screen() {
        return *rec().thePowerupVFX->powerupVfx->GetComponent<engine::Animator>();
    }
    bool screenShown() { return rec().thePowerupVFX->powerupVfx->activeSelf(); }
    bool endSound() { return powerups().powerupEndSound->isPlaying(); }
    bool heroOnLanes() { return body().bodyType() == engine::RigidbodyType2D::Kinematic; }

    std::vector<int> labels;
    int labelsOff = 0, startVoices = 0, dogVoices = 0;
};

TEST_F(PowerupsTest, APickupStartsItsKind) {
    struct Case {
        int kind;
        bool GlobalGameController::*flag;
        int GlobalGameController::*counter;
        engine::Color color;
    };
    using G = GlobalGameController;
    for (Case c : {Case{0, &G::freezeEnemiesActive, &G::thisRunFreezeEnemiesCollected,
                        {0, 254 / 255.0f, 1, 1}},
                   Case{1, &G::dogShieldActive, &G::thisRunDogShieldsCollected, {254 / 255.0f, 1, 0, 1}},
                   Case{2, &G::moneyMagnetActive, &G::thisRunMoneyMagnetsCollected,
                        {0, 1, 116 / 255.0f, 1}},
                   Case{3, &G::tripleBulletsActive, &G::thisRunTripleBulletsCollected,
                        {1, 0, 178 / 255.0f, 1}}}) {
        SCOPED_TRACE(c.kind);
        if (c.kind > 0) {
            restartRuntime();
            Begin();
        }
        Powerups* p = Pickup(c.kind, heroPos() + engine::Vector3{0.8f, 0.1f, 0});
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->currentPowerupLength, Length(c.kind));
        tick(3);
        EXPECT_FALSE(p->gameObject().activeSelf());
        EXPECT_TRUE(powerups().powerupActive);
        EXPECT_NEAR(powerups().powerupLengthCounter, Length(c.kind), 0.1f);
        EXPECT_TRUE(rec().*c.flag);
        EXPECT_EQ(rec().*c.counter, 1);
        EXPECT_EQ(rec().thisRunPowerupsCollected, 1);
        EXPECT_NEAR(rec().lastPowerupPickupTimestamp, rec().timeSinceStart, 0.1f);
        EXPECT_EQ(labels, std::vector<int>{c.kind});
        // The dog shield speaks through the dog; the others through the pickup's line.
        EXPECT_EQ(startVoices, c.kind == 1 ? 0 : 1);
        EXPECT_EQ(dogVoices, c.kind == 1 ? 1 : 0);
        EXPECT_TRUE(powerups().powerupCollectSound->isPlaying());
        EXPECT_TRUE(screenShown());
        EXPECT_EQ(screen().GetInteger("PowerupType"), c.kind);
        EXPECT_FALSE(screen().GetBool("Reversed"));
        EXPECT_EQ(bar().GetComponent<engine::Image>()->color.r, c.color.r);
        EXPECT_EQ(bar().GetComponent<engine::Image>()->color.b, c.color.b);
        EXPECT_GT(barScale(), 590);
        // What each kind does to the hero and the dog.
        EXPECT_EQ(dog().shieldActive(), c.kind == 1);
        EXPECT_EQ(heroOnLanes(), c.kind == 2);
        EXPECT_EQ(hero().magnetTrail->activeSelf(), c.kind == 2);
        EXPECT_TRUE(hero().shieldActive) << "every pickup gives its grace shield";
        runFor(2);
        EXPECT_EQ(hero().shieldActive, c.kind <= 1) << "freeze and the dog shield keep it on";
    }
}

TEST_F(PowerupsTest, ANewPickupReplacesTheRunningOneWithoutItsEnd) {
    PickUp(2);  // the magnet: the hero rides its lanes
    ASSERT_TRUE(heroOnLanes());
    runFor(1.5);
    PickUp(0);  // a freeze ends the lanes at once
    EXPECT_FALSE(heroOnLanes());
    EXPECT_FALSE(rec().moneyMagnetActive);
    EXPECT_FALSE(hero().magnetTrail->activeSelf());
    EXPECT_TRUE(rec().freezeEnemiesActive);
    EXPECT_NEAR(powerups().powerupLengthCounter, Length(0), 0.1f) << "the new kind's full length";
    runFor(1);
    PickUp(3);
    EXPECT_FALSE(rec().freezeEnemiesActive);
    EXPECT_TRUE(rec().tripleBulletsActive);
    EXPECT_NEAR(powerups().powerupLengthCounter, Length(3), 0.1f);
    // The old ones ended silently: no end effect, no end sound, labels kept to the new ones.
    EXPECT_EQ(labelsOff, 0);
    EXPECT_FALSE(endSound());
    EXPECT_FALSE(screen().GetBool("Reversed"));
    EXPECT_EQ(screen().GetInteger("PowerupType"), 3);
    EXPECT_EQ(labels, (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(rec().thisRunPowerupsCollected, 3);
}

TEST_F(PowerupsTest, TimeOutEndsTheKindWithTheGraceShieldForAllButTripleBullets) {
    for (int kind = 0; kind < kPowerupKinds; ++kind) {
        SCOPED_TRACE(kind);
        if (kind > 0) {
            restartRuntime();
            Begin();
        }
        PickUp(kind);
        runFor(Length(kind) - 0.3f);
        ASSERT_TRUE(powerups().powerupActive);
        EXPECT_FALSE(endSound());
        runFor(0.4);
        EXPECT_FALSE(powerups().powerupActive);
        const bool grace = kind <= 2;
        EXPECT_EQ(hero().shieldActive, grace);
        EXPECT_EQ(gm().IsInvoking(&GameManager::EndInvincibility), grace);
        for (bool GlobalGameController::*f :
             {&GlobalGameController::freezeEnemiesActive, &GlobalGameController::dogShieldActive,
              &GlobalGameController::moneyMagnetActive,
              &GlobalGameController::tripleBulletsActive})
            EXPECT_FALSE(rec().*f);
        EXPECT_FALSE(dog().shieldActive());
        EXPECT_FALSE(heroOnLanes());
        EXPECT_FALSE(hero().magnetTrail->activeSelf());
        // The lava kills again as the scene has it, whatever the powerup was.
        EXPECT_TRUE(hero().lavaFloorCheck);
        EXPECT_EQ(labelsOff, 1);
        EXPECT_TRUE(endSound());
        EXPECT_TRUE(screenShown());
        EXPECT_TRUE(screen().GetBool("Reversed"));
        EXPECT_EQ(screen().GetInteger("PowerupType"), kind);
        runFor(friends().powerupVfxLength + 0.1f);
        EXPECT_FALSE(screenShown());
    }
}

TEST_F(PowerupsTest, TheDeadMenuClearsEverythingSilently) {
    PickUp(1);
    runFor(1);
    ASSERT_TRUE(dog().shieldActive());
    hero().PlayerDead();
    runFor(0.5);
    EXPECT_TRUE(powerups().powerupActive) << "it runs on through the death sequence";
    for (int f = 0; f < 600 && !gm().deadMenuOn; ++f) tick();
    ASSERT_TRUE(gm().deadMenuOn);
    EXPECT_FALSE(powerups().powerupActive);
    EXPECT_EQ(powerups().powerupLengthCounter, 0);
    EXPECT_FALSE(rec().dogShieldActive);
    EXPECT_FALSE(dog().shieldActive());
    EXPECT_FALSE(powerups().shieldStarted);
    EXPECT_EQ(labelsOff, 1);
    EXPECT_FALSE(endSound());
    EXPECT_FALSE(screen().GetBool("Reversed"));
}

TEST_F(PowerupsTest, APowerupRunningOutInTheDeathSequenceLeavesTheDeadHeroAlone) {
    PickUp(2);
    runFor(2.8);
    PlayerController& h = hero();
    h.PlayerDead();
    tick();
    const bool shield = h.shieldActive;
    const engine::RigidbodyType2D bodyType = h.body()->bodyType();
    // The magnet's last 1.2 s run out in the death sequence (half speed), before the dead menu.
    runFor(3);
    ASSERT_FALSE(gm().deadMenuOn);
    EXPECT_FALSE(powerups().powerupActive);
    EXPECT_FALSE(rec().moneyMagnetActive);
    EXPECT_EQ(h.shieldActive, shield) << "no grace shield for a dead hero";
    EXPECT_FALSE(gm().IsInvoking(&GameManager::EndInvincibility));
    EXPECT_EQ(h.body()->bodyType(), bodyType);
    EXPECT_FALSE(endSound()) << "nothing plays outside play";
}

TEST_F(PowerupsTest, TheBarShrinksWithTheTimeLeftAndKeepsItsWidthThroughAPause) {
    PickUp(0);  // 3 s
    runFor(1);
    const float width = barScale();
    EXPECT_NEAR(width, 400, 15);
    gm().PauseGame();
    runFor(1);
    EXPECT_EQ(barScale(), width);
    // The screens hide it while paused: it keeps its state.
    bar().gameObject().SetActive(false);
    bar().gameObject().SetActive(true);
    EXPECT_EQ(barScale(), width);
    EXPECT_TRUE(bar().powerupActive);
    gm().ResumeGame();
    runFor(1);
    EXPECT_NEAR(barScale(), 200, 15);
    runFor(1.2);
    EXPECT_EQ(barScale(), 0) << "never below empty";

    // Hidden while the game runs, it empties.
    PickUp(1);
    runFor(0.5);
    bar().gameObject().SetActive(false);
    EXPECT_EQ(barScale(), 0);
    EXPECT_EQ(bar().currentTime, 0);
    EXPECT_FALSE(bar().powerupActive);
    bar().gameObject().SetActive(true);

    // A powerup of no length shows an empty bar.
    bar().ActivatePowerup(0, 2);
    tick();
    EXPECT_EQ(barScale(), 0);
    EXPECT_FALSE(std::isnan(bar().currentXScale));
    // An unknown kind keeps the colour.
    engine::Color before = bar().GetComponent<engine::Image>()->color;
    bar().ActivatePowerup(2, 7);
    EXPECT_EQ(bar().GetComponent<engine::Image>()->color.g, before.g);
}

TEST_F(PowerupsTest, APickupWithoutGroundDropsARowAtATime) {
    // Two rows above the floor where no platform stands (the course's first starts at x 10).
    const float x = heroPos().x + 6;
    Powerups* p = Pickup(0, {x, tuning().floorTop + 2 * Powerups::kDrop + 0.15f, 0});
    ASSERT_NE(p, nullptr);
    const float start = p->transform().position().y;
    tick();
    EXPECT_FLOAT_EQ(p->transform().position().y, start - Powerups::kDrop);
    tick();
    EXPECT_FLOAT_EQ(p->transform().position().y, start - 2 * Powerups::kDrop);
    tick(5);
    EXPECT_FLOAT_EQ(p->transform().position().y, start - 2 * Powerups::kDrop);
    EXPECT_TRUE(p->gameObject().activeSelf());
}

TEST_F(PowerupsTest, TheBonusLevelAndTheLavaFloorsLowRowsRemovePickups) {
    // On the middle row (the course's first at x 10..22) and on the floor, ahead of the hero.
    Powerups* high = Pickup(0, {16, tuning().middleTop + 0.15f, 0});
    Powerups* low = Pickup(1, {18, tuning().floorTop + 0.15f, 0});
    ASSERT_TRUE(high && low);
    hero().transform().SetPosition({-20, heroPos().y, 0});
    rec().lavaFloorActive = true;
    tick();
    EXPECT_TRUE(high->gameObject().activeSelf());
    EXPECT_FALSE(low->gameObject().activeSelf());
    rec().lavaFloorActive = false;
    rec().bonusLevelActive = true;
    tick();
    EXPECT_FALSE(high->gameObject().activeSelf());
}

TEST_F(PowerupsTest, TheBonusLevelEndsARunningPowerupAndLeavesItsShieldOtherwise) {
    // Nothing running: the bonus level's own shield stays, nothing ends.
    gm().StartBonusLevel();
    tick();
    EXPECT_TRUE(hero().shieldActive);
    EXPECT_FALSE(endSound());
    EXPECT_FALSE(screenShown());
    EXPECT_EQ(labelsOff, 0);
    gm().FinishBonusLevel();
    runFor(1);

    PickUp(1);
    runFor(0.5);
    gm().StartBonusLevel();
    tick();
    EXPECT_FALSE(powerups().powerupActive);
    EXPECT_FALSE(dog().shieldActive());
    EXPECT_TRUE(hero().shieldActive);
    EXPECT_TRUE(gm().IsInvoking(&GameManager::EndInvincibility)) << "the dog shield's grace";
    EXPECT_EQ(labelsOff, 1);
}

}  // namespace
}  // namespace velkor::test
