// The arcade on its real scenes: the march, the fire gate, the cannon's one missile, missile
// contacts, the beat, the end of a game, the initials entry, the way home and playing again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/GlobalSceneController.h"
#include "tests/game/arcade/ArcadeFixture.h"

namespace velkor::test {
namespace {

using engine::GameObject;

// Only the active scene's roots are searched, and objects already marked destroyed are skipped,
// since the root list can still hold them. A child object of the same name is not counted.
int CountRoots(const std::string& name) {
    int n = 0;
    for (GameObject* g : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (!g->destroyed() && g->name() == name) ++n;
    return n;
}

int Tagged(const std::string& tag) {
    return static_cast<int>(GameObject::FindGameObjectsWithTag(tag).size());
}

class ArcadePlayTest : public ArcadeTest {
  protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        // The seed is fixed before the scene opens, so any draw from engine::Random while it loads
        // or starts repeats from run to run.
        engine::Random::InitState(29);
        Open("InvadersGamePlay");
    }
    // Holds the march and the invaders' fire, so a test moves things itself.
    void Freeze() {
        // The march timer counts up to an interval of at most 0.35 s, so starting it a million
        // seconds below zero keeps it from coming due in any test. A direct call to moveEnemies
        // still marches, which is how the tests step the formation by hand.
        Game().enemyUpdateTimer = -1e6f;
        Game().maxMissiles = 0;
    }
    // The result is a snapshot of raw pointers in list order, eleven to a row from the bottom row
    // up, so index 12 is the second invader of row 1. It does not follow later hits: after one,
    // take a new snapshot or use only invaders known to be alive.
    std::vector<EnemyController*> Invaders() {
        std::vector<EnemyController*> out;
        for (auto& r : Game().enemiesList)
            if (r) out.push_back(r.get());
        return out;
    }
};

TEST_F(ArcadePlayTest, AGameStartsWithAFullFormationAndRestoredBunkers) {
    SceneGamePlayManager& game = Game();
    EXPECT_EQ(game.gameState, GameStates::PLAYING);
    // Five rows of eleven. Indices 0, 22 and 54 below are the first invader of row 0, the first of
    // row 2 and the last of row 4, one from each template.
    EXPECT_EQ(game.enemiesList.size(), 55u);
    EXPECT_FALSE(game.Player->autoMode);
    EXPECT_TRUE(game.gameObject().CompareTag("Invaders"));
    // Rows 0-1, 2-3 and 4 use the three templates and their points.
    const std::vector<EnemyController*> e = Invaders();
    EXPECT_EQ(e[0]->ScoreValue, 10);
    EXPECT_EQ(e[22]->ScoreValue, 20);
    EXPECT_EQ(e[54]->ScoreValue, 30);
    EXPECT_EQ(game.ScoreText->text, "SCORE\n0");
    EXPECT_EQ(game.WaveText->text, "WAVE\n1");
}

TEST_F(ArcadePlayTest, MarchIntervalAndStepFollowTheWaveAndTheHits) {
    Freeze();
    struct Case {
        int wave;
        int hits;
        float interval;
        float step;
    };
    // Each wave after the first takes 0.01 s off the interval and adds 0.01 to the step; each hit
    // is worth 0.005 of both. Wave 1 with 20 hits gives 0.35 - 0.1 = 0.25 and 0.1 + 0.1 = 0.2. The
    // interval is not clamped: wave 40 gives 0.35 - 0.39 = -0.04.
    const Case cases[] = {{1, 0, 0.35f, 0.1f}, {5, 0, 0.31f, 0.14f}, {1, 20, 0.25f, 0.2f},
                          {36, 0, 0.0f, 0.45f}, {40, 0, -0.04f, 0.49f}};
    for (const Case& c : cases) {
        // The wave has to be set before drawEnemies, which works out the starting pace from it.
        // The hits come last, because a new formation would discard what they added.
        Game().currentWave = c.wave;
        Game().drawEnemies();
        // A hit invader leaves the list, so the front is a different one each time round. Twenty
        // hits out of 55 stay well short of clearing the wave, which would start the next one and
        // reset the pace.
        for (int i = 0; i < c.hits; ++i) Game().EnemyHit(*Game().enemiesList.front());
        EXPECT_NEAR(Game().enemyUpdateTimerMax, c.interval, 1e-5) << "wave " << c.wave;
        EXPECT_NEAR(EnemyController::MoveVel, c.step, 1e-5) << "wave " << c.wave;
        EXPECT_EQ(EnemyController::MoveDirection, 1);
    }
    // A new formation takes its pace from the wave alone, whatever the hits did.
    Game().currentWave = 1;
    Game().drawEnemies();
    EXPECT_NEAR(Game().enemyUpdateTimerMax, 0.35f, 1e-6);
}

TEST_F(ArcadePlayTest, TheMarchStepsOnItsTimer) {
    Game().maxMissiles = 0;
    // The timer is put back to zero so the wait is measured from here and not from the frames that
    // ran while the scene opened.
    Game().enemyUpdateTimer = 0;
    EnemyController* first = Invaders()[0];
    const float x0 = first->transform().position().x;
    runFor(0.33);
    EXPECT_FLOAT_EQ(first->transform().position().x, x0) << "no step before 0.35 s";
    // The total is now 0.38 s, past the first interval of 0.35 s but far from the second at 0.70
    // s, so exactly one step of 0.1 is expected.
    runFor(0.05);
    EXPECT_NEAR(first->transform().position().x, x0 + 0.1f, 1e-5);
}

TEST_F(ArcadePlayTest, AnEdgeReversesTheMarchAndDropsEveryRow) {
    Freeze();
    std::vector<EnemyController*> e = Invaders();
    EnemyController* right = e[10];  // row 0, last column
    const float y0 = e[0]->transform().position().y;
    int steps = 0;
    // The direction flips inside the moveEnemies call that reaches the edge, so the loop ends
    // right after that call. The limit of 100 steps turns a march that never reverses into a
    // failure instead of a hang.
    while (EnemyController::MoveDirection > 0 && steps < 100) {
        const float before = right->transform().position().x;
        ASSERT_LT(before, 5.5f) << "a step starting past the edge";
        Game().moveEnemies();
        ++steps;
        if (EnemyController::MoveDirection > 0) {
            EXPECT_FLOAT_EQ(e[0]->transform().position().y, y0) << "no drop before the edge";
        }
    }
    EXPECT_GE(right->transform().position().x, 5.5f);
    EXPECT_EQ(EnemyController::MoveDirection, -1);
    // Rows stand 0.75 apart and the whole formation drops 0.25 once. Integer division by 11 gives
    // the row: invader 12 is in row 1, so it should be at y0 + 0.75 - 0.25 = y0 + 0.5.
    for (size_t i = 0; i < e.size(); ++i)
        EXPECT_NEAR(e[i]->transform().position().y, y0 + 0.75f * static_cast<float>(i / 11) - 0.25f,
                    1e-4)
            << "invader " << i;
    const float x = right->transform().position().x;
    Game().moveEnemies();
    EXPECT_NEAR(right->transform().position().x, x - 0.1f, 1e-5) << "marching left now";
    EXPECT_EQ(Game().gameState, GameStates::PLAYING);
}

TEST_F(ArcadePlayTest, TheBottomIsCheckedOnlyAtADrop) {
    Freeze();
    // The formation's bottom row already below the line: nothing happens until an edge.
    Game().EnemyContainer->transform().SetPosition({-3.75f, -4.3f, 0});
    int steps = 0;
    while (EnemyController::MoveDirection > 0 && steps < 100) {
        // The state is checked before every step, so a loss can only come from the last call, the
        // one that reverses the march and drops the rows.
        ASSERT_EQ(Game().gameState, GameStates::PLAYING) << "lost without a drop, step " << steps;
        Game().moveEnemies();
        ++steps;
    }
    // At least one step must have passed with the row already below the line; if the first step
    // hit the edge, the test would prove nothing about waiting for the drop.
    EXPECT_GT(steps, 1);
    EXPECT_EQ(Game().gameState, GameStates::GAME_OVER);
}

TEST_F(ArcadePlayTest, InvadersFireOncePerSecondAtMostAndTenShotsAtMost) {
    Freeze();
    // Despite its name this value is what the invaders' roll is held against, not the limit on
    // shots; that limit is the ten children of the container checked below. It must be set after
    // Freeze, which puts it to 0.
    Game().maxMissiles = 100;  // every invader passes the roll
    engine::Transform& shots = Game().EnemyMissileContainer->transform();
    const float now = engine::Time::time();
    // No frame runs in this test, so the clock stands still at now. Moving lastFireTime back is
    // what makes a second seem to have passed, here by 1.01 s.
    Game().lastFireTime = now - 1.01f;
    Game().moveEnemies();
    EXPECT_EQ(shots.childCount(), 1) << "one shot per step, not one per invader";
    EXPECT_FLOAT_EQ(Game().lastFireTime, now);
    Game().moveEnemies();
    EXPECT_EQ(shots.childCount(), 1) << "within a second of the last attempt";
    // One shot is already up, so twelve more attempts would make thirteen without the limit. Each
    // attempt sets lastFireTime to now again, so it has to be moved back every time round.
    for (int i = 0; i < 12; ++i) {
        Game().lastFireTime = now - 2;
        Game().moveEnemies();
    }
    EXPECT_EQ(shots.childCount(), 10);
    EXPECT_FLOAT_EQ(Game().lastFireTime, now) << "a full container still counts as an attempt";
    // A shot leaves from just below its invader.
    auto* m = shots.GetChild(0)->gameObject().GetComponent<MissileController>();
    EXPECT_LT(m->yvel, 0);
    EXPECT_TRUE(m->firedBy->CompareTag("Enemy"));
}

TEST_F(ArcadePlayTest, TheCannonHasOneMissileInFlight) {
    Freeze();
    // Aim at a gap between bunkers where no invader stands above.
    Game().EnemyContainer->transform().SetPosition({-30, 0.6f, 0});
    input().PressButton("Fire1");
    tick(10);
    EXPECT_EQ(Tagged("Missile"), 1) << "fire held: still one missile";
    // This pointer is kept only to tell the next missile from the first. It must not be
    // dereferenced later, since the missile it names will be gone.
    MissileController* first = Game().Player->missile.get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] {
            // The cannon's reference can be empty between two missiles, so being different from
            // the first is not enough: the new one must exist as well.
            MissileController* now = Game().Player->missile.get();
            return now && now != first;
        },
        2));
    EXPECT_EQ(Tagged("Missile"), 1) << "the next one leaves once the first has gone";
    EXPECT_NE(Game().Player->missile.get(), nullptr);
    // With the button released no further missile follows, so the count can fall to zero once the
    // last one has left the field.
    input().ReleaseButton("Fire1");
    // About a second to cross the field.
    EXPECT_TRUE(RunUntil([&] { return Tagged("Missile") == 0; }, 1.2));
}

TEST_F(ArcadePlayTest, MissileContactsTakeTheFirstMatchingCase) {
    Freeze();
    std::vector<EnemyController*> e = Invaders();
    // Two invaders on one spot: one shot takes only one of them.
    const engine::Vector3 spot = e[0]->transform().position();
    e[1]->transform().SetPosition(spot);
    GameObject* shot = engine::Instantiate(Game().Player->cannonMissileTemplate, spot);
    shot->GetComponent<MissileController>()->playerFired(Game().Player->gameObject());
    tick(3);
    EXPECT_EQ(Game().enemiesList.size(), 54u);
    // One invader from row 0 is worth 10 points; a shot that took both would have scored 20 and
    // left 53.
    EXPECT_EQ(Game().currentScore, 10);
    EXPECT_EQ(Tagged("Missile"), 0);

    // An invader's shot passes invaders; the cannon's own shot passes the cannon.
    engine::Ref<GameObject> down =
        engine::Instantiate(Game().enemyMissileTemplate, e[12]->transform().position());
    down->GetComponent<MissileController>()->enemyFired(e[12]->gameObject());
    // enemyFired moves the shot to just below its shooter, so it is put back on top of the invader
    // to make sure the two really overlap.
    down->transform().SetPosition(e[12]->transform().position());
    engine::Ref<GameObject> up = engine::Instantiate(Game().Player->cannonMissileTemplate,
                                                     Game().Player->transform().position());
    tick(3);
    EXPECT_TRUE(down) << "an invader's shot is not stopped by invaders";
    EXPECT_TRUE(up) << "the cannon's shot is not stopped by the cannon";
    EXPECT_EQ(Game().enemiesList.size(), 54u);
    EXPECT_EQ(Game().gameState, GameStates::PLAYING);
    // Both shots are removed before the bunker is tried, so neither can take a block and upset the
    // count of one.
    engine::Destroy(down.get());
    engine::Destroy(up.get());

    // A bunker block stops a shot and is gone: one block, though the shot spans two.
    engine::Transform& bunker = Game().PlayerShields[0]->transform();
    engine::Ref<GameObject> hit =
        engine::Instantiate(Game().enemyMissileTemplate, bunker.GetChild(0)->position());
    tick(3);
    EXPECT_FALSE(hit);
    int gone = 0;
    // A hit block is switched off, not destroyed, so it stays among the bunker's children and is
    // counted by its inactive state. That is also what lets a new game bring it back.
    for (engine::Transform* block : bunker.children()) gone += block->gameObject().activeSelf() ? 0 : 1;
    EXPECT_EQ(gone, 1);

    // An invader's shot on the cannon ends the game.
    GameObject* fatal =
        engine::Instantiate(Game().enemyMissileTemplate, Game().Player->transform().position());
    // enemyFired is not called here, so the shot has no speed of its own yet; a negative yvel
    // sends it downwards like an invader's.
    fatal->GetComponent<MissileController>()->yvel = -4;
    tick(3);
    EXPECT_EQ(Game().gameState, GameStates::GAME_OVER);
}

TEST_F(ArcadePlayTest, AHitAndATouchInOneStepLoseTheCannonOnce) {
    Freeze();
    int loads = 0;
    // Loads are counted because the active scene's name alone would look the same if the game-over
    // scene were loaded twice.
    engine::SceneManager::AddSceneLoadedListener([&](engine::Scene& s) {
        if (s.name() == "InvadersGameOver") ++loads;
    });
    // An invader on the cannon and a shot into it, in the same step.
    EnemyController* touch = Invaders()[0];
    touch->transform().SetPosition(Game().Player->transform().position());
    GameObject* shot =
        engine::Instantiate(Game().enemyMissileTemplate, Game().Player->transform().position());
    shot->GetComponent<MissileController>()->yvel = -4;
    tick(2);
    EXPECT_EQ(Game().gameState, GameStates::GAME_OVER);
    EXPECT_EQ(CountRoots("CannonExplosion"), 1);
    // Calling it again once the game is already over must change nothing: no second explosion
    // here, and no second delayed load, which the final count of loads confirms.
    Game().DoGameOver();
    EXPECT_EQ(CountRoots("CannonExplosion"), 1);
    EXPECT_FALSE(Game().Player->gameObject().activeSelf());
    runFor(0.8);
    EXPECT_EQ(Active(), "InvadersGamePlay") << "the explosion plays out first";
    runFor(0.2);
    EXPECT_EQ(Active(), "InvadersGameOver");
    EXPECT_EQ(loads, 1);
}

TEST_F(ArcadePlayTest, TheBeatCyclesWithPeriodSeven) {
    MarchingSoundManager& beat = *Game().marchingSoundManager;
    beat.beatnum = 1;
    std::vector<int> clips;
    for (int i = 0; i < 15; ++i) {
        // The clip is read before the beat is played, because playing moves beatnum on. Fifteen
        // beats are two full periods of seven and one more, so the count ends at 2, just as it
        // stands after the first beat.
        clips.push_back(MarchingSoundManager::BeatClip(beat.beatnum));
        beat.PlayMarchingBeat();
    }
    EXPECT_EQ(clips, (std::vector<int>{1, 0, 1, 0, 1, 0, 2, 1, 0, 1, 0, 1, 0, 2, 1}));
    EXPECT_EQ(beat.beatnum, 2) << "the eighth beat restarts the count";
}

TEST_F(ArcadePlayTest, AClearedWaveStartsAFasterOneAndKeepsTheBunkers) {
    Freeze();
    GameObject* block = &Game().PlayerShields[1]->transform().GetChild(3)->gameObject();
    block->SetActive(false);
    // The hit that takes the last invader starts the next wave and fills the list again, so
    // emptiness alone would never end this loop. The wave number is what stops it after exactly 55
    // hits.
    while (!Game().enemiesList.empty() && Game().currentWave == 1)
        Game().EnemyHit(*Game().enemiesList.front());
    EXPECT_EQ(Game().currentWave, 2);
    EXPECT_EQ(Game().WaveText->text, "WAVE\n2");
    // Two rows each at 10 and 20 points and one row at 30 make 220 + 440 + 330 = 990.
    EXPECT_EQ(Game().currentScore, 22 * 10 + 22 * 20 + 11 * 30);
    EXPECT_EQ(Game().enemiesList.size(), 55u);
    EXPECT_NEAR(Game().enemyUpdateTimerMax, 0.34f, 1e-5);
    EXPECT_FALSE(block->activeSelf());
    Game().StartGame();
    EXPECT_TRUE(block->activeSelf()) << "a new game restores them";
    EXPECT_EQ(Game().currentWave, 1);
}

TEST_F(ArcadePlayTest, ExitMidGameLeavesNothingBehindInTheHub) {
    Freeze();
    Game().DoGameOver();  // its delayed load must not follow the player home
    Tap("Exit");
    ASSERT_TRUE(RunUntil([&] { return Active() == "Apartment_1"; }, 3));
    // The wait outlasts the explosion's delay of under a second or so, so a load left pending by
    // DoGameOver would show up as a change of scene.
    runFor(1.5);
    EXPECT_EQ(Active(), "Apartment_1");
    EXPECT_EQ(Tagged("Invaders"), 0);
    EXPECT_EQ(SceneGamePlayManager::_instance.get(), nullptr);
    EXPECT_EQ(InputHelper::_instance.get(), nullptr);
    EXPECT_EQ(GameObject::Find("_GameLogic"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// ---- game over and the entry -----------------------------------------------------------------

class ArcadeGameOverTest : public ArcadeTest {
  protected:
    // A game of `score` points that ends now; runs into the game-over scene.
    SceneGameOverManager& EndGameWith(int score, int wave) {
        // The score and wave are written after the scene opens, because starting a game resets
        // them, and before DoGameOver, so the game-over scene receives them. The returned
        // reference is good only while that scene stays loaded.
        Open("InvadersGamePlay");
        Game().maxMissiles = 0;
        Game().currentScore = score;
        Game().currentWave = wave;
        Game().DoGameOver();
        // EXPECT is used because the fatal ASSERT macros work only in functions returning void. If
        // the wait fails, the lookup below still runs.
        EXPECT_TRUE(RunUntil([&] { return Active() == "InvadersGameOver"; }, 2));
        tick();
        auto* over = GameObject::Find("_GameOverLogic")->GetComponent<SceneGameOverManager>();
        return *over;
    }
};

TEST_F(ArcadeGameOverTest, AScoreThatMakesTheTableOpensTheEntry) {
    SceneGameOverManager& over = EndGameWith(700, 3);
    EXPECT_EQ(over.score, 700);
    EXPECT_EQ(over.wave, 3);
    EXPECT_EQ(GameObject::Find("_GameLogic"), nullptr);
    EXPECT_EQ(over.gameState, GameStates::GETTING_SCORE);
    EXPECT_TRUE(over.Instructions->activeSelf());
    EXPECT_FALSE(over.FireToContinue->activeSelf());
    EXPECT_EQ(over.PlayerScoreDisplay->text, "Score: 700");
    HighScoresViewManager& view = *over.highScoreViewManager;
    // The table starts from its defaults, where 700 falls between 750 at index 2 and 650 at index
    // 3, so the new row takes index 3.
    EXPECT_EQ(view.newHighScoreIndex, 3);
    ASSERT_TRUE(view.currentHighScoreController);
    tick();
    EXPECT_TRUE(view.currentHighScoreController->Caret->gameObject().activeSelf());
    EXPECT_EQ(view.HighScoresContainer->transform().childCount(), 10);
}

TEST_F(ArcadeGameOverTest, AScoreOffTheTableGoesStraightToTheCountdown) {
    // A score of 50 only equals the last default row, and a tie does not earn a place. The
    // ten-second countdown therefore starts at once, with the waits below falling just before and
    // just after its end.
    SceneGameOverManager& over = EndGameWith(50, 1);
    EXPECT_EQ(over.gameState, GameStates::GAME_OVER);
    EXPECT_TRUE(over.FireToContinue->activeSelf());
    EXPECT_FALSE(over.Instructions->activeSelf());
    runFor(9.9);
    EXPECT_EQ(Active(), "InvadersGameOver");
    runFor(0.2);
    EXPECT_EQ(Active(), "InvadersGameStart");
}

TEST_F(ArcadeGameOverTest, TheEntryTakesOneInputPerTenthAndTimesOut) {
    SceneGameOverManager& over = EndGameWith(2000, 7);
    // 2000 beats the best default of 1200, so the new entry is row 0. The reference is to the row
    // in the table itself, so each edit shows here without reading it again.
    HighScore& row = *control().darorevizavHighScores[0];
    Nudge("Vertical", 1);
    EXPECT_EQ(row.initials, "A__");
    // A second press within 0.1 s of the first is not taken.
    Nudge("Vertical", 1);
    EXPECT_EQ(row.initials, "A__");
    runFor(0.1);
    Nudge("Horizontal", 1);
    EXPECT_EQ(row.caretLoc, 1);
    runFor(0.1);
    // A caret move restarts the letter at index 0, so one press down wraps to the last character,
    // which is $.
    Nudge("Vertical", -1);
    EXPECT_EQ(row.initials, "A$_");
    runFor(0.1);
    Nudge("Horizontal", -1);
    runFor(0.1);
    Nudge("Horizontal", -1);
    EXPECT_EQ(row.caretLoc, 2) << "left from the first letter wraps to the last";

    // No input for 10 s after the last one ends the entry by itself.
    runFor(9.8);
    EXPECT_EQ(over.gameState, GameStates::GETTING_SCORE);
    runFor(0.4);
    EXPECT_EQ(over.gameState, GameStates::GAME_OVER);
    EXPECT_EQ(row.caretLoc, -1);
    EXPECT_EQ(row.initials, "A$_");
    EXPECT_EQ(row.wave, 7);
    EXPECT_TRUE(over.FireToContinue->activeSelf());
    EXPECT_FALSE(over.Instructions->activeSelf());
    // The countdown begins afresh when the entry ends. The tolerance covers the part of the last
    // 0.4 s that ran after that moment.
    EXPECT_NEAR(over.countdown, 10, 0.3);
}

TEST_F(ArcadeGameOverTest, AnUntouchedEntryEndsTenSecondsAfterTheSceneStarts) {
    SceneGameOverManager& over = EndGameWith(2000, 1);
    runFor(9.8);
    EXPECT_EQ(over.gameState, GameStates::GETTING_SCORE);
    runFor(0.15);
    EXPECT_EQ(over.gameState, GameStates::GAME_OVER);
    EXPECT_EQ(control().darorevizavHighScores[0]->initials, "___");
}

TEST_F(ArcadeGameOverTest, TheClosingExplosionLandsUnderTheCaretInTheWorld) {
    SceneGameOverManager& over = EndGameWith(2000, 1);
    tick();
    engine::Vector3 c[4];
    over.highScoreViewManager->currentHighScoreController->Caret->rectTransform().GetWorldCorners(c);
    // Corners 0 and 2 are diagonal, so their midpoint is the caret's centre. It is measured before
    // the tap, since firing ends the entry and the caret with it.
    const engine::Vector3 screen{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
    Tap("Fire1");
    GameObject* boom = GameObject::Find("InvaderExplosion");
    ASSERT_NE(boom, nullptr);
    const engine::Vector3 world = over.arcadeCamera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(boom->transform().position().x, world.x, 1e-3);
    EXPECT_NEAR(boom->transform().position().y, world.y, 1e-3);
    EXPECT_LT(std::fabs(boom->transform().position().x), 10) << "world units, not pixels";
}

TEST_F(ArcadeGameOverTest, FireAfterTheEntryPlaysAgain) {
    EndGameWith(700, 2);
    Tap("Fire1");  // ends the entry
    Tap("Fire1");  // leaves for the start scene
    ASSERT_TRUE(RunUntil([&] { return Active() == "InvadersGameStart"; }, 1));
    // The start scene gets two frames to come up before the next press, so that it is running when
    // the input arrives.
    tick(2);
    Tap("Fire1");
    ASSERT_TRUE(RunUntil([&] { return Active() == "InvadersGamePlay"; }, 1));
    tick(2);
    ASSERT_TRUE(SceneGamePlayManager::_instance);
    EXPECT_EQ(Game().currentScore, 0);
    EXPECT_EQ(Game().enemiesList.size(), 55u);
    EXPECT_EQ(Game().gameState, GameStates::PLAYING);
    EXPECT_EQ(control().darorevizavHighScores[3]->score, 700) << "the entry is kept";
}

}  // namespace
}  // namespace velkor::test
