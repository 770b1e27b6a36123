// The run scene's preconditions: the real scenes pass; each broken one is refused by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "game/companions/DogController.h"
#include "game/hub/AptManager.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/arcade/Invaders.h"
#include "game/powerups/PowerupManager.h"
#include "game/run/CameraController.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/run/ScoreManager.h"
#include "game/run/StartSliders.h"
#include "game/scenes/AptTuning.h"
#include "game/scenes/RunProps.h"
#include "game/scenes/RunEnvironment.h"
#include "game/scenes/ApartmentScene.h"
#include "game/scenes/InvadersScenes.h"
#include "game/scenes/RunScene.h"
#include "game/scenes/RunSound.h"
#include "game/scenes/SceneTable.h"
#include "game/scenes/RunSubtitles.h"
#include "game/scenes/SceneValidator.h"
#include "game/screens/DogSubtitlesController.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PlayerSubtitlesController.h"
#include "game/state/GlobalGameController.h"
#include "game/world/EnvironmentManager.h"
#include "game/world/LavaFloorGenerator.h"
#include "game/world/MiscGenerator.h"
#include "game/world/ObjectGenerator.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

// Fixture for the run, hub and arcade scene checks. Two styles of test share it: some build a good
// scene and damage it afterwards, calling the check functions directly, and others damage the
// tuning first and expect the load itself to refuse.
class SceneValidatorTest : public HeadlessTest {
  protected:
    // The base set-up comes first. Turning the stderr echo off afterwards keeps the refusals that
    // these tests provoke on purpose out of the test output.
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Log::SetEchoToStderr(false);
    }
    // The parts of the loaded run scene, as its builder handed them round.
    RunBuild Parts() {
        // Call this after a scene is loaded, since it looks the objects up in whatever scene is
        // live. The returned struct is a copy but its members point at the live objects: setting
        // `b.score` to null changes the copy alone, while writing through `b.record->` changes the
        // scene itself. Gather the parts again after a restart.
        RunBuild b;
        // The record is taken from its static `control` handle, not searched for in the scene like
        // the parts below.
        b.record = GlobalGameController::control.get();
        b.hero = engine::FindObjectOfType<PlayerController>();
        b.manager = engine::FindObjectOfType<GameManager>();
        b.cameraController = engine::FindObjectOfType<CameraController>();
        b.score = engine::FindObjectOfType<ScoreManager>();
        b.gui = engine::FindObjectOfType<GUIManager>();
        b.enemies = engine::FindObjectOfType<EnemyGenerator>();
        b.dog = engine::FindObjectOfType<DogController>();
        b.powerups = engine::FindObjectOfType<PowerupManager>();
        b.misc = engine::FindObjectOfType<MiscGenerator>();
        b.heroSubtitles = engine::FindObjectOfType<PlayerSubtitlesController>();
        b.dogSubtitles = engine::FindObjectOfType<DogSubtitlesController>();
        b.environment = engine::FindObjectOfType<EnvironmentManager>();
        return b;
    }
    // Matches a piece of text anywhere in a problem, so an expected text may stop before the end
    // of the message, where a long explanation or the offending value follows. An empty list gives
    // false.
    static bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
        for (const std::string& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SceneValidatorTest, TheRealRunScenesPass) {
    // The table has to be in place before the load, because the scene constants used below are
    // indexes into it.
    InstallSceneTable();
    for (int scene : {kSceneEndless1, kSceneEndless2}) {
        SCOPED_TRACE(scene);
        runtime().LoadSceneNow(scene);
        // Comparing with an empty vector, where `empty()` would also do, makes a failure print the
        // problems that were found.
        EXPECT_EQ(CheckRunScene(Parts()), std::vector<std::string>{});
        EXPECT_EQ(CheckRunCompanions(Parts()), std::vector<std::string>{});
        EXPECT_EQ(CheckRunSubtitles(Parts()), std::vector<std::string>{});
        EXPECT_EQ(CheckRunProps(Parts(), RunTuning{}, true), std::vector<std::string>{});
        EXPECT_EQ(CheckRunEnvironment(Parts()), std::vector<std::string>{});
        // Shows that the load left a live hero behind, so the empty lists above were not won on a
        // scene that had been refused.
        EXPECT_TRUE(engine::FindObjectOfType<PlayerController>());
    }
}

// A built scene broken after the fact: what each break is reported as.
TEST_F(SceneValidatorTest, BrokenWiringIsNamedByObjectAndField) {
    // One way to damage a finished scene. `breakIt` gets the parts by reference so that it can
    // both null a member of the struct and reach through it into the live objects.
    struct Case {
        const char* name;
        std::function<void(RunBuild&)> breakIt;
        const char* problem;
    };
    // Expected texts have the form "Object.field: reason". Where a count is at stake, the case
    // leaves too few entries: `stuffToUnlock` starts at level 2, so 8 entries cover levels 2 to 9,
    // while reaching level 15 takes 14. A part that is absent altogether has no field to blame, so
    // its component name stands there, as in "Dog.DogController".
    const Case cases[] = {
        {"one platform pool",
         [](RunBuild& b) { b.record->theObjectGenerator->theObjectPools.resize(1); },
         "ObjectGenerator.theObjectPools: needs at least 2, has 1"},
        {"no wire pools", [](RunBuild& b) { b.record->theObjectGenerator->wiresPools.clear(); },
         "ObjectGenerator.wiresPools: needs at least 1, has 0"},
        {"a pool without a template",
         [](RunBuild& b) { b.record->theObjectGenerator->theObjectPools[1]->pooledObject = {}; },
         "ObjectGenerator.theObjectPools[1]: is missing or has no template"},
        {"no generation point",
         [](RunBuild& b) { b.record->theObjectGenerator->generationPoint.reset(); },
         "ObjectGenerator.generationPoint: is missing"},
        {"record without the hero", [](RunBuild& b) { b.record->thePlayer.reset(); },
         "GlobalGameController.thePlayer: is not set"},
        {"record without the coin pool", [](RunBuild& b) { b.record->coinPool.reset(); },
         "GlobalGameController.coinPool: is not set"},
        {"no lava pool",
         [](RunBuild& b) { b.record->theLavaFloorGenerator->theLavaFloorPool.reset(); },
         "LavaFloorGenerator.theLavaFloorPool: is missing"},
        {"no score keeper", [](RunBuild& b) { b.score = nullptr; },
         "ScoreManager.ScoreManager: is missing"},
        {"record without the screens", [](RunBuild& b) { b.record->theGUIManager.reset(); },
         "GlobalGameController.theGUIManager: is not set"},
        {"no pun", [](RunBuild& b) { b.gui->deadPuns.clear(); },
         "GUIManager.deadPuns: needs at least one pun"},
        {"four boost offers", [](RunBuild& b) { b.gui->deadScreenBoosts.resize(4); },
         "GUIManager.deadScreenBoosts: needs one offer per boost (5), has 4"},
        {"unlocks up to level 9", [](RunBuild& b) { b.gui->stuffToUnlock.resize(8); },
         "GUIManager.stuffToUnlock: needs an entry for every level from 2 to at least 15, has 8"},
        {"one mode colour", [](RunBuild& b) { b.gui->gameModeTypeColors.resize(1); },
         "GUIManager.gameModeTypeColors: needs the hardcore and the rage colour, has 1"},
        {"a friend without its card", [](RunBuild& b) { b.gui->meetFriendScreens.resize(2); },
         "GUIManager.meetFriendScreens: needs a card per friend kind (3), has 2"},
        {"no flying pixel icons", [](RunBuild& b) { b.gui->theFlyingPixelPools.clear(); },
         "GUIManager.theFlyingPixelPools: needs a pool per pixel kind (3), has 0"},
        {"a slide backwards", [](RunBuild& b) { b.gui->hudTuning.timeforMoveInOut = -1; },
         "GUIManager.hudTuning.timeforMoveInOut: the meet card's slide and hold must not be"},
        // A runner is drawn from one of three pools, whatever the scene holds.
        {"two runner pools", [](RunBuild& b) { b.enemies->theRunnerPools.resize(2); },
         "EnemyGenerator.theRunnerPools: needs 3, has 2"},
        {"a kind without its pool", [](RunBuild& b) { b.enemies->theFlyingBigPool.reset(); },
         "EnemyGenerator.theFlyingBigPool: is missing or has no template"},
        {"no enemy spawner", [](RunBuild& b) { b.enemies = nullptr; },
         "EnemyGenerator.EnemyGenerator: is missing"},
        {"record without the shooter's laser pool",
         [](RunBuild& b) { b.record->enemyLaserPool.reset(); },
         "GlobalGameController.enemyLaserPool: is not set"},
        {"no warning sign", [](RunBuild& b) { b.record->theObjectGenerator->warningSign.reset(); },
         "ObjectGenerator.warningSign: is not set"},
        {"no dog", [](RunBuild& b) { b.dog = nullptr; }, "Dog.DogController: is missing"},
        {"a dog following nothing", [](RunBuild& b) { b.dog->target.reset(); },
         "Dog.target: is not set"},
        // A cage of a kind without a friend pool would free no one.
        {"cages without friends", [](RunBuild& b) { b.misc->friendPools.resize(2); },
         "MiscGenerator.friendPools: needs a friend pool for every cage pool's kind"},
        {"a friend without a template",
         [](RunBuild& b) { b.misc->friendPools[2]->pooledObject = {}; },
         "MiscGenerator.friendPools[2]: is missing or has no template"},
        {"no cages", [](RunBuild& b) { b.misc->friendCagePools.clear(); },
         "MiscGenerator.friendCagePools: needs a pool per friend kind drawn from"},
        {"a colour short", [](RunBuild& b) { b.misc->tuning.friendMiddleVfxColors.resize(2); },
         "MiscGenerator.tuning.friendMiddleVfxColors: needs a colour per friend kind"},
        {"no wave", [](RunBuild& b) { b.misc->shockWave.reset(); },
         "MiscGenerator.shockWave: is missing"},
        {"record without the shooter friend's lasers",
         [](RunBuild& b) { b.record->shootingFriendLaserPool.reset(); },
         "GlobalGameController.shootingFriendLaserPool: is not set"},
        // The sound controller shows the line of the clip it plays, by the same index.
        {"a kill line short", [](RunBuild& b) { b.heroSubtitles->killEnemyTexts.pop_back(); },
         "PlayerSubtitles.killEnemyTexts: needs 4 lines, one per voice clip, has 3"},
        {"no dog subtitle", [](RunBuild& b) { b.dogSubtitles = nullptr; },
         "DogSubtitles.DogSubtitlesController: is missing"},
        {"no smoke", [](RunBuild& b) { b.record->smokePool.reset(); },
         "SmokePool.pooledObject: is missing"},
        {"a fire pool of none", [](RunBuild& b) { b.record->firePool->pooledAmount = 0; },
         "FirePool.pooledAmount: needs at least one copy"},
        {"no car while it is available", [](RunBuild& b) { b.misc->theKittPool.reset(); },
         "MiscGenerator.theKittPool: is missing or has no template"},
        // Each frame closes only a share of the way: a line at the end is never crossed.
        {"a HUD slide that never ends",
         [](RunBuild& b) {
             // Setting both heights equal tests the edge of the rule, which wants the line
             // strictly below the end. Going by the expected text, the first controller in the
             // list sits on the object CurrentScore.
             StartUIController& s = *b.gui->startUiControllers[0];
             s.setPosition.y = s.endPosition.y;
         },
         "CurrentScore.StartUIController.setPosition: must lie below endPosition"},
    };
    InstallSceneTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The breaks alter live objects, so each case starts from a restarted runtime and a newly
        // built scene. Without that, the damage of one case would still be there in the next and
        // could produce its expected text.
        restartRuntime();
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneEndless1);
        // Parts are gathered before the break, not after. A case that nulls a member, such as
        // `b.dog`, would be undone if the lookup ran again, because the dog is still in the scene.
        RunBuild b = Parts();
        c.breakIt(b);
        // The results of four checks are joined into one list, so a case does not have to say
        // which check reports it. The environment check is left out here and has its own test
        // further down.
        std::vector<std::string> problems = CheckRunScene(b);
        for (const std::string& p : CheckRunCompanions(b)) problems.push_back(p);
        for (const std::string& p : CheckRunSubtitles(b)) problems.push_back(p);
        for (const std::string& p : CheckRunProps(b, RunTuning{}, true)) problems.push_back(p);
        // Asks that the expected problem is among those found, not that it is alone, since one
        // break may upset several rules. The whole list is printed on failure.
        EXPECT_TRUE(Mentions(problems, c.problem)) << ::testing::PrintToString(problems);
    }
}

// A scene authored with values out of range is refused at load and nothing of it runs.
TEST_F(SceneValidatorTest, OutOfRangeTuningRefusesTheSceneAtLoad) {
    // Unlike the cases above, `author` changes the values before the scene is built, so what is
    // tested is the refusal at load and not a direct call of a check.
    struct Case {
        const char* name;
        std::function<void(RunTuning&, RunWorldTuning&)> author;
        const char* problem;
    };
    // Chances are percentages in a closed range, so 0 and 100 are accepted, and -1 and 101 are the
    // nearest whole numbers that are refused. Speeds, forces and periods must be above 0, which
    // makes 0 itself the edge case, while a shake magnitude may be 0 but not negative. The two
    // addresses fail for different reasons: the first has the wrong scheme, the second has the
    // right one but contains a space.
    const Case cases[] = {
        {"empty gap range",
         [](RunTuning&, RunWorldTuning& w) { w.generator.distanceBetweenMax = 2; },
         "ObjectGenerator.tuning.distanceBetweenMin: must be at least 0 and below"},
        {"chance over 100",
         [](RunTuning&, RunWorldTuning& w) { w.generator.randomEnemyTreshold = 150; },
         "ObjectGenerator.tuning.randomEnemyTreshold: must lie in [0, 100], is 150"},
        {"negative chance",
         [](RunTuning&, RunWorldTuning& w) { w.generator.smokeFireVfxTreshold = -1; },
         "ObjectGenerator.tuning.smokeFireVfxTreshold: must lie in [0, 100], is -1"},
        {"hardcore time factor 0",
         [](RunTuning&, RunWorldTuning& w) { w.generator.hcTimeUntilMultiplier = 0; },
         "ObjectGenerator.tuning.hcTimeUntilMultiplier: must be above 0"},
        {"bonus range inverted",
         [](RunTuning& r, RunWorldTuning&) { r.manager.minDistanceToBonus = 900; },
         "GameManager.tuning.minDistanceToBonus: must not exceed maxDistanceToBonus"},
        {"lava chance",
         [](RunTuning& r, RunWorldTuning&) { r.manager.randomLavaFloorTreshold = 101; },
         "GameManager.tuning.randomLavaFloorTreshold: must lie in [0, 100], is 101"},
        {"no jump", [](RunTuning& r, RunWorldTuning&) { r.hero.jumpForce = 0; },
         "Hero.tuning.jumpForce: must be above 0, is 0"},
        {"a car no faster than the hero",
         [](RunTuning& r, RunWorldTuning&) { r.kitt.speedDifference = 0; },
         "Kitt.tuning.speedDifference: must be above 0, or the car never passes the hero"},
        {"line chance over 100",
         [](RunTuning& r, RunWorldTuning&) { r.sound.killEnemyVoiceTreshold = 150; },
         "SoundController.tuning.killEnemyVoiceTreshold: must lie in [0, 100], is 150"},
        {"negative bark chance",
         [](RunTuning& r, RunWorldTuning&) { r.sound.randomBarkingProb = -5; },
         "SoundController.tuning.randomBarkingProb: must lie in [0, 100], is -5"},
        // A colour cycle with no period would change colour every frame, even while paused.
        {"colour cycle without a period",
         [](RunTuning& r, RunWorldTuning&) { r.uiEffects.titleCycle.RotateTimeDelay = 0; },
         "UIEffects.tuning.titleCycle.RotateTimeDelay: must be above 0, is 0"},
        {"blink without a period",
         [](RunTuning& r, RunWorldTuning&) { r.uiEffects.newBestFlash.flashInterval = -0.5f; },
         "UIEffects.tuning.newBestFlash.flashInterval: must be above 0, is -0.5"},
        {"negative shake",
         [](RunTuning& r, RunWorldTuning&) { r.uiEffects.moneyShake.magnitude = -2; },
         "UIEffects.tuning.moneyShake.magnitude: must not be negative, is -2"},
        // The address ends every shared score text.
        {"share address not https",
         [](RunTuning& r, RunWorldTuning&) { r.share.webAddress = "http://velkor.game/"; },
         "ShareScreenshot.tuning.webAddress: must be an https address without spaces, is "
         "\"http://velkor.game/\""},
        {"share address with a space",
         [](RunTuning& r, RunWorldTuning&) { r.share.webAddress = "https://velkor .game/"; },
         "ShareScreenshot.tuning.webAddress: must be an https address without spaces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        // The expectation is set up before the load, because the error is logged during it. The
        // scene name in the text is the one given in the build table below, so the two must be
        // changed together.
        ExpectLoggedError(std::string("Scene \"Endless_1\" refused: ") + c.problem);
        // Both structs start from their defaults and `author` changes a single value, so a refusal
        // can be put down to that value.
        RunTuning run;
        RunWorldTuning world;
        c.author(run, world);
        // The table has one entry, which makes the scene's index 0. The lambda captures the tuning
        // by value, so the builder works on its own copy and does not depend on these locals.
        engine::SceneManager::SetBuildTable(
            {{"Endless_1", [run, world] { BuildRunScene(0, run, world); }}});
        runtime().LoadSceneNow(0);
        // A few frames are run after the refused load so that anything left alive would have had
        // its chance to start or to create objects before the searches below.
        tick(3);
        // The hero and the generator stand for two separate parts of the scene; finding neither
        // shows that the refusal did not leave a half-built run behind.
        EXPECT_EQ(engine::FindObjectOfType<PlayerController>(), nullptr);
        EXPECT_EQ(engine::FindObjectOfType<ObjectGenerator>(), nullptr);
    }
}

// The coin ladder must reach its last step and the run must have music.
TEST_F(SceneValidatorTest, AShortCoinLadderAndNoTracksAreNamed) {
    // No scene is needed here: the check takes the controller alone, so a bare object with the
    // component is enough.
    auto* sound = engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    // 52 is one step short of the 53 the ladder needs, and `runningMusic` is left as created, so a
    // single call has to report two problems. The check must therefore go on after its first
    // finding.
    sound->coinSounds.resize(52);
    const std::vector<std::string> problems = CheckRunSound(*sound);
    EXPECT_TRUE(
        Mentions(problems, "SoundController.coinSounds: the coin ladder needs 53 steps, has 52"));
    EXPECT_TRUE(Mentions(problems, "SoundController.runningMusic: the run needs at least one"));
    // Exactly 53 steps and one track are the smallest counts that pass. `resize` adds default
    // entries, so it is the counts that are judged here, not what the entries hold.
    sound->coinSounds.resize(53);
    sound->runningMusic.resize(1);
    EXPECT_TRUE(CheckRunSound(*sound).empty());
}

// The environment's needs: enough skies for a change, no more than the sprite tints reach (the
// lava look's index is the number of skies), a tint per sky, and the event's six layers.
TEST_F(SceneValidatorTest, TheEnvironmentsNeedsAreNamed) {
    // One load serves all the cases of this test, in contrast to the run scene cases, which
    // restart each time. That works because the loop puts back what a case changed.
    InstallSceneTable();
    runtime().LoadSceneNow(kSceneEndless1);
    struct Case {
        const char* name;
        std::function<void(EnvironmentManager&)> breakIt;
        const char* problem;
    };
    // The built scene has four skies with a tint for each, which is also the most the environment
    // tints cover. One more or one fewer entry is therefore enough to break a rule.
    const Case cases[] = {
        {"one sky", [](EnvironmentManager& e) { e.skySprites.resize(1); },
         "EnvironmentManager.skySprites: a change needs two skies or more"},
        {"five skies",
         [](EnvironmentManager& e) {
             // Sky and tint are added together, 4 becoming 5 in both lists. Adding the sky alone
             // would also break the rule of one tint per sky and blur which limit is being tested.
             e.skySprites.push_back(e.skySprites[0]);
             e.environmentColors.push_back(e.environmentColors[0]);
         },
         "EnvironmentManager.skySprites: more skies than the environment tints cover (4)"},
        {"a tint short", [](EnvironmentManager& e) { e.environmentColors.pop_back(); },
         "EnvironmentManager.environmentColors: needs a layer tint per sky"},
        {"five layers", [](EnvironmentManager& e) { e.bgLayers.resize(5); },
         "EnvironmentManager.bgLayers: the event dresses six layers"},
        {"two event backgrounds",
         [](EnvironmentManager& e) { e.halloweenBackgroundSprites.pop_back(); },
         "EnvironmentManager.halloweenBackgroundSprites: needs three event backgrounds"},
        {"no rain", [](EnvironmentManager& e) { e.rainEmitter = nullptr; },
         "EnvironmentManager.rainEmitter: is not set"},
        {"negative wait", [](EnvironmentManager& e) { e.tuning.minTimeBetweenChange = -1; },
         "EnvironmentManager.tuning.minTimeBetweenChange: must not be negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunBuild parts = Parts();
        ASSERT_TRUE(parts.environment);
        EnvironmentManager& e = *parts.environment;
        // Copies, not references, taken before the break so that they keep the good values. They
        // cover the six fields the cases touch; a new case that changes another field needs a copy
        // here and a line in the restoring block below.
        const auto skies = e.skySprites;
        const auto tints = e.environmentColors;
        const auto layers = e.bgLayers;
        const auto event = e.halloweenBackgroundSprites;
        const auto rain = e.rainEmitter;
        const auto tuning = e.tuning;
        c.breakIt(e);
        EXPECT_TRUE(Mentions(CheckRunEnvironment(parts), c.problem));
        // Puts the live environment back by hand, since the next case works on the same object.
        e.skySprites = skies;
        e.environmentColors = tints;
        e.bgLayers = layers;
        e.halloweenBackgroundSprites = event;
        e.rainEmitter = rain;
        e.tuning = tuning;
        // Confirms that the restoring was complete. A leftover break would otherwise travel into
        // later cases and could make them pass for the wrong reason.
        EXPECT_EQ(CheckRunEnvironment(parts), std::vector<std::string>{});
    }
    // A manager that is absent is tried by nulling the member of a separate copy; the one in the
    // scene stays as it is.
    RunBuild none = Parts();
    none.environment = nullptr;
    EXPECT_TRUE(
        Mentions(CheckRunEnvironment(none), "EnvironmentManager.EnvironmentManager: is missing"));
}

// The companions' values are checked at load too.
TEST_F(SceneValidatorTest, OutOfRangeFriendsTuningRefusesTheSceneAtLoad) {
    // `FriendsTuning` is one struct, but its values are reported under the objects that use them:
    // the wave's speed under ShockWave, and the rolling, shooter and shockwave parts under their
    // own friends.
    struct Case {
        const char* name;
        std::function<void(FriendsTuning&)> author;
        const char* problem;
    };
    // The sign carries meaning in these values. `distanceStore` is measured from the hero, so it
    // must be negative to place the friend behind, and 2 would put it in front. The speeds must be
    // positive, or the movement that ends the wave or takes the friend away does not happen.
    // `timesToShoot` is a count, so its lowest accepted value is 1.
    const Case cases[] = {
        {"a wave that stands", [](FriendsTuning& f) { f.shockwaveSpeed = 0; },
         "ShockWave.tuning.speed: must be above 0 or the wave never ends, is 0"},
        {"a rolling friend that stays", [](FriendsTuning& f) { f.rolling.rollingSpeed = -2; },
         "Friend_ben.tuning.rollingSpeed: must be above 0 or the rolling friend never leaves, is "
         "-2"},
        {"a burst without a period", [](FriendsTuning& f) { f.shooter.timeBetweenShots = 0; },
         "Friend_darryl.tuning.timeBetweenShots: must be above 0, is 0"},
        {"a burst of nothing", [](FriendsTuning& f) { f.shooter.timesToShoot = 0; },
         "Friend_darryl.tuning.timesToShoot: must be at least 1, is 0"},
        {"a friend waiting ahead", [](FriendsTuning& f) { f.shockwave.distanceStore = 2; },
         "Friend_joy.tuning.distanceStore: must be below 0 (behind the hero)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        ExpectLoggedError(std::string("Scene \"Endless_1\" refused: ") + c.problem);
        FriendsTuning friends;
        c.author(friends);
        // The empty braces keep the run, world and enemy tuning at their defaults, so the friends'
        // values are the one thing that differs from a scene that loads.
        engine::SceneManager::SetBuildTable(
            {{"Endless_1", [friends] { BuildRunScene(0, {}, {}, {}, friends); }}});
        runtime().LoadSceneNow(0);
        tick(3);
        // The generator of cages and friends belongs to the same scene, so its absence shows that
        // a bad companion value stops the whole load and not just the companion.
        EXPECT_EQ(engine::FindObjectOfType<MiscGenerator>(), nullptr);
    }
}

// The enemies' values are checked at load too.
TEST_F(SceneValidatorTest, OutOfRangeEnemyTuningRefusesTheSceneAtLoad) {
    // The spawner's chances and times and the values of single enemy kinds are held in the same
    // tuning, but they are reported under different names, EnemyGenerator and Enemies.
    struct Case {
        const char* name;
        std::function<void(EnemiesTuning&)> author;
        const char* problem;
    };
    // Two limits on time are told apart here. `timeUntilJumper` is a delay, for which 0 is allowed
    // and -1 is not; `timeBetweenShots` is a repeating period, for which 0 is already refused.
    const Case cases[] = {
        {"spawner chance over 100", [](EnemiesTuning& e) { e.spawner.shooterProb = 120; },
         "EnemyGenerator.tuning.shooterProb: must lie in [0, 100], is 120"},
        {"negative time", [](EnemiesTuning& e) { e.spawner.timeUntilJumper = -1; },
         "EnemyGenerator.tuning.timeUntilJumper: must not be negative, is -1"},
        // A repeating shot with no period would fire every frame.
        {"shooter without a period", [](EnemiesTuning& e) { e.shooter.timeBetweenShots = 0; },
         "Enemies.tuning.shooter.timeBetweenShots: must be above 0, is 0"},
        {"jumper without a force", [](EnemiesTuning& e) { e.jumper.jumpForce = 0; },
         "Enemies.tuning.jumper.jumpForce: must be above 0, is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        ExpectLoggedError(std::string("Scene \"Endless_1\" refused: ") + c.problem);
        EnemiesTuning enemies;
        c.author(enemies);
        // The enemy tuning is the fourth argument, one place before the friends' tuning, and the
        // two before it stay at their defaults.
        engine::SceneManager::SetBuildTable(
            {{"Endless_1", [enemies] { BuildRunScene(0, {}, {}, enemies); }}});
        runtime().LoadSceneNow(0);
        tick(3);
        EXPECT_EQ(engine::FindObjectOfType<EnemyGenerator>(), nullptr);
    }
}

// Works on the tuning values alone, without loading a scene. Each movement has a threshold and an
// end, and the end must lie beyond the threshold in the direction of travel: higher for up, lower
// for down, further along x for the car.
TEST_F(SceneValidatorTest, TheHubRoomsSlideAndCarNeedTheirEndsPastTheirThresholds) {
    // The defaults have to pass first. The loop below expects exactly one problem per case, which
    // makes sense only if the starting values bring none of their own.
    EXPECT_TRUE(CheckAptRoomTuning(AptTuning{}).empty());
    struct Case {
        const char* name;
        std::function<void(AptTuning&)> author;
        const char* problem;
    };
    // The numbers in the expected texts are the default thresholds. An up end of 300 stays under
    // 358, a down end of 2 only equals its threshold of 2 and is refused for that, and a car end
    // of 390 stops short of 400.
    const Case cases[] = {
        {"up threshold 0", [](AptTuning& t) { t.slide.setPositionUp.y = 0; },
         "MovingMenus.tuning.setPositionUp.y: must not be 0"},
        {"up end short of its threshold", [](AptTuning& t) { t.slide.endPositionUp.y = 300; },
         "MovingMenus.tuning.endPositionUp.y: must be above setPositionUp.y (358)"},
        {"down end on its threshold", [](AptTuning& t) { t.slide.endPositionDown.y = 2; },
         "MovingMenus.tuning.endPositionDown.y: must be below setPositionDown.y (2)"},
        {"car end short of the snap point", [](AptTuning& t) { t.kitt.endPosition.x = 390; },
         "KITT.tuning.endPosition.x: must be past setPosition.x (400)"},
        {"no drive time", [](AptTuning& t) { t.kitt.timeForDrive = 0; },
         "KITT.tuning.timeForDrive: must be above 0, is 0"},
        {"pause bounds crossed", [](AptTuning& t) { t.kitt.minTimeToWait = 20; },
         "KITT.tuning.minTimeToWait: must be in [0, maxTimeToWait], is 20"},
        {"no furniture", [](AptTuning& t) { t.furniture.clear(); },
         "AptFurnitureManager.stuffToUnlock: needs a piece per level from 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AptTuning t;
        c.author(t);
        const std::vector<std::string> problems = CheckAptRoomTuning(t);
        // Stricter than the run scene cases: the count must be one, so a change may not set off a
        // second rule. Setting the up threshold to 0, for example, must not also bring a complaint
        // about the up end.
        EXPECT_EQ(problems.size(), 1u);
        EXPECT_TRUE(Mentions(problems, c.problem));
    }
}

// The hub's own scene is refused by name when its tuning breaks a rule.
TEST_F(SceneValidatorTest, AHubWithABrokenSlideIsRefused) {
    // The same fault as the first case above, this time taken through a load, to show that the
    // hub's builder acts on the check's result and logs it with the scene's name.
    ExpectLoggedError(
        "Scene \"Apartment_1\" refused: MovingMenus.tuning.setPositionUp.y: must not be 0");
    AptTuning t;
    t.slide.setPositionUp.y = 0;
    engine::SceneManager::SetBuildTable({{"Apartment_1", [t] { BuildApartmentScene(t); }}});
    runtime().LoadSceneNow(0);
    tick(2);
    // After the refusal the hub's manager must not be found, as with the hero in a refused run.
    EXPECT_EQ(engine::FindObjectOfType<AptManager>(), nullptr);
}

TEST_F(SceneValidatorTest, ArcadeTuningThatBreaksTheGameRefusesTheScene) {
    struct Case {
        const char* name;
        std::function<void(InvadersTuning&)> author;
        const char* problem;
    };
    // An origin of x -1 lies within the field itself; it is refused because the formation laid out
    // from it would not stay within -5.5 to 5.5. Speeds are signed with up as positive, so 3 would
    // send the invaders' shots away from the player. The sprite case changes one frame name, which
    // shows that names are looked up in the sheet before the scene may run.
    const Case cases[] = {
        // Started at the right edge, the formation would drop on its first step.
        {"formation past the edge", [](InvadersTuning& t) { t.formationOrigin.x = -1; },
         "InvadersScenes.tuning.formationOrigin.x: must keep the formation inside x -5.5..5.5, "
         "is -1"},
        {"invader shots going up", [](InvadersTuning& t) { t.enemyMissileSpeed = 3; },
         "InvadersScenes.tuning.enemyMissileSpeed: must be below 0 (downwards), is 3"},
        {"a frame the sheet lacks", [](InvadersTuning& t) { t.invaders[1].frame2 = "crab_9"; },
         "InvadersScenes.tuning.invaders[1]: names the sprite \"crab_9\", which "
         "Art/Arcade/arcade lacks"},
        {"the field cut off", [](InvadersTuning& t) { t.orthographicSize = 4; },
         "InvadersScenes.tuning.orthographicSize: must show the field up to y 5.2, is 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        ExpectLoggedError(std::string("Scene \"InvadersGamePlay\" refused: ") + c.problem);
        InvadersTuning t;
        c.author(t);
        engine::SceneManager::SetBuildTable({{"InvadersGamePlay", [t] { BuildInvadersGamePlay(t); }}});
        runtime().LoadSceneNow(0);
        tick(3);
        // Checked in two ways because the static `_instance` is separate from the objects of the
        // scene: a search could come back empty while the static still pointed at a manager.
        EXPECT_EQ(engine::FindObjectOfType<SceneGamePlayManager>(), nullptr);
        EXPECT_EQ(SceneGamePlayManager::_instance.get(), nullptr);
    }
    // The counterpart to the cases above. The scene is built once with its default tuning and must
    // come up, since a builder that refused everything would satisfy the loop as well.
    restartRuntime();
    engine::SceneManager::SetBuildTable({{"InvadersGamePlay", [] { BuildInvadersGamePlay(); }}});
    runtime().LoadSceneNow(0);
    tick(2);
    EXPECT_NE(SceneGamePlayManager::_instance.get(), nullptr) << "the shipped tuning passes";
}

}  // namespace
}  // namespace velkor::test
