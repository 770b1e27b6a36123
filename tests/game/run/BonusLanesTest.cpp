// The hero on the bonus lanes of the real run scene, and what the hero's whole figure meets:
// pixels and kill boxes.
#include <cmath>
#include <map>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "game/run/PickupPoints.h"
#include "game/run/ScoreManager.h"
#include "game/world/ObjectPooler.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {
namespace {

constexpr float kUpper = PlayerController::kBonusUpperLane;
constexpr float kLower = PlayerController::kBonusLowerLane;

class BonusLanesTest : public RunSceneTest {
  public:
    using RunSceneTest::tick;
    // The scene as it plays, generated course and all.
    void LoadGenerated() {
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneEndless1);
        tick(30);
    }
    // Meets every rule of the bonus level at the hero's present place: it starts next frame.
    void OpenTheBonusLevel() {
        rec().thisRunEnemiesKilled = 40;
        rec().timeSinceStart =
            gm().lastSpecialEventTimestamp + tuning().manager.minTimeBetweenSpecialEvents + 1;
        rec().startPoint.x = heroPos().x - gm().distanceToBonus() - 1;
    }
    int money() { return rec().theScoreManager->moneyCount; }
    static float LaneOf(float pixelY) {
        return pixelY - kLower < kUpper - pixelY ? kLower : kUpper;
    }
};

// Through the whole 14 s the hero stays exactly on its lane without input and picks up the
// pixels of its own lane as they sweep past, none of the other lane's; then it falls back onto
// the course and plays on.
TEST_F(BonusLanesTest, AWholeBonusLevelOnTheLaneCollectingItsPixelsThenBackToPlay) {
    for (bool high : {false, true}) {
        SCOPED_TRACE(high ? "started in the air: upper lane" : "started on the floor: lower lane");
        restartRuntime();
        engine::Random::InitState(77);
        LoadGenerated();
        StartRun();
        runFor(3);
        if (high) {
            hero().MoveUp();
            for (int f = 0; f < 60 && heroPos().y < -2.5f; ++f) tick();
            ASSERT_GE(heroPos().y, -2.5f);
        }
        const float lane = high ? kUpper : kLower;
        OpenTheBonusLevel();
        tick();
        ASSERT_TRUE(rec().bonusLevelActive);
        const int moneyBefore = money();

        struct Seen {
            float lane;
            float x;
        };
        std::map<engine::GameObject*, Seen> live;
        int onLaneTaken = 0, offLaneTaken = 0, onLanePassed = 0, offLaneSeen = 0;
        int frames = 0, moneyDuring = moneyBefore;
        float heroX = heroPos().x;
        while (rec().bonusLevelActive) {
            tick();
            ++frames;
            if (!rec().bonusLevelActive) break;
            ASSERT_FLOAT_EQ(heroPos().y, lane) << "frame " << frames;
            ASSERT_TRUE(body().isKinematic());
            ASSERT_EQ(body().velocity().y, 0);
            ASSERT_GT(body().velocity().x, tuning().hero.moveSpeedSet - 0.5f);
            heroX = heroPos().x;
            // A bonus pixel leaves during the bonus level by being picked up, or far behind the hero
        // by going back to its pool.
            for (auto it = live.begin(); it != live.end();) {
                float nx = it->first->transform().position().x;
                // Taken and laid again from the pool within one frame: it jumped ahead.
                bool again = nx > it->second.x + 1;
                if (it->first->activeInHierarchy() && !again) {
                    it->second.x = nx;
                    ++it;
                    continue;
                }
                // Far behind the hero it went back to its pool unpicked.
                if (it->second.x < heroX - 2) {
                    if (it->second.lane == lane) ++onLanePassed;
                } else {
                    (it->second.lane == lane ? onLaneTaken : offLaneTaken)++;
                }
                it = live.erase(it);
            }
            for (auto& copy : rec().coinPool->pooledObjects) {
                engine::GameObject* g = copy.get();
                if (!g || !g->activeInHierarchy() || live.count(g)) continue;
                engine::Vector3 p = g->transform().position();
                ASSERT_TRUE(g->GetComponent<PickupPoints>()->bonusFlagged);
                // Bursts sweep in at a lane's height plus 0.3 or 0.7.
                float l = LaneOf(p.y);
                float lift = p.y - l;
                EXPECT_TRUE(std::abs(lift - 0.3f) < 1e-3f || std::abs(lift - 0.7f) < 1e-3f)
                    << "lift " << lift;
                EXPECT_GT(p.x, heroX + 15);
                if (l != lane) ++offLaneSeen;
                live[g] = {l, p.x};
            }
            moneyDuring = money();
        }
        EXPECT_NEAR(static_cast<float>(frames) / 60.0f, GameManager::kBonusLevelLength, 0.05f);
        for (auto& [g, seen] : live)
            if (seen.lane == lane && seen.x < heroX - 1) ++onLanePassed;
        // The bonus level's pixels are single ones: the count is the money.
        EXPECT_EQ(moneyDuring - moneyBefore, onLaneTaken + offLaneTaken);
        EXPECT_EQ(offLaneTaken, 0);
        EXPECT_GT(offLaneSeen, 20);  // both lanes had bursts
        EXPECT_GT(onLaneTaken, 40);
        EXPECT_GE(onLaneTaken, 9 * (onLaneTaken + onLanePassed) / 10)
            << onLaneTaken << " taken, " << onLanePassed << " passed";

        // Off the lanes: a falling body again, which lands and jumps as before.
        EXPECT_FALSE(body().isKinematic());
        const int jumps = rec().thisRunTimesJumped;
        runFor(2);
        EXPECT_TRUE(hero().grounded || hero().wiresGrounded);
        EXPECT_LT(heroPos().y, lane - 0.2f);
        hero().MoveUp();
        EXPECT_EQ(rec().thisRunTimesJumped, jumps + 1);
        runFor(0.2);
        EXPECT_FALSE(hero().grounded);
        EXPECT_FALSE(hero().playerDead);
    }
}

TEST_F(BonusLanesTest, StartLaneFollowsTheHeightAndUpAndDownSwitchLanes) {
    Load();
    StartRun();
    struct Case {
        float from, lane;
    };
    for (Case c :
         {Case{1.0f, kUpper}, Case{-2.74f, kUpper}, Case{-2.75f, kLower}, Case{-4.75f, kLower}}) {
        SCOPED_TRACE(c.from);
        hero().transform().SetPosition({heroPos().x, c.from, 0});
        rec().bonusLevelActive = true;
        hero().StartBonus();
        EXPECT_FLOAT_EQ(heroPos().y, c.lane);
        EXPECT_TRUE(body().isKinematic());
        EXPECT_EQ(body().velocity().y, 0);
        hero().StopBonus();
        rec().bonusLevelActive = false;
        EXPECT_FALSE(body().isKinematic());
    }

    // The up and down inputs move between the lanes in an instant, keep x, and jump no more.
    rec().bonusLevelActive = true;
    hero().StartBonus();
    const int jumps = rec().thisRunTimesJumped;
    struct Move {
        bool up;
        float lane;
    };
    for (Move m : {Move{false, kLower}, Move{true, kUpper}, Move{true, kUpper}, Move{false, kLower},
                   Move{true, kUpper}}) {
        SCOPED_TRACE(m.up ? "up" : "down");
        float x = heroPos().x;
        m.up ? hero().MoveUp() : hero().MoveDown();
        EXPECT_FLOAT_EQ(heroPos().y, m.lane);
        EXPECT_FLOAT_EQ(heroPos().x, x);
        runFor(0.5);
        EXPECT_FLOAT_EQ(heroPos().y, m.lane);
        EXPECT_GT(heroPos().x, x + 3);  // still running
    }
    EXPECT_EQ(rec().thisRunTimesJumped, jumps);

    // The bonus level ends any powerup; the magnet's end leaves the hero on its bonus lane.
    hero().StartMagnet();
    hero().BonusMoveDown();
    hero().StopMagnet();
    EXPECT_TRUE(body().isKinematic());
    runFor(0.5);
    EXPECT_FLOAT_EQ(heroPos().y, kLower);
    hero().StopBonus();
    EXPECT_FALSE(body().isKinematic());
}

// A pixel is picked up wherever it touches the drawn hero, head to feet, and not above it: on
// the floor, at the top of a jump, on wires and on a bonus lane; the dead hero picks up nothing.
TEST_F(BonusLanesTest, PixelsTouchingTheDrawnHeroArePickedUp) {
    struct Height {
        const char* name;
        float above;  // the pixel's centre over the hero's feet; the figure is 1.58 tall
        bool taken;
    };
    const Height heights[] = {{"feet", 0.15f, true},
                              {"middle", 0.8f, true},
                              {"head", 1.45f, true},
                              {"just above the head", 1.95f, false}};
    struct State {
        const char* name;
        void (*enter)(BonusLanesTest&);
        bool alive = true;
    };
    const State states[] = {
        {"standing", [](BonusLanesTest& t) { ASSERT_TRUE(t.hero().grounded); }},
        {"jumping",
         [](BonusLanesTest& t) {
             t.hero().MoveUp();
             t.tick(2);
             while (t.body().velocity().y > 1) t.tick();
             ASSERT_FALSE(t.hero().grounded);
             ASSERT_GT(t.heroPos().y, t.tuning().floorTop + 2);
         }},
        {"on wires",
         [](BonusLanesTest& t) {
             CoursePiece wires = t.course().Of(CoursePiece::Kind::Wires).front();
             t.PlaceHero(wires.left + 3, wires.top);
             ASSERT_TRUE(t.hero().wiresGrounded);
         }},
        {"on a bonus lane",
         [](BonusLanesTest& t) {
             t.rec().bonusLevelActive = true;
             t.hero().StartBonus();
             t.tick();
         }},
        {"dead", [](BonusLanesTest& t) { t.hero().PlayerDead(); }, false},
    };
    std::string table;
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        restartRuntime();
        Load();
        StartRun();
        s.enter(*this);
        if (HasFatalFailure()) return;
        const engine::Vector3 feet = heroPos();
        const int before = money();
        std::vector<engine::GameObject*> pixels;
        for (const Height& h : heights) {
            engine::GameObject* g = rec().coinPool->GetPooledObject();
            g->transform().SetPosition({feet.x + 0.6f, feet.y + h.above, 0});
            g->SetActive(true);
            pixels.push_back(g);
        }
        tick(12);  // the hero runs (or the pixel sweeps) right through
        int expected = 0;
        table += std::string(s.name) + ":";
        for (size_t i = 0; i < pixels.size(); ++i) {
            const bool taken = !pixels[i]->activeSelf();
            const bool want = s.alive && heights[i].taken;
            EXPECT_EQ(taken, want) << heights[i].name;
            expected += want ? 1 : 0;
            table += std::string(" ") + heights[i].name + (taken ? " taken," : " missed,");
        }
        table += "\n";
        EXPECT_EQ(money() - before, expected);
    }
    RecordProperty("pickups", table);
}

// A shot at head height hits the hero; one passing just over the head does not.
TEST_F(BonusLanesTest, KillBoxesMeetTheWholeFigure) {
    for (auto [above, dies] : {std::pair{0.8f, true}, {1.45f, true}, {1.95f, false}}) {
        SCOPED_TRACE(above);
        restartRuntime();
        Load();
        StartRun();
        engine::GameObject* shot = engine::GameObject::Create("EnemyShot");
        shot->SetTag("killbox");
        shot->SetLayer(layers::kFlyers);
        shot->transform().SetPosition(heroPos() + engine::Vector3{1.5f, above, 0});
        auto* box = shot->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.45f, 0.45f});
        runFor(0.4);
        EXPECT_EQ(hero().playerDead, dies);
    }
}

}  // namespace
}  // namespace velkor::test
