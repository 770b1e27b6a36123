// The tutorial's runner, jumper and shooter on the real course: their kill rule counts nothing,
// the runner's patrol, the shooter's return, the stranded jumper and the shakes of explosions.
#include <array>
#include <functional>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/EnemyCues.h"
#include "game/run/ScoreManager.h"
#include "game/scenes/TutorialParts.h"
#include "game/tutorial/TutorialEnemyLaserController.h"
#include "game/tutorial/TutorialExplosionGenerator.h"
#include "game/tutorial/TutorialJumperController.h"
#include "game/tutorial/TutorialRunnerController.h"
#include "game/tutorial/TutorialShooterController.h"
#include "game/world/Layers.h"
#include "game/world/ObjectPooler.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace velkor::test {
namespace {

using engine::GameObject;

// Tests here call Load() first and mostly ParkHero() next, then place an enemy or feed it a
// contact by hand. The score manager, cue listener and contact sources are added to the loaded
// scene, so their helpers come after Load() too.
class TutorialEnemiesTest : public TutorialTest {
  public:
    template <class Kind>
    Kind& Enemy(const char* name) {
        // Looked up anew on each call, so after another Load() the result belongs to the scene
        // loaded last.
        GameObject* g = GameObject::Find(name);
        EXPECT_NE(g, nullptr) << name;
        Kind* k = g ? g->GetComponent<Kind>() : nullptr;
        EXPECT_NE(k, nullptr) << name;
        return *k;
    }
    TutorialRunnerController& runner() { return Enemy<TutorialRunnerController>("TutorialRunner"); }
    TutorialJumperController& jumper() { return Enemy<TutorialJumperController>("TutorialJumper"); }
    TutorialShooterController& shooter() {
        return Enemy<TutorialShooterController>("TutorialShooter");
    }

    // The hero out of the way: it would reach the first gate and slow time to a tenth.
    void ParkHero() { hero().gameObject().SetActive(false); }
    // Re-enables `c`'s object at (x, y) on the course.
    static void EnableAt(engine::Component& c, float x, float y) {
        // Switched off before the move, so that the enemy is enabled at its new place and works
        // out its start values from there. A runner enabled at x = 100 gets the bounds 97 and 103;
        // moving it while active leaves the bounds as they were.
        c.gameObject().SetActive(false);
        c.transform().SetPosition({x, y, 0});
        c.gameObject().SetActive(true);
    }
    float camX() { return cam().transform().position().x; }
    // Slightly above the floor's top, so an enemy placed here starts over the floor and not inside
    // it.
    float floorFeet() { return TutorialTuning{}.floorTop + 0.05f; }

    // A contact source: an object with a trigger, tagged and layered as asked.
    GameObject& Toucher(const std::string& tag, int layer) {
        // The tests pass this object's collider straight to OnTriggerEnter2D, so its place does
        // not matter, only its tag and layer.
        GameObject* g = GameObject::Create("Toucher");
        g->SetTag(tag);
        g->SetLayer(layer);
        touchers_.push_back(g->AddComponent<engine::BoxCollider2D>());
        touchers_.back()->SetIsTrigger(true);
        return *g;
    }
    engine::Collider2D& ColliderOf(GameObject& g) { return *g.GetComponent<engine::BoxCollider2D>(); }

    // Counts the objects in use; a pool that was never made counts as 0, and empty entries are
    // skipped.
    static int ActiveIn(const engine::Ref<ObjectPooler>& pool) {
        int n = 0;
        if (pool)
            for (const auto& g : pool->pooledObjects) n += g && g->activeInHierarchy();
        return n;
    }
    // Adds up five pools, so a test can ask for one more explosion without knowing which kind an
    // enemy uses.
    int ExplosionsShown() {
        ExplosionGenerator& e = *rec().tutorialExplosionGenerator;
        return ActiveIn(e.defaultExplosionPool) + ActiveIn(e.blastExplosionPool) +
               ActiveIn(e.iceExplosionPool) + ActiveIn(e.novaExplosionPool) +
               ActiveIn(e.smallExplosionPool);
    }

    // Everything a kill may change outside the tutorial: counters, streaks and the score.
    std::vector<float> Tally() {
        // Everything becomes a float so that one vector comparison covers counters, distances and
        // scores alike. Without a score manager the last two entries are -1.
        GlobalGameController& c = rec();
        return {static_cast<float>(c.thisRunEnemyHits),
                static_cast<float>(c.thisRunEnemiesKilled),
                static_cast<float>(c.thisRunCindysKilled),
                static_cast<float>(c.thisRunHammersKilled),
                static_cast<float>(c.thisRunHacksKilled),
                static_cast<float>(c.thisRunEnemiesKilledWithKitt),
                static_cast<float>(c.thisRunEnemiesKilledWithDash),
                static_cast<float>(c.thisRunEnemiesKilledWithFriendsPowers),
                c.distanceWithoutKillingEnemies,
                c.thisRunDistanceWithoutKillingEnemies,
                c.maxDistanceWithoutKillingEnemies,
                score_ ? score_->scoreCount : -1,
                score_ ? score_->showScoreCount : -1};
    }
    // A score manager the kill rule could reach if it did not know it was a tutorial copy.
    void WatchScore() {
        // Call this before the first Tally(): otherwise the score entries would go from -1 to real
        // values and look like a change.
        score_ = GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        rec().theScoreManager = score_;
    }

    // Counts the cues the enemies send.
    void ListenToCues() {
        GameObject* g = GameObject::Find("TutorialEnemyCues");
        ASSERT_NE(g, nullptr);
        // The connection is tied to an object of the test's own, which gives the callback an owner
        // in the scene.
        listener_ = GameObject::Create("CueListener");
        g->GetComponent<EnemyCues>()->onCue.Connect(*listener_,
                                                    [this](EnemyCue c) { cues.push_back(c); });
    }
    // A running total: cues is not emptied between the steps of a test, so the expected numbers
    // grow from 1 to 2 to 3.
    int Heard(EnemyCue cue) const {
        int n = 0;
        for (EnemyCue c : cues) n += c == cue;
        return n;
    }

    std::vector<EnemyCue> cues;

  private:
    std::vector<engine::BoxCollider2D*> touchers_;
    ScoreManager* score_ = nullptr;
    GameObject* listener_ = nullptr;
};

TEST_F(TutorialEnemiesTest, TheCourseHasTheThreeEnemiesOnTheirPageAndTheTutorialsEffects) {
    Load();
    // The cast checks the real type: a plain ExplosionGenerator in this slot would give null and
    // fail the next line.
    auto* effects = dynamic_cast<TutorialExplosionGenerator*>(rec().tutorialExplosionGenerator.get());
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(rec().theExplosionGenerator.get(), effects) << "the hero's flashes come from it too";
    EXPECT_TRUE(effects->bonusExplosions.empty());
    ASSERT_NE(rec().enemyLaserPool.get(), nullptr);
    // Takes a shot from the pool to see what it is made of, as the pool's being there does not
    // prove that it holds the tutorial's kind.
    GameObject* shot = rec().enemyLaserPool->GetPooledObject();
    EXPECT_NE(shot->GetComponent<TutorialEnemyLaserController>(), nullptr);

    const TutorialEnemiesTuning e = TutorialTuning{}.enemies;
    // A page reaches from its own start to the start of the next one, and all three enemies must
    // stand strictly between the two.
    const float from = X(e.page), to = X(e.page + 1);
    for (engine::Component* c : std::array<engine::Component*, 3>{&runner(), &jumper(), &shooter()}) {
        const float x = c->transform().position().x;
        EXPECT_GT(x, from) << c->gameObject().name();
        EXPECT_LT(x, to) << c->gameObject().name();
        EXPECT_TRUE(c->gameObject().activeSelf()) << c->gameObject().name();
    }
    EXPECT_TRUE(runner().core.tutorial && jumper().core.tutorial && shooter().core.tutorial);
}

// Each enemy's kill rule: what kills it, and that a kill counts nothing here.
TEST_F(TutorialEnemiesTest, AKillOfAnyTutorialEnemyExplodesButChangesNoScoreOrCount) {
    struct Case {
        const char* enemy;
        const char* tag;
        int layer;
        bool dies;
    };
    // An empty tag leaves only the layer to decide, and a tag on the hero's layer shows what the
    // tag adds: "bullet" kills there, "Player" does not. The bouncy layer separates the kinds, as
    // it kills the runner and spares the jumper.
    const Case cases[] = {
        {"TutorialRunner", "bullet", layers::kHero, true},
        {"TutorialRunner", "kitt", layers::kFriendsPower, true},
        {"TutorialRunner", "", layers::kBouncy, true},  // tiles destroy a runner
        {"TutorialJumper", "dogshield", layers::kHero, true},
        {"TutorialJumper", "", layers::kWires, true},
        {"TutorialJumper", "", layers::kBouncy, false},  // but not a jumper
        {"TutorialShooter", "bullet", layers::kDashShield, true},
        {"TutorialShooter", "", layers::kWires, true},
        {"TutorialShooter", "Player", layers::kHero, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.enemy) + " met '" + k.tag + "' on layer " +
                     std::to_string(k.layer));
        // Each case loads the scene again, since a kill leaves the enemy switched off and an
        // explosion in use.
        Load();
        ParkHero();
        WatchScore();
        GameObject* enemy = GameObject::Find(k.enemy);
        ASSERT_NE(enemy, nullptr);
        // Both snapshots are taken just before the contact, so whatever the scene did while
        // loading is left out.
        const std::vector<float> before = Tally();
        const int shown = ExplosionsShown();
        GameObject& other = Toucher(k.tag, k.layer);
        // Every component gets the contact, so the test does not depend on which of them holds the
        // kill rule.
        for (engine::Component* c : enemy->GetComponents<engine::Component>())
            c->OnTriggerEnter2D(ColliderOf(other));
        // A dead enemy is switched off, not destroyed, which is why it can still be asked here.
        EXPECT_EQ(!enemy->activeSelf(), k.dies);
        // Comparing with the number from before also catches a kill that explodes twice and a
        // survivor that explodes at all.
        EXPECT_EQ(ExplosionsShown(), shown + (k.dies ? 1 : 0)) << "from the tutorial's pools";
        EXPECT_EQ(Tally(), before);
    }
}

TEST_F(TutorialEnemiesTest, RunnerOnTheBottomRowPatrolsThreeUnitsEitherSideTurningAtMostOncePerSecond) {
    Load();
    ParkHero();
    TutorialRunnerController& r = runner();
    // A random choice between two directions would come out as 1 four times running only once in
    // 16, so repeating the enable makes chance visible.
    for (int i = 0; i < 4; ++i) {
        EnableAt(r, 100, floorFeet());
        EXPECT_FLOAT_EQ(r.leftXTreshold, 97);
        EXPECT_FLOAT_EQ(r.rightXTreshold, 103);
        EXPECT_EQ(r.facing, 1) << "it faces as placed, never at random";
        tick();
    }
    // Back to the middle, as the tick at the end of the loop above has already moved it.
    EnableAt(r, 100, floorFeet());

    float lo = 100, hi = 100, lastFacing = r.facing;
    std::vector<double> turns;
    // Twelve seconds of frames. Three turns take about 3 + 6 + 6 = 15 units of walking from the
    // middle, so a runner faster than 1.25 units a second makes them in time.
    for (int i = 0; i < 12 * 60; ++i) {
        tick();
        const float x = r.transform().position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        // A turn is seen as a change of facing from one frame to the next, and its time is kept
        // for the spacing check.
        if (r.facing != lastFacing) turns.push_back(engine::Time::time());
        lastFacing = r.facing;
    }
    EXPECT_TRUE(r.gameObject().activeSelf());
    EXPECT_GT(hi, 102.8f);
    EXPECT_LT(hi, 103.5f) << "turned back once past 103";
    EXPECT_LT(lo, 97.2f);
    EXPECT_GT(lo, 96.5f) << "turned back once past 97";
    ASSERT_GE(turns.size(), 3u) << "it keeps patrolling both ways";
    // The limit is 0.99 and not 1 because turns fall on whole frames and their times are rounded.
    for (size_t i = 1; i < turns.size(); ++i) EXPECT_GE(turns[i] - turns[i - 1], 0.99) << i;
}

// After its first turn the runner is still beyond 103 for some frames. If being outside were
// enough to turn, it would flip on each of them and never get back; the pause after a turn lets it
// walk in. The 60 frames watched are that one second.
TEST_F(TutorialEnemiesTest, RunnerPushedPastItsBoundTurnsOnceAndWalksBackIn) {
    Load();
    ParkHero();
    TutorialRunnerController& r = runner();
    EnableAt(r, 100, floorFeet());
    tick();
    // A unit past the bound, still walking out: half a second back to it.
    r.transform().SetPosition({104, r.transform().position().y, 0});
    int turns = 0;
    float lastFacing = r.facing;
    for (int i = 0; i < 60; ++i) {
        tick();
        turns += r.facing != lastFacing;
        lastFacing = r.facing;
    }
    EXPECT_EQ(turns, 1) << "blocked for a second after its turn";
    EXPECT_EQ(r.facing, -1);
    EXPECT_LT(r.transform().position().x, 103) << "back inside its bounds";
}

TEST_F(TutorialEnemiesTest, RunnerAboveTheBottomRowKeepsTheRunsTurnsOnly) {
    Load();
    ParkHero();
    TutorialRunnerController& r = runner();
    // The double-jump page's middle-row platform runs from X[2] + 14 to X[3] - 4.
    const float mid = TutorialTuning{}.middleTop + 0.05f;
    // The start lies 6 units in from the platform's left end. A patrol would turn at start + 3, so
    // getting beyond start + 5 rules it out, while the upper limit allows half a unit past the
    // right end at X(3) - 4.
    const float start = X(2) + 20;
    EnableAt(r, start, mid);
    float hi = start;
    for (int i = 0; i < 6 * 60; ++i) {
        tick();
        hi = std::max(hi, r.transform().position().x);
    }
    EXPECT_GT(hi, start + 5) << "no patrol bound on the middle row";
    EXPECT_LT(hi, X(3) - 3.5f) << "but it turns at the platform's edge";
    EXPECT_GT(r.transform().position().y, -3) << "still on the middle row";
}

TEST_F(TutorialEnemiesTest, ShooterThatLeavesTheScreenAndComesBackAnnouncesItselfAndShootsAgain) {
    Load();
    ParkHero();
    // Connected before the shooter is placed in view, or its first announcement would be missed.
    ListenToCues();
    TutorialShooterController& s = shooter();
    // Read once and used again for the return, so the shooter comes back to exactly the place
    // where it was first seen.
    const float seen = camX() + 6;
    EnableAt(s, seen, floorFeet());
    runFor(0.5);
    ASSERT_TRUE(s.core.isActivated);
    EXPECT_EQ(Heard(EnemyCue::SpotShooter), 1);
    EXPECT_EQ(Heard(EnemyCue::DogBark), 1);
    EXPECT_EQ(Heard(EnemyCue::MacShoot), 1) << "it fires at once";
    EXPECT_GE(ActiveIn(rec().enemyLaserPool), 1);

    // Only the position changes and the object stays enabled. The second announcement must
    // therefore come from its entering the view, not from being switched on again.
    s.transform().SetPosition({seen + 80, s.transform().position().y, 0});
    runFor(0.5);
    EXPECT_FALSE(s.core.isActivated) << "out of view it stops";
    // Two whole intervals, so a shooter that went on firing while away would have raised the
    // count.
    runFor(s.tuning.timeBetweenShots * 2);
    EXPECT_EQ(Heard(EnemyCue::MacShoot), 1) << "no shots while away";

    s.transform().SetPosition({seen, s.transform().position().y, 0});
    runFor(0.5);
    EXPECT_TRUE(s.core.isActivated);
    EXPECT_EQ(Heard(EnemyCue::SpotShooter), 2) << "announced again";
    EXPECT_EQ(Heard(EnemyCue::DogBark), 2) << "barked at again";
    EXPECT_EQ(Heard(EnemyCue::MacShoot), 2) << "shooting again at once";
    // The return fired one shot, and the next is due an interval later. Half a second has passed
    // already, so exactly one more falls into this run as long as the interval is longer than that
    // half second.
    runFor(s.tuning.timeBetweenShots);
    EXPECT_EQ(Heard(EnemyCue::MacShoot), 3) << "and on its interval";
}

TEST_F(TutorialEnemiesTest, ShooterEnabledUnderTheFreezeStillAnimates) {
    Load();
    ParkHero();
    // Set before the shooter is enabled, because the test is about what enabling does while the
    // freeze is already on.
    rec().freezeEnemiesActive = true;
    TutorialShooterController& s = shooter();
    EnableAt(s, camX() + 6, floorFeet());
    EXPECT_TRUE(s.core.myAnimator->enabled());
}

// The jumper finds no platform above it and takes itself away. It stands 4 units from the camera's
// centre, so leaving the view cannot be the reason, and the unchanged count shows that this is not
// treated as a kill.
TEST_F(TutorialEnemiesTest, JumperWithNowhereToGoLeavesInViewWithoutAnExplosion) {
    Load();
    ParkHero();
    // No platform over the floor here, in full view.
    TutorialJumperController& j = jumper();
    EnableAt(j, camX() + 4, floorFeet());
    const int shown = ExplosionsShown();
    runFor(0.3);
    EXPECT_FALSE(j.gameObject().activeSelf());
    EXPECT_EQ(ExplosionsShown(), shown);
}

TEST_F(TutorialEnemiesTest, JumperUnderItsPlatformStaysAndClimbs) {
    Load();
    ParkHero();
    TutorialJumperController& j = jumper();
    // Starts below every row, so the first frame already replaces it with a real height.
    float top = -10;
    for (int i = 0; i < 3 * 60; ++i) {
        tick();
        // The highest point is kept because the jumper may be on its way down again when the three
        // seconds end.
        top = std::max(top, j.transform().position().y);
    }
    EXPECT_TRUE(j.gameObject().activeSelf());
    EXPECT_GT(top, TutorialTuning{}.middleTop - 0.2f) << "it reached the middle row";
}

TEST_F(TutorialEnemiesTest, ExplosionsShakeTheTutorialCameraByTheirSize) {
    Load();
    ParkHero();
    ExplosionGenerator& e = *rec().tutorialExplosionGenerator;
    struct Case {
        // A pointer to the spawn method, so each explosion is started through the same call a game
        // object would make.
        void (ExplosionGenerator::*spawn)(engine::Vector3);
        float intensity;
    };
    const Case cases[] = {
        {&ExplosionGenerator::SpawnDefaultExplosion, 0.2f},
        {&ExplosionGenerator::SpawnBlastExplosion, 0.2f},
        {&ExplosionGenerator::SpawnNovaExplosion, 0.3f},
        {&ExplosionGenerator::SpawnNovaSuperExplosion, 0.4f},
    };
    for (const Case& k : cases) {
        // Cleared for each case, or a spawn that does not shake at all could pass on what the case
        // before it left.
        cam().shake_intensity = 0;
        (e.*k.spawn)({camX(), 0, 0});
        // Read without a frame in between, so the value is the one the spawn set.
        EXPECT_FLOAT_EQ(cam().shake_intensity, k.intensity);
    }
    // A runner's death shakes it the standard way.
    cam().shake_intensity = 0;
    GameObject& shot = Toucher("bullet", layers::kHero);
    // The contact is handed over directly and kills at once; 0.2 is the strength of the default
    // explosion in the table.
    runner().OnTriggerEnter2D(ColliderOf(shot));
    EXPECT_FLOAT_EQ(cam().shake_intensity, 0.2f);
}

// Needs no scene or runtime, as the check works on the tuning values alone.
TEST(TutorialEnemiesCheck, PlacesOutsideTheCourseOrAJumperWithNoPlatformAreRefused) {
    // The unchanged tuning must pass first, so that each problem found below comes from the one
    // value its case spoils.
    EXPECT_TRUE(CheckTutorialEnemies(TutorialTuning{}).empty());
    struct Case {
        std::function<void(TutorialEnemiesTuning&)> spoil;
        const char* field;
    };
    const Case cases[] = {
        {[](TutorialEnemiesTuning& e) { e.page = 16; }, "TutorialEnemies.page"},
        {[](TutorialEnemiesTuning& e) { e.page = -1; }, "TutorialEnemies.page"},
        {[](TutorialEnemiesTuning& e) { e.runnerSkin = 3; }, "TutorialEnemies.runnerSkin"},
        {[](TutorialEnemiesTuning& e) { e.enemyLaserPoolSize = 0; },
         "TutorialEnemies.enemyLaserPoolSize"},
        {[](TutorialEnemiesTuning& e) { e.jumperLead = e.jumperPlatformTo + 1; },
         "TutorialEnemies.jumperLead"},
        {[](TutorialEnemiesTuning& e) { e.shooterLead = 41; }, "TutorialEnemies.leads"},
        {[](TutorialEnemiesTuning& e) { e.kinds.shooter.timeBetweenShots = 0; },
         "shooter.timeBetweenShots"},
    };
    for (const Case& k : cases) {
        // A fresh tuning for each case keeps one spoiled value from showing up in the next.
        TutorialTuning t;
        k.spoil(t.enemies);
        std::vector<std::string> problems = CheckTutorialEnemies(t);
        bool named = false;
        // A spoiled value may bring several problems, so it is enough that one of them names the
        // field.
        for (const std::string& p : problems) named = named || p.find(k.field) != std::string::npos;
        EXPECT_TRUE(named) << k.field;
    }
}

}  // namespace
}  // namespace velkor::test
