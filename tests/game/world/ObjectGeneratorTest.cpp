// The level generator's rules on a small course: two platform templates (8 and 10 wide) and one
// wire stretch (6 wide), with the placement slots recorded.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/ObjectPooler.h"
#include "game/world/Spawners.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Name and width are captured by value because the pool calls the prefab long after the arguments
// are gone. The collider's width is what the generator is expected to report in platformWidths and
// wiresWidths.
engine::Prefab Piece(const std::string& name, float width) {
    return [name, width] {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<engine::BoxCollider2D>()->SetSize({width, 0.4f});
        return g;
    };
}

using Spawns = std::map<std::string, std::vector<Vector3>>;

// Keeps what the generator asks to place, by kind.
class RecordingEnemies : public EnemySpawner {
  public:
    // Borrowed from the fixture, not owned. It must be set before the first spawn call, because
    // the overrides dereference it without a check.
    Spawns* spawns = nullptr;
    void SpawnEnemy(Vector3 at) override { (*spawns)["enemy"].push_back(at); }
    void SpawnLowrun(Vector3 at) override { (*spawns)["lowrun"].push_back(at); }
    void SpawnFlying(Vector3 at) override { (*spawns)["flying"].push_back(at); }
    void SpawnFlyingMid(Vector3 at) override { (*spawns)["flyingMid"].push_back(at); }
    void SpawnFlyingBig(Vector3 at) override { (*spawns)["flyingBig"].push_back(at); }
};
class RecordingMisc : public MiscSpawner {
  public:
    Spawns* spawns = nullptr;
    void SpawnPowerup(Vector3 at) override { (*spawns)["powerup"].push_back(at); }
    void SpawnDash(Vector3 at) override { (*spawns)["dash"].push_back(at); }
    void SpawnKitt(Vector3 at) override { (*spawns)["kitt"].push_back(at); }
    void SpawnFriendCage(Vector3 at) override { (*spawns)["cage"].push_back(at); }
    void SpawnForeground(Vector3 at) override { (*spawns)["foreground"].push_back(at); }
};

class ObjectGeneratorTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        Build();
    }
    // Builds the whole course setup and overwrites the fixture's pointers, so it can run again
    // after a runtime restart. It always seeds with 7; a test that wants another seed has to set
    // it after this call.
    void Build() {
        spawns.clear();
        engine::Random::InitState(7);
        rec = GameObject::Create("Record")->AddComponent<GlobalGameController>();
        point = GameObject::Create("GenerationPoint");
        // Far enough that the generator does not reach it by accident: the longest run lays 40
        // pieces of at most 10 units plus a gap of 4, which is 560.
        point->transform().SetPosition({1000, 0, 0});
        GameObject* g = GameObject::Create("ObjectGenerator");
        g->transform().SetPosition({0, -4.75f, 0});
        gen = g->AddComponent<ObjectGenerator>();
        gen->generationPoint = point;
        // The upper bound is exclusive for whole-number gaps, so 2 and 5 give gaps of 2, 3 or 4.
        gen->tuning.distanceBetweenMin = 2;
        gen->tuning.distanceBetweenMax = 5;
        // The order fixes the template indices: P8 is 0 and P10 is 1. The no-repeat test relies on
        // this for its first piece.
        for (float w : {8.0f, 10.0f}) gen->theObjectPools.push_back(Pool("P" + Str(w), w));
        gen->wiresPools.push_back(Pool("W", 6));
        auto* enemies = GameObject::Create("EnemyGenerator")->AddComponent<RecordingEnemies>();
        enemies->spawns = &spawns;
        gen->enemySpawner = enemies;
        auto* misc = GameObject::Create("MiscGenerator")->AddComponent<RecordingMisc>();
        misc->spawns = &spawns;
        gen->miscSpawner = misc;
    }
    // Drops the fraction, so 8.0f gives "8" and the pool's pieces are called "P8". Widths that
    // differ only after the decimal point would share a name.
    static std::string Str(float w) { return std::to_string(static_cast<int>(w)); }
    ObjectPooler* Pool(const std::string& name, float width) {
        auto* p = GameObject::Create(name + "Pool")->AddComponent<ObjectPooler>();
        p->pooledObject = Piece(name, width);
        return p;
    }
    // Active pieces of every pool, left to right by centre.
    std::vector<GameObject*> Laid() {
        std::vector<GameObject*> out;
        // Walks the pools instead of the scene, so spare copies that are still inactive are left
        // out, as are empty slots.
        for (auto* pools : {&gen->theObjectPools, &gen->wiresPools})
            for (auto& p : *pools)
                for (auto& c : p->pooledObjects)
                    if (c && c->activeSelf()) out.push_back(c.get());
        // The generator only moves right, so order by x is also the order of laying, and the last
        // element is the newest piece.
        std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
            return a->transform().position().x < b->transform().position().x;
        });
        return out;
    }
    // Runs one frame before the game counts as started, so a test must set whatever that first
    // frame reads, such as the game mode, before calling this.
    void Start() {
        tick();  // first frame: widths and tables
        rec->gameStarted = true;
    }

    GlobalGameController* rec = nullptr;
    GameObject* point = nullptr;
    ObjectGenerator* gen = nullptr;
    Spawns spawns;
};

TEST_F(ObjectGeneratorTest, NothingBeforeTheStartThenOnePiecePerFrameWithGapsAndNoRepeat) {
    tick(5);
    // Five frames pass without a piece, yet the widths below are already filled in: measuring does
    // not wait for the start.
    EXPECT_TRUE(Laid().empty());
    EXPECT_EQ(gen->platformWidths, (std::vector<float>{8, 10}));
    EXPECT_EQ(gen->wiresWidths, (std::vector<float>{6}));
    rec->gameStarted = true;
    gen->tuning.randomWiresTreshold = 30;
    gen->tuning.minTimeBetweenWires = -1;  // wires whenever the roll says so
    std::string lastPlatform;
    bool first = true;
    for (int f = 1; f <= 40; ++f) {
        tick();
        std::vector<GameObject*> laid = Laid();
        ASSERT_EQ(laid.size(), static_cast<size_t>(f));
        // The newest piece is the rightmost, after a gap of 2 to 4 whole units.
        GameObject* piece = laid.back();
        // Positions are centres, so half the width leads to an edge. With a previous right edge at
        // 12, an 8 wide piece centred at 19 leaves a gap of 19 - 4 - 12 = 3.
        float half = piece->GetComponent<engine::BoxCollider2D>()->size().x / 2;
        float right = piece->transform().position().x + half;
        // The generator ends each frame on the right edge of the piece it has just laid, which is
        // where the next gap is measured from.
        EXPECT_FLOAT_EQ(gen->transform().position().x, right);
        if (f > 1) {
            GameObject* prev = laid[laid.size() - 2];
            float prevRight = prev->transform().position().x +
                              prev->GetComponent<engine::BoxCollider2D>()->size().x / 2;
            float gap = piece->transform().position().x - half - prevRight;
            // The slack absorbs float rounding, which builds up as positions grow along the
            // course.
            EXPECT_GE(gap, 2 - 1e-3f);
            EXPECT_LE(gap, 4 + 1e-3f);
        }
        if (piece->name() == "W") continue;  // wires do not count for the no-repeat rule
        if (first) {
            EXPECT_EQ(piece->name(), "P10");  // the last choice starts at template 0
        }
        // Since wires were skipped above, this compares with the last platform even when a wire
        // lies between: P10, W, P10 would fail.
        EXPECT_NE(piece->name(), lastPlatform);
        lastPlatform = piece->name();
        first = false;
    }
}

TEST_F(ObjectGeneratorTest, PiecesStopOnceTheGeneratorIsAheadOfThePoint) {
    // Even the narrowest piece moves the generator 6 units, so at most five pieces bring it from 0
    // to 30, and the rest of the 30 frames must lay nothing.
    point->transform().SetPosition({30, 0, 0});
    Start();
    tick(30);
    size_t laid = Laid().size();
    EXPECT_GE(gen->transform().position().x, 30);
    EXPECT_LT(laid, 30u);
    tick(10);
    EXPECT_EQ(Laid().size(), laid);
}

TEST_F(ObjectGeneratorTest, ChancesPassOnlyStrictlyBelow) {
    struct Case {
        float chance;
        bool any;
    };
    // Both cases run on the same generator, in this order. The recorded spawns are cleared in
    // between so the second case counts only its own.
    for (Case c : {Case{0, false}, Case{100, true}}) {
        SCOPED_TRACE(c.chance);
        spawns.clear();
        // The run clock moves on, so every tier has the same chance.
        gen->tuning.randomEnemyTreshold = gen->tuning.mediumRandomEnemyTreshold =
            gen->tuning.highRandomEnemyTreshold = c.chance;
        gen->tuning.randomPowerupTreshold = c.chance;
        // Negative waits have already passed at time zero, which leaves the chance as the only
        // thing that can hold a spawn back.
        gen->tuning.minTimeBetweenPowerupSpawns = -1;
        gen->tuning.minTimeAfterPowerupPickup = -1;
        gen->tuning.timeUntilEnemies = -1;
        rec->bonusEndTimestamp = -10;
        // Only the first case starts the game; the second continues the same run with a plain
        // frame, so both get 21 frames.
        if (c.chance == 0) {
            Start();
        } else {
            tick();
        }
        tick(20);
        EXPECT_EQ(!spawns["enemy"].empty(), c.any);
        EXPECT_EQ(!spawns["powerup"].empty(), c.any);
    }
}

TEST_F(ObjectGeneratorTest, LavaFloorKeepsEnemiesHighAndStopsTheRest) {
    // With the ordinary chance at 0 and the lava chance at 100, an enemy can appear only if the
    // lava value is the one in use.
    gen->tuning.randomEnemyTreshold = 0;
    gen->tuning.lavaRandomEnemyTreshold = 100;
    gen->tuning.timeUntilEnemies = -1;
    // Certain chances for the other kinds mean that their absence at the end comes from the lava
    // floor and not from an unlucky roll.
    for (float* f : {&gen->tuning.lowrunEnemyTreshold, &gen->tuning.flyingEnemyTreshold,
                     &gen->tuning.randomDashTresholdSet, &gen->tuning.randomKittTreshold,
                     &gen->tuning.randomFriendTreshold, &gen->tuning.randomPowerupTreshold})
        *f = 100;
    gen->foregroundAvailable = true;
    gen->tuning.minTimeUntilKitt = gen->tuning.minTimeUntilFriends = gen->tuning.timeUntilDash = -1;
    gen->tuning.minTimeBetweenPowerupSpawns = gen->tuning.minTimeAfterPowerupPickup = -1;
    rec->bonusEndTimestamp = -10;
    rec->lastFlyingAnyDeathTimestamp = -100;
    rec->lavaFloorActive = true;
    Start();
    tick(30);
    ASSERT_FALSE(spawns["enemy"].empty());
    // The generator stands at y = -4.75, so the allowed heights are -1.75 and 1.25. These are
    // exact in binary, which is why plain equality works here.
    for (Vector3 at : spawns["enemy"]) EXPECT_TRUE(at.y == -4.75f + 3 || at.y == -4.75f + 6);
    for (Vector3 at : spawns["powerup"]) EXPECT_TRUE(at.y == -1.7f || at.y == 1.2f);
    for (const char* none : {"lowrun", "flying", "dash", "kitt", "cage", "foreground"})
        EXPECT_TRUE(spawns[none].empty()) << none;
}

TEST_F(ObjectGeneratorTest, BonusLevelHidesPlatformsAndPlacesOnlyPowerups) {
    // Wires and enemies are made certain on purpose, so that only the bonus level can be what
    // suppresses them.
    gen->tuning.randomWiresTreshold = 100;
    gen->tuning.minTimeBetweenWires = -1;
    gen->tuning.randomEnemyTreshold = 100;
    gen->tuning.timeUntilEnemies = -1;
    gen->tuning.randomPowerupTreshold = 100;
    gen->tuning.minTimeBetweenPowerupSpawns = gen->tuning.minTimeAfterPowerupPickup = -1;
    gen->foregroundAvailable = true;
    rec->bonusLevelActive = true;
    Start();
    tick(10);
    EXPECT_TRUE(Laid().empty());  // laid but hidden, no wires
    // Shows that the course still advances while nothing is visible: ten platforms of at least 8
    // units put the generator at 80 or more.
    EXPECT_GT(gen->transform().position().x, 40);
    EXPECT_TRUE(spawns["enemy"].empty());
    EXPECT_TRUE(spawns["foreground"].empty());
    EXPECT_FALSE(spawns["powerup"].empty());
}

TEST_F(ObjectGeneratorTest, OnlyOneFlyerAtATimeAndSpacedAfterAnyDeath) {
    // All three kinds pass their roll in every frame, so only the rule of one flyer at a time
    // limits the count.
    for (float* f : {&gen->tuning.flyingEnemyTreshold, &gen->tuning.flyingMidEnemyTreshold,
                     &gen->tuning.flyingBigEnemyTreshold})
        *f = 100;
    gen->tuning.timeUntilFlying = gen->tuning.timeUntilFlyingMid = gen->tuning.timeUntilFlyingBig =
        -1;
    gen->tuning.minTimeBetweenAnyFlying = 5;
    rec->bonusEndTimestamp = -10;
    rec->lastFlyingAnyDeathTimestamp = -100;
    rec->lastFlyingDeathTimestamp = rec->lastFlyingMidDeathTimestamp =
        rec->lastFlyingBigDeathTimestamp = -100;
    Start();
    tick(20);
    EXPECT_EQ(spawns["flying"].size() + spawns["flyingMid"].size() + spawns["flyingBig"].size(),
              1u);
    // When all three would pass, the plain flyer wins. The sum above would not tell which kind was
    // placed.
    ASSERT_EQ(spawns["flying"].size(), 1u);
    EXPECT_TRUE(rec->flyingEnemyActive);
    // It dies; none comes back before the spacing after any death has passed.
    rec->flyingEnemyActive = false;
    // Clock and death time are both set to 10, so no time has passed since the death and the
    // spacing of 5 blocks all three kinds.
    rec->timeSinceStart = 10;
    rec->lastFlyingAnyDeathTimestamp = 10;
    tick(20);
    EXPECT_EQ(spawns["flying"].size() + spawns["flyingMid"].size() + spawns["flyingBig"].size(),
              1u);
    // Now 15.5 - 10 = 5.5 exceeds the spacing of 5, so exactly one more flyer appears, and it
    // blocks the others again for the remaining frames.
    rec->timeSinceStart = 15.5f;
    tick(20);
    EXPECT_EQ(spawns["flying"].size() + spawns["flyingMid"].size() + spawns["flyingBig"].size(),
              2u);
}

TEST_F(ObjectGeneratorTest, CoinChanceIsHeldLowInTheOpening) {
    rec->coinGenerationTreshold = 60;
    gen->tuning.timeUntilEnemies = 8;
    // Waiting alone does not lower the chance: it stays at 60 until the game has started.
    tick(3);
    EXPECT_FLOAT_EQ(rec->coinGenerationTreshold, 60);
    rec->gameStarted = true;
    tick();
    EXPECT_FLOAT_EQ(rec->coinGenerationTreshold, 40);
    EXPECT_FALSE(rec->enemiesAppeared);
    // Just past the 8 set for timeUntilEnemies, so the opening ends: the chance returns from 40 to
    // 60 and enemiesAppeared is set in the same frame.
    rec->timeSinceStart = 8.5f;
    tick();
    EXPECT_FLOAT_EQ(rec->coinGenerationTreshold, 60);
    EXPECT_TRUE(rec->enemiesAppeared);
    rec->coinGenerationTreshold = 100;  // the bonus level's own value is left alone
    tick();
    EXPECT_FLOAT_EQ(rec->coinGenerationTreshold, 100);
}

TEST_F(ObjectGeneratorTest, HardModesScaleEnemyChancesAndTimersOnly) {
    rec->gameMode = 1;
    gen->tuning.hcTresholdsMultiplier = 2;
    gen->tuning.hcTimeUntilMultiplier = 0.5f;
    gen->tuning.highLavaRandomEnemyTreshold = 10;
    gen->tuning.randomPowerupTreshold = 10;
    gen->tuning.timeUntilEnemies = 8;
    gen->tuning.minTimeBetweenWires = 10;
    // One frame is enough, without starting the game, because the scaling happens in the first
    // frame; the values above must be set before it. Chances go from 10 to 20, the enemy delay
    // from 8 to 4 and the wire spacing from 10 to 20, while the powerup chance stays at 10.
    tick();
    EXPECT_FLOAT_EQ(gen->tuning.highLavaRandomEnemyTreshold, 20);
    EXPECT_FLOAT_EQ(gen->tuning.randomPowerupTreshold, 10);
    EXPECT_FLOAT_EQ(gen->tuning.timeUntilEnemies, 4);
    EXPECT_FLOAT_EQ(gen->tuning.minTimeBetweenWires, 20);
}

TEST_F(ObjectGeneratorTest, ASingleTemplateRepeatsInsteadOfHanging) {
    ExpectLoggedError("ObjectGenerator: needs at least two platform pools");
    // Leaves only P8, so the no-repeat rule has no other template to pick. Five frames must still
    // give five pieces.
    gen->theObjectPools.resize(1);
    Start();
    tick(5);
    EXPECT_EQ(Laid().size(), 5u);
}

TEST_F(ObjectGeneratorTest, TheSameSeedLaysTheSameCourse) {
    auto run = [&](uint32_t seed) {
        restartRuntime();
        Build();
        // Has to follow Build, which seeds with 7; set earlier, the seed would be lost and all
        // three runs would be equal.
        engine::Random::InitState(seed);
        gen->tuning.randomWiresTreshold = 30;
        gen->tuning.minTimeBetweenWires = 2;
        gen->tuning.randomEnemyTreshold = 50;
        Start();
        tick(25);
        // Names and positions are copied out as values because the next run restarts the runtime,
        // and the object pointers do not outlast that.
        std::vector<std::pair<std::string, float>> out;
        for (GameObject* g : Laid()) out.push_back({g->name(), g->transform().position().x});
        for (Vector3 at : spawns["enemy"]) out.push_back({"enemy", at.x});
        return out;
    };
    auto a = run(42), b = run(42), c = run(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace velkor::test
