// Score per second by mode, kill and pickup additions (hardcore doubling, rage conversion), the
// HUD lines and their rounding, the new-best notice, pixel pickups, score pop-ups and the flying
// pixel icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "game/run/PickupPoints.h"
#include "game/run/PixelFlyingVFXController.h"
#include "game/run/PlayerController.h"
#include "game/run/ScoreManager.h"
#include "game/run/ScoreNotificationController.h"
#include "game/run/ScoreNotificationsManager.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ObjectPooler.h"
#include "game/world/PixelVFXGenerator.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using velkor::GlobalGameController;
using velkor::ScoreManager;

// Checks the score manager and the objects that feed it, on bare objects built by hand instead of
// a loaded scene. MakeScore creates a manager for one mode, puts it in the record, connects the
// listeners and starts the count; pickups, pop-ups and flying icons then reach it through that
// record. Two sets of totals are compared throughout: the real ones change as soon as something is
// earned, the shown ones mostly when an effect arrives at its counter. Signals have to be named
// with Record before MakeScore, which is where they are connected. The derived fixtures add a
// hero, pools and the effects under test.
class ScoreTest : public velkor::test::HeadlessTest {
  protected:
    GlobalGameController* rec = nullptr;
    ScoreManager* score = nullptr;
    // Names of the recorded signals in the order they fired, so a test can check both how often
    // and in what sequence.
    std::vector<std::string> calls;

    GameObject* listener = nullptr;
    // Holds pointers to members, not signals, so a test can choose what to record while no manager
    // exists yet. The list is kept, and each later MakeScore connects it again.
    std::vector<std::pair<engine::Signal<> ScoreManager::*, const char*>> recorded;
    // The number passed with each request for flying pixels, one entry per request.
    std::vector<int> flying;

    void SetUp() override {
        HeadlessTest::SetUp();
        rec = GameObject::Create("Record")->AddComponent<GlobalGameController>();
        listener = GameObject::Create("Listener");
    }
    // A score manager for `mode`, woken and counting.
    ScoreManager& MakeScore(int mode, bool counting = true, float perSecond = 10) {
        // The mode goes into the record before the manager is created, so that the manager wakes
        // into the right one.
        rec->gameMode = mode;
        score = GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        score->tuning.pointsPerSecond = perSecond;
        rec->theScoreManager = score;
        for (auto [signal, name] : recorded)
            (score->*signal).Connect(*listener, [this, n = name] { calls.push_back(n); });
        // This signal carries a number, so it cannot share the list of plain signals above.
        score->onStartFlyingPixelsVfx.Connect(*listener, [this](int k) { flying.push_back(k); });
        // The manager gets one frame to wake before StartScore. Nothing is counted in that frame,
        // so a test starts from exactly 0.
        tick();
        if (counting) score->StartScore();
        return *score;
    }
    // Counts the score's notice under `name`, once the score manager exists.
    void Record(engine::Signal<> ScoreManager::*signal, const char* name) {
        // Only stores the pair; a manager that was made earlier does not get the connection.
        recorded.emplace_back(signal, name);
    }
};

TEST_F(ScoreTest, ScorePerSecondByMode) {
    struct Case {
        int mode;
        float perSecond;
    };
    // The manager is given 10 points per second in every case; only mode 1, hardcore, doubles it.
    // Two seconds therefore give 20, 40 and 20.
    for (Case c : {Case{0, 10}, Case{1, 20}, Case{2, 10}}) {
        SCOPED_TRACE(c.mode);
        ScoreManager& s = MakeScore(c.mode);
        runFor(2);
        EXPECT_NEAR(s.scoreCount, 2 * c.perSecond, 0.5f);
        // With no pickups, kills or power-ups the three totals grow together.
        EXPECT_FLOAT_EQ(s.showScoreCount, s.scoreCount);
        EXPECT_FLOAT_EQ(s.noPowerupScoreCount, s.scoreCount);
        s.scoreIncreasing = false;
        float frozen = s.scoreCount;
        runFor(1);
        EXPECT_FLOAT_EQ(s.scoreCount, frozen) << "the score stops with the run";
        // The old manager must go before the next case makes its own.
        engine::Destroy(&s.gameObject());
    }
}

TEST_F(ScoreTest, AdditionsDoubleInHardcoreAndWaitForPlay) {
    struct Case {
        int mode, factor;
    };
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 1}}) {
        SCOPED_TRACE(c.mode);
        // False leaves the manager awake but not started, the state it has on the start menu.
        ScoreManager& s = MakeScore(c.mode, false);
        s.AddScoreEnemy(50);
        s.AddCoin(3);
        s.AddShowScoreCoin(5);
        s.AddShowCoin(1);
        EXPECT_EQ(s.scoreCount, 0) << "nothing counts before play starts";
        EXPECT_EQ(s.moneyCount, 0);
        EXPECT_EQ(s.showScoreCount, 0);
        EXPECT_EQ(s.showMoneyCount, 0);

        // The earlier additions were dropped, not saved up: the totals below contain only what is
        // added from here on.
        s.StartScore();
        s.AddScoreEnemy(50);
        s.AddScoreCoin(10);
        s.AddCoin(3);
        // 50 for the enemy and 10 for the coin make 60, or 120 in hardcore. No frame runs in
        // between, so the score per second adds nothing and the values are exact.
        EXPECT_FLOAT_EQ(s.scoreCount, 60.0f * c.factor);
        EXPECT_FLOAT_EQ(s.noPowerupScoreCount, 60.0f * c.factor);
        EXPECT_EQ(s.moneyCount, 3 * c.factor);
        EXPECT_EQ(s.showScoreCount, 0) << "the shown score waits for the pop-ups";
        s.AddShowScoreEnemy(50);
        s.AddShowCoin(3);
        EXPECT_FLOAT_EQ(s.showScoreCount, 50.0f * c.factor);
        EXPECT_EQ(s.showMoneyCount, 3 * c.factor);
        engine::Destroy(&s.gameObject());
        // Gives the destroyed manager a frame to disappear before the next one is made.
        tick();
    }
}

TEST_F(ScoreTest, HudLinesRoundHalvesToEven) {
    ScoreManager& s = MakeScore(0, false);
    auto* label = GameObject::Create("ScoreLabel")->AddComponent<engine::Text>();
    // The label's own text is the prefix of the line, so a translated label changes the HUD
    // without touching the score code.
    label->text = "Score";
    auto* moneyLabel = GameObject::Create("MoneyLabel")->AddComponent<engine::Text>();
    moneyLabel->text = "Pixels";
    auto* shown = GameObject::Create("ScoreText")->AddComponent<engine::Text>();
    auto* money = GameObject::Create("MoneyText")->AddComponent<engine::Text>();
    s.scoreTextString = label;
    s.moneyTextString = moneyLabel;
    s.scoreText = shown;
    s.moneyText = money;
    struct Case {
        float value;
        const char* text;
    };
    // Exact halves go to the even neighbour, so 2.5 drops to 2 while 3.5 rises to 4; 3.49 simply
    // rounds down.
    for (Case c : {Case{2.5f, "Score: 2"}, Case{3.5f, "Score: 4"}, Case{3.49f, "Score: 3"},
                   Case{0, "Score: 0"}, Case{1234.5f, "Score: 1234"}}) {
        s.showScoreCount = c.value;
        EXPECT_EQ(s.ScoreLine(), c.text);
    }
    // The manager was never started, so 12.5 stays as set while the frames run, and the HUD shows
    // 12.
    s.showScoreCount = 12.5f;
    s.showMoneyCount = 7;
    tick(2);
    EXPECT_EQ(shown->text, "Score: 12");
    EXPECT_EQ(money->text, "Pixels: 7");
}

TEST_F(ScoreTest, NewBestNoticeOncePerRunAndNeverOnAModesFirstRun) {
    Record(&ScoreManager::onToggleNewHighscore, "notice");
    rec->highScore = 0;
    rec->hcHighScore = 100;
    // At 0 points per second the score moves only when the test sets it, which makes the
    // comparisons with the best exact.
    ScoreManager& first = MakeScore(0, true, 0);
    first.scoreCount = 5000;
    tick(4);
    EXPECT_TRUE(calls.empty()) << "a best of 0 has nothing to beat";
    engine::Destroy(&first.gameObject());

    // Mode 1 is measured against the hardcore best of 100, not the normal best of 0. The recorded
    // notice is connected to this manager as well.
    ScoreManager& hc = MakeScore(1, true, 0);
    hc.scoreCount = 100;
    tick(4);
    EXPECT_TRUE(calls.empty()) << "equal is not better";
    hc.scoreCount = 101;
    tick(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"notice"}));
    // The score is still above the best, but the notice has been given for this run, so the count
    // must stay at one.
    hc.scoreCount = 5000;
    tick(4);
    EXPECT_EQ(calls.size(), 1u);
}

// A pickup beside a hero; the hero's body is a plain collider on the hero layer.
class PickupTest : public ScoreTest {
  protected:
    // The pickup made last, which is the one Touch acts on; a test that makes several keeps the
    // returned references.
    velkor::PickupPoints* pickup = nullptr;
    GameObject* hero = nullptr;
    velkor::PixelVFXGenerator* vfx = nullptr;
    velkor::ObjectPooler* bursts = nullptr;
    void SetUp() override {
        ScoreTest::SetUp();
        hero = GameObject::Create("Hero");
        hero->SetLayer(velkor::layers::kHero);
        hero->AddComponent<engine::BoxCollider2D>();
        rec->thePlayer = hero->AddComponent<velkor::PlayerController>();
        hero->transform().SetPosition({0, 0, 0});
        vfx = GameObject::Create("PixelVFX")->AddComponent<velkor::PixelVFXGenerator>();
        // Walks over the addresses of the three pool members so that each gets a pool of its own,
        // and a burst can be traced to the size that caused it.
        for (auto* p :
             {&vfx->singlePixelVfxPool, &vfx->doublePixelVfxPool, &vfx->triplePixelVfxPool}) {
            auto* pool = GameObject::Create("Bursts")->AddComponent<velkor::ObjectPooler>();
            pool->pooledObject = [] { return GameObject::Create("Burst"); };
            *p = pool;
        }
        rec->thePixelVFX = vfx;
    }
    // Score is ten times the money, so a pixel worth 3 also gives 30 points. The values are filled
    // in after the component is added but before its first frame.
    velkor::PickupPoints& MakePickup(int money, Vector3 at) {
        GameObject* g = GameObject::Create("Pixel");
        g->transform().SetPosition(at);
        pickup = g->AddComponent<velkor::PickupPoints>();
        pickup->moneyToGive = money;
        pickup->scoreToGive = 10 * money;
        pickup->magnetMaxDistance = 3;
        return *pickup;
    }
    // Calls the trigger handler directly with the hero's collider, so the result does not depend
    // on positions or on a physics step.
    void Touch() { pickup->OnTriggerEnter2D(*hero->GetComponent<engine::BoxCollider2D>()); }
};

TEST_F(PickupTest, PickupPaysByModeAndLeaves) {
    struct Case {
        int mode;
        float score, shown;
        int money;
        std::vector<int> flying;
    };
    // Normal pays 30 points and 3 money, and hardcore doubles both to 60 and 6. Rage pays no money
    // and sends no flying icon, so its 30 points have to be shown at once. The flying request
    // stays at 2 in hardcore: the doubling does not reach it.
    for (const Case& c : {Case{0, 30, 0, 3, {2}}, Case{1, 60, 0, 6, {2}}, Case{2, 30, 30, 0, {}}}) {
        SCOPED_TRACE(c.mode);
        // The list belongs to the fixture and would otherwise keep the previous case's request.
        flying.clear();
        ScoreManager& s = MakeScore(c.mode);
        rec->gameStarted = true;
        MakePickup(3, {5, 1, 0});
        Touch();
        EXPECT_FLOAT_EQ(s.scoreCount, c.score);
        EXPECT_FLOAT_EQ(s.showScoreCount, c.shown) << "rage shows its score at once";
        EXPECT_EQ(s.moneyCount, c.money);
        EXPECT_EQ(flying, c.flying);
        EXPECT_FALSE(pickup->gameObject().activeSelf());
        // A pixel worth 3 takes its burst from the triple pool.
        auto& burst = vfx->triplePixelVfxPool->pooledObjects;
        ASSERT_FALSE(burst.empty());
        EXPECT_TRUE(burst.back()->activeSelf());
        // Switched off so that the next case has to switch a burst on again to pass.
        burst.back()->SetActive(false);
        engine::Destroy(&s.gameObject());
        tick();
    }
}

TEST_F(PickupTest, OnlyTheHeroPicksUp) {
    ScoreManager& s = MakeScore(0);
    MakePickup(1, {0, 0, 0});
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->SetLayer(velkor::layers::kGroundEnemies);
    // The collider goes straight to the handler, so its layer is what turns it away and not its
    // distance.
    pickup->OnTriggerEnter2D(*enemy->AddComponent<engine::BoxCollider2D>());
    EXPECT_TRUE(pickup->gameObject().activeSelf());
    EXPECT_EQ(s.moneyCount, 0);
}

TEST_F(PickupTest, BonusLevelSweepsOldPixelsAwayAndItsOwnWhenItEnds) {
    MakeScore(0);
    rec->gameStarted = true;
    auto& before = MakePickup(1, {20, 0, 0});
    // This frame passes with the flag still down, which makes the pixel one from before the bonus
    // level.
    tick();
    rec->bonusLevelActive = true;
    tick();
    EXPECT_FALSE(before.gameObject().activeSelf()) << "laid before the bonus level";

    auto& bonus = MakePickup(1, {20, 0, 0});
    // Marked as soon as it is made, before any frame, because the bonus level is already on.
    EXPECT_TRUE(bonus.bonusFlagged);
    // From x 20 at 9 units per second it reaches 11; one frame is 0.15 units, which the tolerance
    // of 0.2 covers.
    runFor(1);
    EXPECT_TRUE(bonus.gameObject().activeSelf());
    EXPECT_NEAR(bonus.transform().position().x, 11, 0.2f) << "9 units per second leftwards";
    rec->bonusLevelActive = false;
    tick();
    EXPECT_FALSE(bonus.gameObject().activeSelf());
    EXPECT_FALSE(bonus.bonusFlagged) << "flags clear when it leaves";
}

TEST_F(PickupTest, MagnetCatchFollowsTheHeroUntilPlayStops) {
    MakeScore(0);
    rec->gameStarted = true;
    // The reach is 3 units. This pixel is 10 away from the hero, the next one about 2.2 (the root
    // of 2² + 1²), so only the second is caught.
    auto& far = MakePickup(1, {10, 0, 0});
    auto& near = MakePickup(1, {2, 1, 0});
    rec->moneyMagnetActive = true;
    tick();
    EXPECT_TRUE(near.magnetFlagged);
    EXPECT_FALSE(far.magnetFlagged);
    // Being caught is remembered by the pixel itself, so it goes on following after the magnet is
    // off. It settles 0.1 right of and 0.5 above the hero: 6.1 and 0.5.
    rec->moneyMagnetActive = false;
    hero->transform().SetPosition({6, 0, 0});
    runFor(1);
    Vector3 p = near.transform().position();
    EXPECT_NEAR(p.x, 6.1f, 1e-3f) << "still caught after the magnet ends";
    EXPECT_NEAR(p.y, 0.5f, 1e-3f);
    rec->lavaFloorActive = true;
    // Draws the caught pixel down to about y -4.5, lower than the height at which a free pixel
    // melts.
    hero->transform().SetPosition({6, -5, 0});
    runFor(1);
    EXPECT_TRUE(near.gameObject().activeSelf()) << "a caught pixel does not melt in the lava";
    // The end of play removes the caught pixel, while the one that was never caught stays where it
    // was laid.
    rec->gameStarted = false;
    tick();
    EXPECT_FALSE(near.gameObject().activeSelf());
    EXPECT_TRUE(far.gameObject().activeSelf());
}

TEST_F(PickupTest, LavaFloorMeltsLowPixels) {
    MakeScore(0);
    rec->gameStarted = true;
    rec->lavaFloorActive = true;
    // The melting height lies between these two pixels, at -2.5 and -1.5, and one frame is enough
    // for it to act.
    auto& low = MakePickup(1, {5, -2.5f, 0});
    auto& high = MakePickup(1, {5, -1.5f, 0});
    tick();
    EXPECT_FALSE(low.gameObject().activeSelf());
    EXPECT_TRUE(high.gameObject().activeSelf());
}

class PopupTest : public ScoreTest {
  protected:
    velkor::ScoreNotificationsManager* manager = nullptr;
    velkor::ScoreNotifPooler* pool = nullptr;

    void SetUp() override {
        ScoreTest::SetUp();
        GameObject* poolObj = GameObject::Create("Pool");
        pool = poolObj->AddComponent<velkor::ScoreNotifPooler>();
        // A single copy, so that a second pop-up at the same time forces the pool to grow.
        pool->pooledAmount = 1;
        pool->pooledObject = [] {
            GameObject* g = GameObject::Create("Popup");
            g->AddComponent<engine::Text>();
            g->AddComponent<velkor::ScoreNotificationController>();
            return g;
        };
        manager =
            GameObject::Create("Notifications")->AddComponent<velkor::ScoreNotificationsManager>();
        manager->scoreNotificationsPool = pool;
        rec->cameraAspect = 16.0f / 9;
        // Recorded here in SetUp, ahead of the MakeScore call in each test.
        Record(&ScoreManager::onFireScoreParticles, "particles");
        Record(&ScoreManager::onShakeScoreText, "shake");
    }
    engine::Text& TextOf(size_t i) {
        return *pool->pooledObjects.at(i)->GetComponent<engine::Text>();
    }
};

TEST_F(PopupTest, BigScoresShowLargeAndRedAndThePoolGrows) {
    MakeScore(0);
    rec->gameStarted = true;
    // 999 and 1000 sit on either side of the step to the large red style.
    manager->ShowEnemyKilledScore(999, {100, 50, 0});
    manager->ShowEnemyKilledScore(1000, {200, 60, 0});
    ASSERT_EQ(pool->pooledObjects.size(), 2u) << "an exhausted pool makes one more";
    EXPECT_EQ(TextOf(0).text, "999");
    EXPECT_EQ(TextOf(0).fontSize, 20);
    EXPECT_EQ(TextOf(0).color, manager->defaultColor);
    EXPECT_EQ(TextOf(1).text, "1000");
    EXPECT_EQ(TextOf(1).fontSize, 30);
    EXPECT_EQ(TextOf(1).color, manager->bigScoreColor);
    // No camera: the position is taken as screen pixels; wide screens lift it by 64.
    EXPECT_EQ(pool->pooledObjects[0]->transform().localPosition(), (Vector3{100, 114, 0}));
    // On the narrower 4:3 screen the same point is moved by 85 and 24, from (100, 50) to (185,
    // 74), instead of being lifted by 64. The first copy is switched off beforehand so that the
    // pool hands it out again.
    rec->cameraAspect = 4.0f / 3;
    pool->pooledObjects[0]->SetActive(false);
    manager->ShowEnemyKilledScore(10, {100, 50, 0});
    EXPECT_EQ(pool->pooledObjects[0]->transform().localPosition(), (Vector3{185, 74, 0}));
}

TEST_F(PopupTest, PopupWaitsFliesFiresParticlesAndCreditsTheShownScore) {
    ScoreManager& s = MakeScore(1, true, 0);
    rec->gameStarted = true;
    s.AddScoreEnemy(50);
    manager->ShowEnemyKilledScore(50, {300, 100, 0});
    auto* popup = pool->pooledObjects.at(0)->GetComponent<velkor::ScoreNotificationController>();
    // The pop-up holds the plain 50 that it shows; doubling happens only when it is credited to
    // the shown score.
    EXPECT_EQ(popup->scoreToGive, 50);
    // Still within its waiting time, at the kill's position lifted by 64: 100 + 64 = 164.
    runFor(0.6);
    EXPECT_EQ(popup->transform().localPosition(), (Vector3{300, 164, 0})) << "waits over the kill";
    runFor(3);
    EXPECT_FALSE(popup->gameObject().activeSelf()) << "gone once it reaches the counter";
    EXPECT_EQ(calls, (std::vector<std::string>{"particles", "shake"}));
    // The real score got its 100 from AddScoreEnemy at the start; the pop-up's arrival must not
    // add to it again.
    EXPECT_FLOAT_EQ(s.scoreCount, 100);
    EXPECT_FLOAT_EQ(s.showScoreCount, 100) << "the pop-up shows 50 and credits 100 in hardcore";
}

TEST_F(PopupTest, PopupsVanishWithoutCreditAfterDeath) {
    ScoreManager& s = MakeScore(0, true, 0);
    rec->gameStarted = true;
    manager->ShowEnemyKilledScore(50, {300, 100, 0});
    // Sets by hand what a death leaves behind: the count stopped and the hero marked dead. The
    // pop-up goes on the next frame, and its 50 never reach the shown score.
    s.scoreIncreasing = false;
    rec->playerDead = true;
    tick();
    EXPECT_FALSE(pool->pooledObjects.at(0)->activeSelf());
    EXPECT_FLOAT_EQ(s.showScoreCount, 0);
}

class FlyingPixelTest : public ScoreTest {
  protected:
    velkor::FlyingPixelsVFXPooler* pool = nullptr;
    void SetUp() override {
        ScoreTest::SetUp();
        pool = GameObject::Create("Flying")->AddComponent<velkor::FlyingPixelsVFXPooler>();
        // Each icon carries 2 money and 20 points, the amounts that the totals in these tests are
        // built from.
        pool->pooledObject = [] {
            GameObject* g = GameObject::Create("Icon");
            g->AddComponent<engine::Text>();  // stands for the icon's graphic
            auto* f = g->AddComponent<velkor::PixelFlyingVFXController>();
            f->moneyToGive = 2;
            f->scoreToGive = 20;
            return g;
        };
        Record(&ScoreManager::onShakeMoneyText, "shake");
    }
    // Switching the icon on starts its flight. No frame has run when this returns, so the caller
    // sees it at its very start.
    velkor::PixelFlyingVFXController& Launch() {
        GameObject* g = pool->GetPooledObject();
        g->SetActive(true);
        return *g->GetComponent<velkor::PixelFlyingVFXController>();
    }
};

TEST_F(FlyingPixelTest, HiddenForItsFirstFrameThenFliesForASecondAndCredits) {
    ScoreManager& s = MakeScore(1, true, 0);
    rec->gameStarted = true;
    auto& icon = Launch();
    // Asked for by base type, so the text stands in for any graphic the icon might have.
    auto* graphic = icon.GetComponent<engine::Graphic>();
    tick();
    EXPECT_FALSE(graphic->enabled()) << "invisible during its first frame";
    tick();
    EXPECT_TRUE(graphic->enabled());
    // Two frames and 0.8 s make about 0.83 s, so the icon is still flying; 0.3 s more takes it
    // past its one second.
    runFor(0.8);
    EXPECT_TRUE(icon.gameObject().activeSelf());
    runFor(0.3);
    EXPECT_FALSE(icon.gameObject().activeSelf());
    // Hardcore doubles the icon's 2 and 20 to 4 and 40 as they are credited.
    EXPECT_EQ(s.showMoneyCount, 4);
    EXPECT_FLOAT_EQ(s.showScoreCount, 40);
    EXPECT_EQ(calls, std::vector<std::string>{"shake"});
}

TEST_F(FlyingPixelTest, CurveStartsAtTheHeroAndEndsAtTheCounter) {
    MakeScore(0);
    rec->gameStarted = true;
    struct Case {
        float aspect, dy;
    };
    // The start height does not follow the aspect in order: 1.6 has its own value of -35, while
    // 1.65, though nearer to 16:9, gets the same -70 as 4:3. The end point is the same for all of
    // them.
    for (Case c : {Case{16.0f / 9, 20}, Case{1.6f, -35}, Case{1.65f, -70}, Case{4.0f / 3, -70}}) {
        SCOPED_TRACE(c.aspect);
        // Set before the launch, so that the icon is enabled with this aspect already in the
        // record.
        rec->cameraAspect = c.aspect;
        auto& icon = Launch();
        EXPECT_EQ(icon.CurvePoint(0), (Vector3{0, c.dy, 0}));
        EXPECT_EQ(icon.CurvePoint(1), (Vector3{95, 281, 0}));
        icon.gameObject().SetActive(false);
    }
}

TEST_F(FlyingPixelTest, AnIconCutShortByThePoolResetStillCredits) {
    ScoreManager& s = MakeScore(0, true, 0);
    rec->gameStarted = true;
    Launch();
    Launch();
    // Five frames are far less than the one-second flight, so neither icon has credited anything
    // when the pool is cleared.
    tick(5);
    pool->DespawnEverything();
    // Each icon pays as it is cut short, and only once: two icons give 2 × 2 = 4 money and 2 × 20
    // = 40 points in normal mode.
    EXPECT_EQ(s.showMoneyCount, 4);
    EXPECT_FLOAT_EQ(s.showScoreCount, 40);
}

}  // namespace
