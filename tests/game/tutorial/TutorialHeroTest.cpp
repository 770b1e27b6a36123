// The tutorial hero's permissions, reports, shot cost and kill immunity; the camera's glitch.
#include "engine/physics/Physics2D.h"
#include "game/world/Layers.h"
#include "game/scenes/TutorialScene.h"
#include "tests/game/tutorial/SchemePlayer.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace velkor::test {
namespace {

TEST_F(TutorialTest, BeforePageOneTheHeroCanNeitherJumpDropNorShoot) {
    Load();
    // Lets the hero settle first, so that a change in height could only come from the jump.
    runFor(0.3);
    float y = heroPos().y;
    hero().MoveUp();
    hero().Shoot();
    tick(10);
    EXPECT_NEAR(heroPos().y, y, 0.02f);
    // Full energy shows that no shot left, since a shot would have been paid for.
    EXPECT_FLOAT_EQ(hero().laserEnergy, 100);
}

TEST_F(TutorialTest, AJumpOnThePageOfJumpingCompletesItAndReturnsFullSpeed) {
    Load();
    OpenPage(1);
    runFor(1.0);  // settled on the floor at a tenth of the speed
    hero().MoveUp();
    EXPECT_TRUE(tm().allowNextStep);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Shown(gui().jumpTutorials[0]));
    runFor(0.2);
    EXPECT_GT(heroPos().y, -4.0f) << "a real jump";
}

TEST_F(TutorialTest, ASwipeOverTheJumpHintStillJumps) {
    Load();
    // The swipe has to go through the gesture scheme; calling MoveUp directly would not show
    // whether the hint card swallows the touch.
    GlobalGameController::control->controlScheme = 0;  // gestures
    OpenPage(1);
    runFor(1.0);
    engine::GameObject* hint = gui().jumpTutorials[0].get();
    ASSERT_TRUE(SchemePlayer::Shown(hint));
    // The player object is handed the fixture's tick, so the frames of the swipe run in the same
    // loop as the rest of the test.
    SchemePlayer hands{[this](int n) { tick(n); }};
    // Starts and ends over the card, as a thumb on a phone easily does.
    hands.SwipeFrom(SchemePlayer::CentreOf(*hint) - engine::Vector2{0, 40}, 60);
    EXPECT_TRUE(tm().allowNextStep) << "the swipe was taken by the hint card";
}

TEST_F(TutorialTest, APlainJumpOnTheDoubleJumpPageOnlyBringsBackSpeed) {
    Load();
    OpenPage(2);
    runFor(1.0);
    hero().MoveUp();
    // The first jump gives back the speed so that the second can be made in the air, but only that
    // second one completes the page.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(tm().allowNextStep);
    runFor(0.3);
    hero().MoveUp();  // in the air: the double jump
    EXPECT_TRUE(tm().allowNextStep);
}

TEST_F(TutorialTest, AShotNeedsMoreEnergyThanItsCost) {
    Load();
    OpenPage(4);
    // The order of the three amounts matters. The exact cost of 30 comes first, because 29 brings
    // up the warning and 31 completes the page, and either would spoil the checks that nothing
    // happened.
    hero().laserEnergy = 30;  // exactly the cost: nothing at all
    hero().Shoot();
    EXPECT_FLOAT_EQ(hero().laserEnergy, 30);
    EXPECT_FALSE(Shown(gui().watchYourFloppiesText));
    EXPECT_FALSE(tm().allowNextStep);
    hero().laserEnergy = 29;
    hero().Shoot();
    EXPECT_TRUE(Shown(gui().watchYourFloppiesText));
    hero().laserEnergy = 31;
    hero().Shoot();
    // 31 - 30 leaves 1.
    EXPECT_NEAR(hero().laserEnergy, 1, 1e-4);
    EXPECT_TRUE(tm().allowNextStep) << "the shot page is done";
    EXPECT_EQ(rec().thisRunShots, 0) << "the tutorial counts nothing";
}

TEST_F(TutorialTest, TripleShotsCostAThirdOfAShotEach) {
    Load();
    OpenPage(5);
    gui().NextButtonPressed();
    rec().tripleBulletsActive = true;
    // The hero takes over the triple setting in a frame, lowering the cost of a shot from 30 to
    // 10.
    tick();
    EXPECT_FLOAT_EQ(hero().laserEnergyShot, 10);
    hero().laserEnergy = 50;
    hero().Shoot();
    runFor(0.5);
    // 50 - 3 x 10 = 20, then half a second of refilling at 10 a second adds 5, so about 25.
    EXPECT_NEAR(hero().laserEnergy, 20 + 0.5f * 10, 0.5f) << "three shots of 10, refilling";
}

// One state of the hero and the world at the touch of a kill box, and whether it sends the hero
// back.
struct KillCase {
    const char* name;
    bool dash, shield, dogShield, freeze;
    // Freezing protects only from boxes on the enemies' layer; on the kill box layer a frozen
    // world still rewinds.
    int layer;
    bool rewinds;
};

TEST_F(TutorialTest, KillBoxesRewindUnlessTheHeroIsProtected) {
    const KillCase cases[] = {
        {"bare", false, false, false, false, layers::kGroundEnemies, true},
        {"dashing", true, false, false, false, layers::kGroundEnemies, false},
        {"shielded", false, true, false, false, layers::kGroundEnemies, false},
        {"dog shield", false, false, true, false, layers::kGroundEnemies, false},
        {"frozen enemy", false, false, false, true, layers::kGroundEnemies, false},
        {"frozen, layer 18", false, false, false, true, layers::kKillBoxes, true},
    };
    Load();
    OpenPage(6);  // step 7
    for (const KillCase& c : cases) {
        engine::GameObject* box = engine::GameObject::Create("KillBox");
        box->SetTag("killbox");
        box->SetLayer(c.layer);
        auto* collider = box->AddComponent<engine::BoxCollider2D>();
        collider->SetIsTrigger(true);
        // All four flags are written for each case, so no protection is left over from the one
        // before.
        hero().dashActive = c.dash;
        hero().shieldActive = c.shield;
        rec().dogShieldActive = c.dogShield;
        rec().freezeEnemiesActive = c.freeze;
        PlaceHero(X(7) - 5, -4.7f);
        // The handler is called directly, so the box need not lie in the hero's path.
        hero().OnTriggerEnter2D(*collider);
        // A rewind puts the hero 10 units before step 6; a protected hero stays where he was
        // placed, 5 units before step 7.
        EXPECT_NEAR(heroPos().x, c.rewinds ? X(6) - 10 : X(7) - 5, 0.01f) << c.name;
        // In the tutorial even an unprotected touch is a rewind and not a death.
        EXPECT_FALSE(hero().playerDead) << c.name;
        box->SetActive(false);
    }
}

TEST_F(TutorialTest, ADashDuringADashLastsFromTheSecondAndReportsOnTheDashPages) {
    Load();
    // Without the course's pickups, so only these two dashes happen.
    while (engine::GameObject* pickup = engine::GameObject::Find("DashPickup"))
        pickup->SetActive(false);
    OpenPage(9);
    hero().Dash();
    EXPECT_TRUE(tm().allowNextStep) << "the dash page is done";
    EXPECT_EQ(rec().thisRunTimesDashed, 0);
    // Full speed, so that the waits below are the same in game time and real time.
    engine::Time::SetTimeScale(1);
    runFor(0.5);
    hero().Dash();
    // Now 1.0 s after the first dash and 0.5 s after the second. The first is over by itself, so
    // the dash still being active is due to the second.
    runFor(0.5);
    EXPECT_TRUE(hero().dashActive) << "the first dash's end does not end the second";
    // 0.9 s after the second dash, which has run out and must leave no shield behind.
    runFor(0.4);
    EXPECT_FALSE(hero().dashActive);
    EXPECT_FALSE(hero().shieldActive);
}

TEST_F(TutorialTest, TheScreenGlitchLastsPointFourRealSecondsAtAnyRunningTimeScale) {
    Load();
    CameraPPController* looks = cam().looks();
    ASSERT_NE(looks, nullptr);
    // At a tenth of the speed 0.45 real seconds are only 0.045 s of game time, so a glitch timed
    // on the game's clock would still be showing at the last check.
    for (float scale : {1.0f, 0.1f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        cam().SwitchScreen();
        EXPECT_EQ(looks->currentLook, "VHSSwitch");
        runFor(0.35);
        EXPECT_EQ(looks->currentLook, "VHSSwitch");
        runFor(0.1);
        EXPECT_EQ(looks->currentLook, "VHSDefault");
    }
    // Frozen time: no wait at all.
    engine::Time::SetTimeScale(0);
    cam().SwitchScreen();
    tick(2);
    EXPECT_EQ(looks->currentLook, "VHSDefault");
}

TEST_F(TutorialTest, TheCameraShakesOnDuringAPause) {
    Load();
    rec().cameraShakeActive = 1;
    tm().PauseGame();
    cam().ShakeCameraBig();
    engine::Vector3 before = cam().transform().position();
    tick();
    // A single paused frame must both wear the shake down and move the camera, which shows that it
    // does not wait for the game's clock.
    EXPECT_LT(cam().shake_intensity, 0.4f);
    EXPECT_NE(cam().transform().position().x, before.x);
}

TEST_F(TutorialTest, AShortSegmentListIsRefused) {
    // Built by hand with several faults at once: three segment starts, a fade speed of 0 and no
    // hero. The check must report them together instead of stopping at the first, and must cope
    // with the null hero.
    engine::GameObject* g = engine::GameObject::Create("Parts");
    TutorialBuild b;
    b.manager = g->AddComponent<TutorialManager>();
    b.gui = g->AddComponent<TutorialGUIManager>();
    b.camera = g->AddComponent<TutorialCameraController>();
    b.hero = nullptr;
    b.manager->tuning.tutorialStepsStartXPos = {20, 60, 100};
    b.camera->fadeSpeedOut = 0;
    auto problems = CheckTutorialScene(b);
    // Looks for the name anywhere in a message, so the wording around it is free to change.
    auto mentions = [&](const std::string& what) {
        for (const std::string& p : problems)
            if (p.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("TutorialManager.tutorialStepsStartXPos"));
    EXPECT_TRUE(mentions("TutorialCameraController.fadeSpeedOut"));
    EXPECT_TRUE(mentions("Tutorial.parts"));
}

}  // namespace
}  // namespace velkor::test
