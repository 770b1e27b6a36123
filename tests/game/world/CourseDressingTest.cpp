// Coins and bouncy tiles on laid pieces, the tiles' shared pulse, and the ground and lava
// strips.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/state/GlobalGameController.h"
#include "game/world/BouncyGenerator.h"
#include "game/world/BouncySlave.h"
#include "game/world/CoinGenerator.h"
#include "game/world/CoinOnWiresGenerator.h"
#include "game/world/GroundGenerator.h"
#include "game/world/LavaFloorController.h"
#include "game/world/LavaFloorGenerator.h"
#include "game/world/ObjectPooler.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using engine::GameObject;
using engine::Vector3;

engine::Prefab Dot() {
    return [] { return GameObject::Create("Dot"); };
}
// The returned factory holds its own copy of the width, so it can be called long after Strip has
// returned. The collider gives the strip the size from which strips are laid edge to edge: with 16
// units and a start at 0, the centres fall at 8, 24 and 40.
engine::Prefab Strip(float width) {
    return [width] {
        GameObject* g = GameObject::Create("Strip");
        g->AddComponent<engine::BoxCollider2D>()->SetSize({width, 1});
        return g;
    };
}

// An entry is tested for null before it is asked whether it is active, and the result adds 0 or 1.
// Inactive copies waiting in the pool do not count, so the number is what is in play at this
// moment.
int Active(ObjectPooler* p) {
    int n = 0;
    for (auto& c : p->pooledObjects) n += c && c->activeSelf();
    return n;
}
// The values come in pool order and are not sorted. Tests that read front() or back(), or compare
// the whole list, therefore also check the order in which copies were placed.
std::vector<float> ActiveX(ObjectPooler* p) {
    std::vector<float> xs;
    for (auto& c : p->pooledObjects)
        if (c && c->activeSelf()) xs.push_back(c->transform().position().x);
    return xs;
}

class CourseDressingTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        // A fixed seed makes the draws repeat from run to run, so a chance-based result cannot
        // vary between runs.
        engine::Random::InitState(3);
        rec = GameObject::Create("Record")->AddComponent<GlobalGameController>();
        rec->coinPool = Make<CoinPooler>("Coins");
        rec->doubleCoinPool = Make<DoubleCoinPooler>("Doubles");
        rec->tripleCoinPool = Make<TripleCoinPooler>("Triples");
        rec->bouncyPool = Make<BouncyPooler>("Tiles");
        rec->gameStarted = true;
        // Later than the first second, in which no tiles are laid. A test about that limit sets
        // its own time.
        rec->timeSinceStart = 5;
        // The default is coins for certain and tiles not at all, so a test changes only the chance
        // it is about.
        rec->coinGenerationTreshold = 100;
        rec->bouncyGenerationTreshold = 0;
        rec->distanceBetweenCoins = 1;
    }
    template <class P>
    P* Make(const char* name) {
        auto* p = GameObject::Create(name)->AddComponent<P>();
        // A bare object is enough where only count and position matter. The strip tests replace it
        // with a template that has a collider, and do so before the first copy is needed.
        p->pooledObject = Dot();
        return p;
    }
    // An inactive piece with one level per {from, to, y}, its markers as children.
    struct LevelSpec {
        float from, to, y;
    };
    template <class Gen>
    GameObject* Piece(std::vector<LevelSpec> levels, bool withBouncy = false) {
        GameObject* g = GameObject::Create("Piece");
        // The piece stays off while its generators and markers are added, because the generators
        // begin when the piece is switched on. Switched on earlier, they would start with empty
        // level lists.
        g->SetActive(false);
        BouncyGenerator* bouncy = withBouncy ? g->AddComponent<BouncyGenerator>() : nullptr;
        Gen* gen = g->AddComponent<Gen>();
        // Both generators get the same marker objects in the same order, so a level index means
        // the same level to the coins and to the tiles.
        for (LevelSpec l : levels) {
            GameObject* b = GameObject::Create("B", &g->transform());
            b->transform().SetPosition({l.from, l.y, 0});
            GameObject* e = GameObject::Create("E", &g->transform());
            e->transform().SetPosition({l.to, l.y, 0});
            gen->platformsBeginnings.push_back(b);
            gen->platformEnds.push_back(e);
            if (bouncy) {
                bouncy->platformsBeginnings.push_back(b);
                bouncy->platformEnds.push_back(e);
            }
        }
        return g;
    }

    GlobalGameController* rec = nullptr;
};

TEST_F(CourseDressingTest, WireRowsTakeTheCoinTypeAndOneCoinPerSpacing) {
    struct Case {
        int type;
        float length;
        int coins;  // in the pool of that type
    };
    // With a spacing of 1, a wire of 2.5 gets three coins and one of 0.5 gets only the coin at its
    // beginning. A wire of no length gets none, and type 3, which has no pool, lays nothing even
    // over 4 units.
    for (Case c :
         {Case{0, 2.5f, 3}, Case{1, 2.5f, 3}, Case{2, 0.5f, 1}, Case{0, 0, 0}, Case{3, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.length);
        // The pools are shared by all cases, so coins left from the previous wire would be counted
        // again.
        for (ObjectPooler* p : std::vector<ObjectPooler*>{
                 rec->coinPool.get(), rec->doubleCoinPool.get(), rec->tripleCoinPool.get()})
            p->DespawnEverything();
        rec->currentCoinType = c.type;
        rec->coinGenerationTreshold = 0;  // wires carry coins whatever the chance
        GameObject* wires = Piece<CoinOnWiresGenerator>({{10, 10 + c.length, 1}});
        wires->SetActive(true);
        runFor(0.5);
        // A type change in the middle of a row does not change it.
        rec->currentCoinType = (c.type + 1) % 3;
        // The sum over the three pools would show a coin taken from the wrong pool; the check
        // further down then shows that the right pool supplied them all.
        int total = Active(rec->coinPool.get()) + Active(rec->doubleCoinPool.get()) +
                    Active(rec->tripleCoinPool.get());
        EXPECT_EQ(total, c.coins);
        // The guard keeps type 3 from indexing past the three pools, and keeps front() from being
        // called on an empty list.
        if (c.type <= 2 && c.coins > 0) {
            ObjectPooler* pools[] = {rec->coinPool.get(), rec->doubleCoinPool.get(),
                                     rec->tripleCoinPool.get()};
            EXPECT_EQ(Active(pools[c.type]), c.coins);
            EXPECT_EQ(ActiveX(pools[c.type]).front(), 10);
        }
        // Switching the wire off ends its row before the next case changes the type and empties
        // the pools.
        wires->SetActive(false);
    }
}

TEST_F(CourseDressingTest, RowAppearsOneCoinAtATimeAndStopsWithItsPiece) {
    GameObject* wires = Piece<CoinOnWiresGenerator>({{0, 10, 1}});
    wires->SetActive(true);
    // The first coin is there as soon as the piece is switched on, before any frame has run.
    EXPECT_EQ(Active(rec->coinPool.get()), 1);
    runFor(0.12);
    EXPECT_EQ(Active(rec->coinPool.get()), 3);
    wires->SetActive(false);
    // At two more coins in 0.12 s, a full second would be ample for the rest of a 10-unit row. The
    // count staying at 3 therefore shows that switching the piece off ended the row, not that the
    // row was complete.
    runFor(1);
    EXPECT_EQ(Active(rec->coinPool.get()), 3);
}

TEST_F(CourseDressingTest, PlatformCoinsFollowTheChanceTheTilesAndTheLava) {
    struct Case {
        const char* name;
        float chance;
        bool lava;
        float levelY;
        bool coins;
    };
    // Chances 0 and 100 leave nothing to the draw. The two lava cases differ by only 0.1 in height
    // and so close in on the limit between -2.3, which is too low for coins, and -2.2, which is
    // high enough.
    for (Case c : {Case{"chance 0", 0, false, 0, false}, Case{"chance 100", 100, false, 0, true},
                   Case{"low level on lava", 100, true, -2.3f, false},
                   Case{"high level on lava", 100, true, -2.2f, true}}) {
        SCOPED_TRACE(c.name);
        rec->coinPool->DespawnEverything();
        rec->coinGenerationTreshold = c.chance;
        rec->lavaFloorActive = c.lava;
        GameObject* p = Piece<CoinGenerator>({{0, 3, c.levelY}});
        p->SetActive(true);
        runFor(0.1);
        EXPECT_EQ(Active(rec->coinPool.get()), 0);  // the choice waits 0.2 s
        runFor(0.5);
        // Only presence is checked, because the row may still be growing when the time is up.
        EXPECT_EQ(Active(rec->coinPool.get()) > 0, c.coins);
    }
}

// The coin chance is 100 and the tile chance 0 from SetUp, so neither a failed draw nor a laid
// tile can explain the missing coins; only the held level can.
TEST_F(CourseDressingTest, CoinsKeepOffTheLevelTheTilesHoldEvenWithoutTiles) {
    // One level, and the tile generator holds 0 from its scene value: never coins.
    GameObject* p = Piece<CoinGenerator>({{0, 3, 0}}, true);
    p->SetActive(true);
    runFor(0.5);
    EXPECT_EQ(Active(rec->coinPool.get()), 0);
}

TEST_F(CourseDressingTest, TilesNeverInTheFirstSecondThenCoverTheLevel) {
    rec->bouncyGenerationTreshold = 100;
    // The limit is strict: a piece switched on at exactly 1 s gets no tiles even at chance 100,
    // while one switched on at 1.1 s does.
    rec->timeSinceStart = 1;
    GameObject* p = Piece<CoinGenerator>({{0, 2, 0.65f}}, true);
    p->SetActive(true);
    runFor(1);
    EXPECT_EQ(Active(rec->bouncyPool.get()), 0);
    // Switching the piece off and on makes its generators choose again, so the same markers serve
    // both halves of the test.
    p->SetActive(false);
    rec->timeSinceStart = 1.1f;
    p->SetActive(true);
    runFor(1);
    // From 0.3 before the beginning to about 0.3 past the end, 0.25 apart, 0.65 below.
    std::vector<float> xs = ActiveX(rec->bouncyPool.get());
    // From -0.3 in steps of 0.25, ten steps reach 2.2 and the next would be 2.45, beyond 2.3:
    // eleven tiles. The size is asserted first because front() and back() need a filled list. The
    // level's height of 0.65 puts the tiles at y 0.
    ASSERT_EQ(xs.size(), 11u);
    EXPECT_FLOAT_EQ(xs.front(), -0.3f);
    EXPECT_NEAR(xs.back(), 2.2f, 1e-4f);
    EXPECT_NEAR(rec->bouncyPool->pooledObjects[0]->transform().position().y, 0, 1e-5f);
}

TEST_F(CourseDressingTest, NewTilesJoinThePulseInPhase) {
    auto ctl = std::make_shared<engine::AnimatorController>();
    for (const char* s : {BouncySlave::kState, BouncySlave::kThickState}) {
        engine::AnimationClip clip;
        clip.name = s;
        // The four frames are left empty because only timing matters: at 4 frames a second the
        // clip lasts one second and loops.
        clip.frames.resize(4);
        clip.frameRate = 4;
        clip.loop = true;
        ctl->states.push_back({s, clip, 1});
    }
    struct Case {
        int world;
        const char* state;  // nullptr: the template's own
    };
    // World 0 plays the normal state and world 1 the thick one, both entered at the shared time.
    // World 2 selects neither, so the animator stays in its first state at time 0.
    for (Case c :
         {Case{0, BouncySlave::kState}, Case{1, BouncySlave::kThickState}, Case{2, nullptr}}) {
        SCOPED_TRACE(c.world);
        rec->gameLevel = c.world;
        rec->bouncyAnimNormalizedTime = 0.6f;
        GameObject* tile = GameObject::Create("Tile");
        // The tile is switched on only once the animator has its controller, since the slave picks
        // its state on activation and needs the states to exist.
        tile->SetActive(false);
        auto* a = tile->AddComponent<engine::Animator>();
        a->SetController(ctl);
        tile->AddComponent<BouncySlave>();
        tile->SetActive(true);
        // Read with no frame in between, so the time is exactly the 0.6 that was handed over and
        // not 0.6 plus a step.
        engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        if (c.state) {
            EXPECT_TRUE(info.IsName(c.state));
            EXPECT_NEAR(info.normalizedTime, 0.6f, 1e-4f);
        } else {
            EXPECT_NEAR(info.normalizedTime, 0, 1e-4f);
        }
    }
}

TEST_F(CourseDressingTest, GroundLaysOneStripEveryFifthFrameEdgeToEdge) {
    auto* pool = Make<ObjectPooler>("Ground");
    pool->pooledObject = Strip(16);
    GameObject* point = GameObject::Create("Point");
    point->transform().SetPosition({40, 0, 0});
    auto* ground = GameObject::Create("Ground")->AddComponent<GroundGenerator>();
    ground->theObjectPooler = pool;
    ground->groundGenerationPoint = point;
    tick(4);
    EXPECT_EQ(Active(pool), 0);
    tick();
    EXPECT_EQ(Active(pool), 1);
    tick(4);
    EXPECT_EQ(Active(pool), 1);
    // Frames 10, 15, 20 and 25 all fall in this stretch, yet only two strips are added. The
    // generation point at 40 is what ends the laying, not a lack of frames.
    tick(20);
    EXPECT_EQ(ActiveX(pool), (std::vector<float>{8, 24, 40}));  // then it is past the point
}

TEST_F(CourseDressingTest, LavaStartsAtTheHeroEndsAtOnceAndItsStripsLeave) {
    auto* pool = Make<ObjectPooler>("Lava");
    pool->pooledObject = [] {
        GameObject* g = Strip(16)();
        g->AddComponent<LavaFloorController>();
        return g;
    };
    GameObject* point = GameObject::Create("Point");
    // Far enough away that the point does not limit the laying within this test.
    point->transform().SetPosition({200, 0, 0});
    auto* lava = GameObject::Create("Lava")->AddComponent<LavaFloorGenerator>();
    lava->theLavaFloorPool = pool;
    lava->groundGenerationPoint = point;
    tick();
    // Started before the delayed measurement: strips are still laid edge to edge.
    rec->lavaFloorActive = true;
    // The flag is set before the call because strips remove themselves while it is off, as the end
    // of the test shows.
    lava->StartLavaFloor();
    EXPECT_FLOAT_EQ(lava->transform().position().y, LavaFloorGenerator::kLavaY);
    tick(10);
    EXPECT_EQ(ActiveX(pool), (std::vector<float>{8, 24}));
    lava->EndLavaFloor();
    // Ten more frames would have brought two more strips, so the unchanged count shows that laying
    // ended at once while the strips already down stayed.
    tick(10);
    EXPECT_EQ(Active(pool), 2);  // the event itself is still on
    rec->lavaFloorActive = false;
    tick(5);
    EXPECT_EQ(Active(pool), 0);
}

TEST_F(CourseDressingTest, ABonusLevelRemovesLavaStrips) {
    auto* pool = Make<ObjectPooler>("Lava");
    pool->pooledObject = [] {
        GameObject* g = Strip(16)();
        g->AddComponent<LavaFloorController>();
        return g;
    };
    rec->lavaFloorActive = true;
    // No generator is involved here: the strip comes straight from the pool and is switched on by
    // hand, which leaves its own controller as the only thing that can remove it.
    GameObject* strip = pool->GetPooledObject();
    strip->SetActive(true);
    tick(5);
    EXPECT_TRUE(strip->activeSelf());
    // The lava flag stays on, so the bonus level alone must be reason enough for the strip to
    // leave.
    rec->bonusLevelActive = true;
    tick(5);
    EXPECT_FALSE(strip->activeSelf());
}

}  // namespace
}  // namespace velkor::test
