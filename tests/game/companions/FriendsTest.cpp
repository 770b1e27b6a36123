// The friends on the real run scene: freed from cages and from the start boost, the power's
// timeline with the game stopped, the cages, the meet card, the three powers, the bonus level,
// the hero's death and the generator's other spawns.
#include <set>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/companions/FriendsCage.h"
#include "game/companions/FriendlyLaser.h"
#include "game/companions/MeetFriendController.h"
#include "game/companions/ShockwaveController.h"
#include "tests/game/companions/CompanionsFixture.h"

namespace velkor::test {
namespace {

using engine::Vector3;

// Drives the run scene frame by frame and compares what the friends do with three witnesses: the
// run's record, the object pools and the events caught in `heard`. A test loads and starts a run,
// gets a friend through a laid cage, the start boost or `Join`, then usually spends it with
// `UseFriendAndWait` and steps on with `tick` or `runFor`. `heard` belongs to the fixture and not
// to the scene, so it outlives `restartRuntime`. A test that restarts and then checks events has
// to clear it and call `Started` again.
class FriendsTest : public CompanionsTest {
  protected:
    // Listens to what the generator tells the presentation.
    struct Heard {
        // Each list keeps the kinds in order of arrival, so comparing one with a single-element
        // vector proves both which friend it was and that the event came once.
        std::vector<int> cards, powerNames, namesHidden, byes, voices;
        int environment = 0, shakes = 0, graces = 0;
    };
    // Needs a loaded scene, since it connects to that scene's generator. Call it once per runtime:
    // a second listener would write to the same `heard` and double every count.
    Heard& Listen() {
        auto* l = engine::GameObject::Create("Listener");
        MiscGenerator& m = misc();
        m.onMeetFriend.Connect(*l, [this](int k) { heard.cards.push_back(k); });
        m.onFriendPowerVfxText.Connect(*l, [this](int k, Vector3) { heard.powerNames.push_back(k); });
        m.onDisableFriendPowerVfxText.Connect(*l, [this](int k) { heard.namesHidden.push_back(k); });
        m.onFriendByeVoice.Connect(*l, [this](int k) { heard.byes.push_back(k); });
        m.onFriendPowerVoice.Connect(*l, [this](int k) { heard.voices.push_back(k); });
        m.onMaybeChangeEnvironment.Connect(*l, [this] { ++heard.environment; });
        m.onShakeCameraSmall.Connect(*l, [this] { ++heard.shakes; });
        m.onMakeInvincibleForASecond.Connect(*l, [this] { ++heard.graces; });
        return heard;
    }
    // Listening begins after the start, so events raised during the start itself are not recorded.
    // The start boost test connects earlier for that reason.
    void Started() {
        Load();
        StartRun();
        Listen();
    }
    // Kinds 0 and 1 have their own counter and any other value reads the runner's, so callers keep
    // to 0, 1 and 2.
    int Saved(int kind) {
        switch (kind) {
            case 0:
                return rec().thisRunFriendShockwaveSaved;
            case 1:
                return rec().thisRunFriendShooterSaved;
            default:
                return rec().thisRunFriendRunnerSaved;
        }
    }
    int Used(int kind) {
        switch (kind) {
            case 0:
                return rec().thisRunFriendShockwavePowerUsed;
            case 1:
                return rec().thisRunFriendShooterPowerUsed;
            default:
                return rec().thisRunFriendRunnerPowerUsed;
        }
    }
    // The kind indexes the pools directly, with no range check.
    ObjectPooler* friendPool(int kind) {
        return misc().friendPools[static_cast<size_t>(kind)].get();
    }
    ObjectPooler* lasers() { return rec().shootingFriendLaserPool.get(); }
    // Runs the friend action and the intro up to the power's release; false if it never came.
    bool UseFriendAndWait() {
        // `spawningFriend` is already up when the action returns, so the loop can test it at once.
        // The cap of 400 frames keeps a stuck intro from hanging the test.
        hero().ActivateFriend();
        for (int f = 0; f < 400 && misc().spawningFriend; ++f) tick();
        return !misc().spawningFriend;
    }
    Heard heard;
};

TEST_F(FriendsTest, AnOpenedCageFreesItsOwnFriend) {
    for (int kind = 0; kind < FriendPower::kKinds; ++kind) {
        SCOPED_TRACE(kind);
        // A fresh runtime per kind sets the run's counters back to zero, so the exact counts of 1
        // below hold in each round.
        restartRuntime();
        heard = {};
        Started();
        Vector3 at = heroPos() + Vector3{4, 0.2f, 0};
        engine::GameObject* cage = Cage(kind, at);
        // A later draw for another cage must not change what this one holds.
        misc().friendSelector = (kind + 1) % FriendPower::kKinds;
        // The hero runs into the cage by itself. Stopping on the frame the cage disappears lets
        // the sound and the join position be checked before they go stale.
        for (int f = 0; f < 60 && cage->activeSelf(); ++f) tick();
        EXPECT_FALSE(cage->activeSelf());
        EXPECT_TRUE(misc().friendPolaroidSound->isPlaying());
        EXPECT_TRUE(rec().friendActive);
        EXPECT_EQ(rec().thisRunFriendsSaved, 1);
        // Checks the other kinds' counters as well, so a save booked under the wrong kind shows
        // up.
        for (int k = 0; k < FriendPower::kKinds; ++k) EXPECT_EQ(Saved(k), k == kind ? 1 : 0);
        EXPECT_EQ(Active(friendPool(kind)), 1);
        ASSERT_NE(misc().Friend(kind), nullptr);
        EXPECT_EQ(misc().Friend(kind)->kind(), kind);
        // The selector was moved to the next kind above; opening the cage has to write the cage's
        // own kind back.
        EXPECT_EQ(misc().friendSelector, kind);
        EXPECT_NEAR(misc().friendPosition.x, at.x, 0.3f) << "joins where the cage was laid";
        EXPECT_EQ(heard.cards, std::vector<int>{kind});
        EXPECT_EQ(heard.environment, 1);
        // A waiting friend follows in view behind the hero.
        runFor(2);
        // `distanceStore` is a negative offset from the hero, so the gap behind is its negation.
        // The shooter's value serves for all kinds here.
        const float behind = heroPos().x - misc().Friend(kind)->transform().position().x;
        EXPECT_NEAR(behind, -friends().shooter.distanceStore, 0.05f);
    }
}

TEST_F(FriendsTest, ACageOpenedOnALavaFloorLeavesTheEnvironment) {
    Started();
    hero().lavaFloorCheck = false;  // the lava under the hero is not what this is about
    // Raised before the cage is reached, because the choice to leave the environment alone falls
    // when the cage opens. The meet card still comes.
    rec().lavaFloorActive = true;
    Cage(0, heroPos() + Vector3{3, 0.2f, 0});
    runFor(1);
    EXPECT_TRUE(rec().friendActive);
    EXPECT_EQ(heard.cards.size(), 1u);
    EXPECT_EQ(heard.environment, 0);
}

TEST_F(FriendsTest, TheStartBoostGivesAFriendBehindAndAboveWithoutACard) {
    Load();
    Listen();
    rec().startWithAFriendActive = true;
    gm().StartGame();
    // The friend must still be missing after 0.45 s and then join within the next ten frames,
    // which brackets the delay from both sides.
    runFor(0.45);
    EXPECT_FALSE(rec().friendActive);
    Vector3 hero{};
    bool joined = false;
    for (int f = 0; f < 10 && !joined; ++f) {
        // Taken before the tick, so it is the hero's place at the start of the joining frame. The
        // wider tolerance in x allows for the distance run during that frame.
        hero = heroPos();
        tick();
        joined = rec().friendActive;
    }
    ASSERT_TRUE(joined);
    EXPECT_EQ(rec().thisRunFriendsSaved, 1);
    // Placed 2 behind and 1 above the hero of that moment.
    EXPECT_NEAR(misc().friendPosition.x, hero.x - 2, 0.2f);
    EXPECT_NEAR(misc().friendPosition.y, hero.y + 1, 0.05f);
    EXPECT_TRUE(heard.cards.empty());
    EXPECT_EQ(heard.environment, 0);
    EXPECT_FALSE(misc().friendPolaroidSound->isPlaying());
}

TEST_F(FriendsTest, APowerStopsTheGameForTheRiseAndTheRealTimeWait) {
    for (int kind = 0; kind < FriendPower::kKinds; ++kind) {
        SCOPED_TRACE(kind);
        restartRuntime();
        heard = {};
        Started();
        FriendController* f = Join(kind);
        ASSERT_NE(f, nullptr);
        runFor(1);
        // Game time must stand still from here to the release, so the later comparisons with this
        // value are exact, without a tolerance.
        const float clock = rec().timeSinceStart;
        const Vector3 heroAt = heroPos();
        const float y0 = f->transform().position().y;

        hero().ActivateFriend();
        // No frame has passed since the action: spending the friend, stamping the time and
        // stopping the game all happen inside the call.
        EXPECT_FALSE(rec().friendActive);
        EXPECT_EQ(rec().lastFriendEndTimestamp, clock);
        EXPECT_TRUE(misc().spawningFriend);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_EQ(f->GetComponent<engine::SpriteRenderer>()->sortingOrder,
                  FriendController::kFrontOrder);

        // The rise: 2 units at 3 units per real second, then the effects and the power's name.
        double real = 0;
        // Counts real frames, since game time is stopped. 2 units at 3 per second take 2/3 s; the
        // limit of 2 s ends the loop if the name never shows.
        while (heard.powerNames.empty() && real < 2) {
            tick();
            real += kFrame;
        }
        EXPECT_NEAR(real, 2.0 / 3.0, 2 * kFrame);
        EXPECT_NEAR(f->transform().position().y, y0 + 2, 0.06f);
        EXPECT_EQ(heard.powerNames, std::vector<int>{kind});
        EXPECT_EQ(heard.voices, std::vector<int>{kind});
        EXPECT_EQ(Active(misc().friendPowerVfxPool.get()), 1);
        EXPECT_EQ(Active(misc().friendPowerMiddleVfxPool.get()), 1);
        EXPECT_EQ(Active(misc().friendPowerForegroundVfxPool.get()), 1);
        EXPECT_EQ(FirstActive(misc().friendPowerVfxPool.get())
                      ->GetComponent<engine::SpriteRenderer>()
                      ->color.r,
                  friends().misc.friendVfxColors[static_cast<size_t>(kind)].r);

        // The real-time wait: nothing of the game moves meanwhile, the camera shakes.
        const int shakes = heard.shakes;
        // Measured from the moment the power's name appears, so the rise is not part of
        // `kPowerIntroRealtime`.
        double waited = 0;
        while (misc().spawningFriend && waited < 4) {
            tick();
            waited += kFrame;
        }
        EXPECT_NEAR(waited, MiscGenerator::kPowerIntroRealtime, 2 * kFrame);
        // The shake is signalled again and again through the wait, not once at its start, hence a
        // count above 120.
        EXPECT_GT(heard.shakes - shakes, 120);
        EXPECT_EQ(rec().timeSinceStart, clock);
        EXPECT_EQ(heroPos().x, heroAt.x);
        EXPECT_EQ(heard.namesHidden, std::vector<int>{kind});

        // Released.
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(heard.graces, 1);
        EXPECT_TRUE(hero().shieldActive) << "the grace shield";
        EXPECT_EQ(rec().thisRunFriendsPowersUsed, 1);
        for (int k = 0; k < FriendPower::kKinds; ++k) EXPECT_EQ(Used(k), k == kind ? 1 : 0);
        // The shockwave friend stays in front after the release, while the other two drop back to
        // the default order.
        EXPECT_EQ(f->GetComponent<engine::SpriteRenderer>()->sortingOrder,
                  kind == FriendPower::kShockwave ? FriendController::kFrontOrder
                                                  : FriendController::kDefaultOrder);
        // The powers show their effect on the frame after the release, so one more tick is needed
        // before the checks below.
        tick();
        auto* rolling = dynamic_cast<FriendControllerRolling*>(f);
        // The cast gives null for the other kinds, which makes the left side false for them, so
        // one line covers all three.
        EXPECT_EQ(rolling && rolling->activated, kind == FriendPower::kRolling);
        EXPECT_EQ(rec().shockwaveActive, kind == FriendPower::kShockwave);
        EXPECT_EQ(misc().shockWave->activeSelf(), kind == FriendPower::kShockwave);
        EXPECT_EQ(Active(lasers()) > 0, kind == FriendPower::kShooter);
    }
}

TEST_F(FriendsTest, APauseDuringTheIntroKeepsTimeStopped) {
    Started();
    Join(2);
    runFor(0.5);
    hero().ActivateFriend();
    // Ten frames are well inside the rise of 2/3 s, so the pause falls in the middle of the intro.
    tick(10);
    gm().PauseGame();
    // The intro runs on real time and finishes under the pause. Its release must then leave the
    // time scale at 0, and `ResumeGame` is what brings it back to 1.
    for (int f = 0; f < 240 && misc().spawningFriend; ++f) tick();
    ASSERT_FALSE(misc().spawningFriend);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(rec().thisRunFriendsPowersUsed, 1);
    gm().ResumeGame();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(FriendsTest, TheFriendActionWaitsForFullSpeedAndStaysOffInTheBonusLevel) {
    struct Case {
        const char* name;
        float timeScale;
        bool bonus;
    };
    for (Case c : {Case{"a card on screen", 0, false}, Case{"the death sequence", 0.5f, false},
                   Case{"the bonus level", 1, true}}) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        Started();
        Join(0);
        runFor(0.5);
        // Set after the friend has joined and settled, so the time scale or the bonus flag is the
        // sole reason for the refusal.
        engine::Time::SetTimeScale(c.timeScale);
        rec().bonusLevelActive = c.bonus;
        hero().ActivateFriend();
        // A refused action must not cost anything: the friend stays available and the time scale
        // keeps the value it had.
        EXPECT_TRUE(rec().friendActive);
        EXPECT_FALSE(misc().spawningFriend);
        EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
    }
}

TEST_F(FriendsTest, AFriendThatIsGoneIsSkippedWithoutStoppingTheGame) {
    Started();
    FriendController* f = Join(1);
    runFor(0.5);
    // Hides the friend's object while the record still says a friend is active, so the action
    // finds nobody to use. It must notice this before it stops the time, or the game would stay
    // frozen.
    f->gameObject().SetActive(false);
    hero().ActivateFriend();
    EXPECT_FALSE(misc().spawningFriend);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(log().Contains("no friend of kind 1"));
    // A cage naming a kind that does not exist frees no one.
    ExpectLoggedError("friend kind 7");
    misc().SpawnFriendFromCage(7, heroPos());
    // The 1 comes from the `Join` above; the unknown kind adds nothing to it.
    EXPECT_EQ(rec().thisRunFriendsSaved, 1);
}

TEST_F(FriendsTest, ACageSettlesIntoATriggerAndStillOpens) {
    struct Case {
        const char* name;
        const char* tag;
    };
    for (Case c : {Case{"the hero", "Player"}, Case{"a shield", "dogshield"}}) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        Started();
        // The hero is kept standing at 0, so it cannot reach the cage at 5 and open it before the
        // opener does.
        hero().moveSpeed = 0;
        PlaceHero(0, tuning().floorTop);
        hero().moveSpeed = 0;
        // Dropped above the floor: it falls, lies still and stops blocking.
        engine::GameObject* g = Cage(0, {5, tuning().floorTop + 2, 0});
        auto* cage = g->GetComponent<FriendsCageController>();
        runFor(0.5);
        // After half a second the cage has dropped from 2 above the floor to less than 0.5, yet it
        // is still solid. The switch to a trigger comes later, once it has lain still.
        EXPECT_FALSE(cage->box()->isTrigger());
        EXPECT_LT(g->transform().position().y, tuning().floorTop + 0.5f);
        runFor(1);
        EXPECT_TRUE(cage->box()->isTrigger());
        // A trigger no longer rests on the floor, so the body has to be kinematic or the settled
        // cage would fall through.
        EXPECT_EQ(cage->body()->bodyType(), engine::RigidbodyType2D::Kinematic);
        EXPECT_TRUE(g->activeSelf());

        // The opener is a bare trigger without a rigidbody or any hero component, so its tag alone
        // decides whether the cage opens. Tag and place are set before the box exists, so the
        // first contact already carries them.
        engine::GameObject* opener = engine::GameObject::Create("Opener");
        opener->SetTag(c.tag);
        opener->transform().SetPosition(g->transform().position() + Vector3{0, 0.7f, 0});
        auto* box = opener->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.5f, 0.5f});
        tick(3);
        EXPECT_FALSE(g->activeSelf());
        EXPECT_TRUE(rec().friendActive);
    }
}

TEST_F(FriendsTest, KillBoxesTheBonusLevelAndADeadHeroLeaveCagesUnopened) {
    Started();
    hero().moveSpeed = 0;
    PlaceHero(0, tuning().floorTop);
    hero().moveSpeed = 0;
    // The two cages are 6 units apart and the kill box sits on the first, so the second shows that
    // the cage does not vanish by itself in those frames.
    engine::GameObject* boxed = Cage(1, {6, tuning().floorTop + 0.1f, 0});
    KillBox({6, tuning().floorTop + 0.8f, 0}, layers::kKillBoxes);
    engine::GameObject* bonus = Cage(2, {12, tuning().floorTop + 0.1f, 0});
    tick(3);
    EXPECT_FALSE(boxed->activeSelf());
    EXPECT_TRUE(bonus->activeSelf());
    rec().bonusLevelActive = true;
    tick();
    EXPECT_FALSE(bonus->activeSelf());
    // Lowered again before the next cage is laid, as the flag would remove that one too and the
    // check for a dead hero would prove nothing.
    rec().bonusLevelActive = false;

    // A banked run opens nothing, even for the hero itself.
    engine::GameObject* late = Cage(0, {2, tuning().floorTop + 0.1f, 0});
    // Must be set before the hero is put on the cage, or the contact would free the friend first.
    rec().playerDead = true;
    PlaceHero(2, tuning().floorTop, 5);
    tick(5);
    EXPECT_TRUE(late->activeSelf());
    // Still zero after all three cages: one removed by a kill box or by the bonus level frees
    // nobody.
    EXPECT_EQ(rec().thisRunFriendsSaved, 0);
    EXPECT_FALSE(rec().friendActive);
}

TEST_F(FriendsTest, TheHelpSignPulses) {
    Started();
    // Laid 30 ahead so the hero does not reach and open it during the six flash intervals.
    engine::GameObject* g = Cage(0, heroPos() + Vector3{30, 0.2f, 0});
    auto* sign = g->GetComponentInChildren<FriendsCageHelpController>();
    ASSERT_NE(sign, nullptr);
    std::vector<float> seen;
    for (int f = 0; f < 6; ++f) {
        // Each sample is read before its interval runs, so the first is the starting scale of 0.5
        // and the values then alternate.
        seen.push_back(sign->transform().localScale().x);
        runFor(friends().flashInterval);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.75f, 0.5f, 0.75f, 0.5f, 0.75f}));
    // Hiding the cage hides the sign with it, and the repeating `Flash` has to be cancelled then.
    g->SetActive(false);
    EXPECT_FALSE(sign->IsInvoking(&FriendsCageHelpController::Flash));
}

TEST_F(FriendsTest, TheMeetCardMovesOnRealTimeWhileTheGameStandsStill) {
    Started();
    engine::Transform* t = rec().theCanvas->transform().Find("MeetFriendCard_darryl");
    ASSERT_NE(t, nullptr);
    auto* card = t->gameObject().GetComponent<MeetFriendController>();
    int ends = 0;
    card->onEndMeetFriend.Connect(*card, [&] { ++ends; });
    // Stopped before the card opens, so every movement that follows must come from real time.
    engine::Time::SetTimeScale(0);
    t->gameObject().SetActive(true);
    // Checked without a tick in between: enabling the card already puts it at its starting place,
    // scale and tilt.
    EXPECT_TRUE(card->moveIn);
    EXPECT_EQ(t->localPosition().x, card->defaultPos.x);
    EXPECT_EQ(t->localScale().x, card->defaultScale);
    EXPECT_EQ(t->localRotationZ(), card->defaultRotation);
    // Half-way values are the mean of a slide's two ends. On the way out x goes from -90 to 600,
    // which gives 255, and the tilt from 20 to 170, which gives 95, both at half of the 0.35 s
    // slide that begins near 2.02 s.
    struct Phase {
        double at;  // real seconds after opening
        float x, y, scale, tilt;
    };
    // Half way in, in, resting, half way out, out (each phase ends a frame after its time).
    const Phase phases[] = {{0.25, -25, 55.5f, 2, -5},
                            {0.55, -90, 31, 1, 20},
                            {1.9, -90, 31, 1, 20},
                            {2.02 + 0.35 / 2, 255, 31, 1, 95},
                            {2.02 + 0.33, 600, 31, 1, 170}};
    double real = 0;
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.at);
        // The half frame makes the loop stop on the frame nearest to the phase's time, so a tiny
        // rounding error in `real` cannot add a tick. `real` runs on across the phases, as their
        // times all count from the opening.
        while (real + kFrame / 2 < p.at) {
            tick();
            real += kFrame;
        }
        EXPECT_NEAR(t->localPosition().x, p.x, 40);  // the last slide moves 33 a frame
        EXPECT_NEAR(t->localPosition().y, p.y, 6);
        EXPECT_NEAR(t->localScale().x, p.scale, 0.15f);
        EXPECT_NEAR(t->localRotationZ(), p.tilt, 12);
        EXPECT_EQ(ends, 0);
    }
    // The last phase is checked at 2.35 s with the card still up; these few frames let it finish,
    // report its end once and hide.
    tick(4);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the run screens resume when the card is done";
}

TEST_F(FriendsTest, TheShootersBurstIsExactAndFliesRightAtTheBurstsSpeed) {
    Started();
    FriendController* f = Join(1);
    runFor(0.5);
    // Turned about, the friend still fires ahead.
    f->transform().SetLocalRotationZ(180);
    ASSERT_TRUE(UseFriendAndWait());
    // Read at the release, before the change below. If the hero ran at 10, shots are expected at
    // `laserSpeedSet` + 10 even though it now runs at 13.
    const float speed = friends().shooter.laserSpeedSet + hero().moveSpeed;
    hero().moveSpeed += 3;  // later speed-ups do not reach the burst
    // The lasers in flight at the end of the previous frame. Pooled copies are used again, so a
    // shot is counted when a copy is active now and was not one frame earlier.
    std::set<engine::GameObject*> live;
    int fired = 0;
    for (int frame = 0; frame < 150; ++frame) {
        tick();
        std::set<engine::GameObject*> now;
        for (auto& copy : lasers()->pooledObjects)
            if (copy && copy->activeInHierarchy()) now.insert(copy.get());
        for (engine::GameObject* g : now) {
            if (live.count(g)) continue;
            ++fired;
            auto* rb = g->GetComponent<engine::Rigidbody2D>();
            EXPECT_FLOAT_EQ(rb->velocity().x, speed);
            EXPECT_EQ(rb->velocity().y, 0);
            EXPECT_EQ(g->layer(), layers::kFriendsShots);
            EXPECT_EQ(g->tag(), "bullet");
        }
        // Replacing the set also drops lasers that have ended, so a copy fired a second time
        // counts as a new shot.
        live = now;
    }
    EXPECT_EQ(fired, friends().shooter.timesToShoot);
    // It says goodbye a second after its burst and falls back behind the hero.
    runFor(1);
    EXPECT_EQ(heard.byes, std::vector<int>{1});
    const float d = f->distance;
    runFor(0.5);
    // `distance` is the friend's offset from the hero. Losing 1 in half a second means it falls
    // back at 2 units a second.
    EXPECT_NEAR(f->distance, d - 1, 0.05f);
}

TEST_F(FriendsTest, FriendlyLasersEndAtKillBoxesAndPastTheirEndPoint) {
    Started();
    // Places the copy before enabling it, so the laser starts its life at the given point and not
    // where it last ended.
    auto fire = [&](Vector3 at) {
        engine::GameObject* g = lasers()->GetPooledObject();
        g->transform().SetPosition(at);
        g->SetActive(true);
        g->GetComponent<engine::Rigidbody2D>()->SetVelocity({20, 0});
        return g;
    };
    // A fresh laser past the end point: its sixth frame takes it back.
    const float end = rec().friendlyLaserDestructionPoint->transform().position().x;
    // Already 1 past the end point and flying further right, so the sole thing that keeps it alive
    // for five frames is the interval between checks.
    engine::GameObject* far = fire({end + 1, 5, 0});
    tick(5);
    EXPECT_TRUE(far->activeSelf()) << "checked every sixth frame";
    tick();
    EXPECT_FALSE(far->activeSelf());

    engine::GameObject* boxed = fire(heroPos() + Vector3{2, 1, 0});
    KillBox(heroPos() + Vector3{4, 1, 0}, layers::kGroundEnemies);
    // At 20 units a second the laser covers 6 in this time, well over the 2 that separate it from
    // the kill box.
    runFor(0.3);
    EXPECT_FALSE(boxed->activeSelf());
}

TEST_F(FriendsTest, TheRollingFriendShieldsAheadAndLeavesAtItsDistance) {
    Started();
    auto* f = dynamic_cast<FriendControllerRolling*>(Join(2));
    runFor(0.5);
    ASSERT_TRUE(UseFriendAndWait());
    tick();
    EXPECT_TRUE(f->activated);
    // The same tag as the shield that opens a cage in the settling test, which is how the rolling
    // friend can open the one laid below.
    EXPECT_EQ(f->tag(), "dogshield");
    EXPECT_EQ(f->gameObject().layer(), layers::kFriendsPower);
    EXPECT_TRUE(f->rollingCollider->enabled());
    EXPECT_TRUE(f->rollingVfx->activeSelf());
    EXPECT_FALSE(f->GetComponent<engine::SpriteRenderer>()->enabled());
    // A cage ahead opens for it.
    engine::GameObject* cage = Cage(0, heroPos() + Vector3{6, 0.2f, 0});
    // With the hero standing 6 units short of the cage, the rolling friend is the one that opens
    // it.
    hero().moveSpeed = 0;
    const float d = f->distance;
    // Half a second of game time; the freed friend's card stops the game meanwhile.
    double played = 0;
    // `deltaTime` is 0 while the card is up, so those frames add nothing to `played`. The small
    // margin keeps rounding from adding one frame too many.
    while (played < 0.5 - 1e-4) {
        tick();
        played += engine::Time::deltaTime();
    }
    EXPECT_NEAR(f->distance, d + friends().rolling.rollingSpeed * 0.5f, 0.3f);
    EXPECT_FALSE(cage->activeSelf());
    EXPECT_TRUE(rec().friendActive) << "the cage's friend joined";
    // The freed friend's card stops the game for its 2.35 s of real time.
    double t = 0;
    // The limit counts real time: up to 3 s for the roll plus the 2.35 s the card may hold the
    // game.
    while (f->gameObject().activeSelf() && t < 3 + 2.35) {
        tick();
        t += kFrame;
    }
    EXPECT_FALSE(f->gameObject().activeSelf());
    EXPECT_GT(f->distance, FriendControllerRolling::kLeaveDistance);
    EXPECT_EQ(heard.byes, std::vector<int>{2});
}

TEST_F(FriendsTest, TheWaveHoldsItsFlagWhileItSweepsTheView) {
    Started();
    FriendController* f = Join(0);
    runFor(0.5);
    ASSERT_TRUE(UseFriendAndWait());
    engine::GameObject* wave = misc().shockWave.get();
    EXPECT_EQ(wave->layer(), layers::kFriendsPower);
    EXPECT_EQ(wave->tag(), "dogshield");
    // Exact because no frame has run since the release. The position is local, so the sweep is
    // measured against the wave's parent and not the world.
    EXPECT_EQ(wave->transform().localPosition().x, MiscGenerator::kShockwaveStart.x);
    double t = 0;
    float lastX = wave->transform().localPosition().x;
    while (wave->activeSelf() && t < 3) {
        EXPECT_TRUE(rec().shockwaveActive);
        tick();
        t += kFrame;
        // Once the wave has hidden itself its position no longer belongs to the sweep, so it is
        // compared while still active.
        if (wave->activeSelf()) {
            EXPECT_GT(wave->transform().localPosition().x, lastX);
            lastX = wave->transform().localPosition().x;
        }
    }
    EXPECT_FALSE(wave->activeSelf());
    EXPECT_FALSE(rec().shockwaveActive);
    EXPECT_NEAR(t, 1, 0.15) << "across the view in about a second";
    // The friend shouts 1.8 s after the release and falls back.
    runFor(1);
    // The sweep took about 1 s and another second has run, so the shout due at 1.8 s has been
    // heard.
    EXPECT_EQ(heard.byes, std::vector<int>{0});
    const float d = f->distance;
    runFor(0.5);
    EXPECT_NEAR(f->distance, d - 1, 0.05f);

    // The bonus level ends a sweep at once.
    wave->SetActive(true);
    // Wave and flag are both raised by hand here, so the checks below show that the bonus level
    // takes both down within one frame.
    rec().shockwaveActive = true;
    rec().bonusLevelActive = true;
    tick();
    EXPECT_FALSE(wave->activeSelf());
    EXPECT_FALSE(rec().shockwaveActive);
}

TEST_F(FriendsTest, TheBonusLevelHidesAWaitingFriendAndRemovesAUsedOne) {
    Started();
    FriendController* waiting = Join(0);
    runFor(0.5);
    rec().bonusLevelActive = true;
    tick();
    // A waiting friend loses its sprite but its object stays active, so it can come back into view
    // when the bonus level ends.
    EXPECT_TRUE(waiting->gameObject().activeSelf());
    EXPECT_FALSE(waiting->GetComponent<engine::SpriteRenderer>()->enabled());
    rec().bonusLevelActive = false;
    tick();
    EXPECT_TRUE(waiting->GetComponent<engine::SpriteRenderer>()->enabled());

    // The bonus flag has to be down by now, as the friend action is refused while it is up. From
    // here on `waiting` points to a friend that has been used.
    ASSERT_TRUE(UseFriendAndWait());
    rec().bonusLevelActive = true;
    tick();
    EXPECT_FALSE(waiting->gameObject().activeSelf());
}

TEST_F(FriendsTest, AWaitingFriendWhirlsWhenTheHeroDiesAndAUsedOneDoesNot) {
    Started();
    FriendController* waiting = Join(1);
    runFor(0.5);
    rec().playerDead = true;
    // Two frames let the whirl begin, so the next tick measures one plain step of it: the scale
    // drops by 0.006 and the angle changes.
    tick(2);
    const float s = waiting->transform().localScale().x;
    const float angle = waiting->transform().rotationZ();
    tick();
    EXPECT_NEAR(waiting->transform().localScale().x, s - 0.006f, 1e-5f);
    EXPECT_NE(waiting->transform().rotationZ(), angle);

    restartRuntime();
    heard = {};
    Started();
    FriendController* used = Join(1);
    runFor(0.5);
    ASSERT_TRUE(UseFriendAndWait());
    rec().playerDead = true;
    tick(10);
    // Ten frames of whirling would have taken about 0.06 off the scale, so an untouched 1 shows
    // that the whirl never started.
    EXPECT_EQ(used->transform().localScale().x, 1);
    EXPECT_EQ(used->transform().rotationZ(), 0);
}

TEST_F(FriendsTest, TheLastRunSignMarksTheModesLastDistance) {
    for (float last : {0.0f, 180.0f}) {
        SCOPED_TRACE(last);
        restartRuntime();
        Load(false);
        // Set before the tick, which is when the sign gets placed. Zero stands for no earlier run
        // and must give no sign.
        rec().lastRunDistance = last;
        tick();
        ObjectPooler* signs = misc().theLastRunSignPool.get();
        engine::GameObject* sign = FirstActive(signs);
        EXPECT_EQ(sign != nullptr, last != 0);
        if (sign) {
            EXPECT_EQ(sign->transform().position().x, last);
            EXPECT_EQ(sign->transform().position().y, MiscGenerator::kLastRunSignY);
        }
    }
}

TEST_F(FriendsTest, ForegroundPropsComeOnlyWhenUsed) {
    Started();
    misc().SpawnForeground({20, -5.5f, 0});
    // Summed over all the pools, so the check holds whichever prop was picked.
    int shown = 0;
    for (auto& pool : misc().foregroundPools) shown += Active(pool.get());
    EXPECT_EQ(shown, 1);
    misc().tuning.usingForeground = false;
    misc().SpawnForeground({30, -5.5f, 0});
    shown = 0;
    for (auto& pool : misc().foregroundPools) shown += Active(pool.get());
    // The first prop is still standing, so an unchanged 1 means the second call added none.
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace velkor::test
