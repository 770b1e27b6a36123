// The dog shield and the friends' powers against the real enemies: what each kills, and which
// kills count as the friends' powers.
#include "game/companions/DogController.h"
#include "game/companions/FriendController.h"
#include "game/powerups/PowerupManager.h"
#include "game/world/MiscGenerator.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace velkor::test {
namespace {

using engine::Vector3;

// The tests place real enemies near the dog or in a power's path, run frames and then compare two
// counters: all kills of the run, and those credited to friends' powers.
class CompanionKillsTest : public EnemyTest {
  protected:
    DogController& dog() { return *rec().theDogController; }
    MiscGenerator& misc() { return *rec().theMiscGenerator; }
    int kills() { return rec().thisRunEnemiesKilled; }
    int friendsKills() { return rec().thisRunEnemiesKilledWithFriendsPowers; }

    // A friend of a kind joins, is used, and its power is released; the hero then stands still
    // so only the power meets what lies ahead.
    FriendController* UsePower(int kind) {
        // SpawnFriend is not told the kind or the place; it works from these two fields, so they
        // must be set first.
        misc().friendSelector = kind;
        misc().friendPosition = heroPos() + Vector3{-2, 1, 0};
        misc().SpawnFriend(false);
        auto* f = dynamic_cast<FriendController*>(misc().Friend(kind));
        runFor(0.5);
        hero().ActivateFriend();
        // The power is released only once its intro is over. The cap of 400 frames keeps a stuck
        // intro from hanging the test, and the check after it reports one.
        for (int i = 0; i < 400 && misc().spawningFriend; ++i) tick();
        EXPECT_FALSE(misc().spawningFriend);
        // Both are needed: the move speed governs the frames to come, the velocity is what the
        // body still carries now.
        hero().moveSpeed = 0;
        body().SetVelocity({0, 0});
        return f;
    }
};

TEST_F(CompanionKillsTest, TheDogKillsWhatItTouchesOnlyAsTheShield) {
    LoadEnemies(false);  // the hero stands; the dog waits behind it
    runFor(1);
    const Vector3 at = dog().transform().position() + Vector3{0, 0.1f, 0};
    EnemyControllerFlying& before = Flying(at);
    tick(3);
    EXPECT_TRUE(before.gameObject().activeSelf()) << "the plain dog harms nothing";
    // Taken away so that the shield can't kill it later and spoil the count of two.
    before.gameObject().SetActive(false);

    rec().thePowerupManager->ActivatePowerup(false, false, true, false, 5, kDogShield);
    // Lets the dog finish growing, so the flyers are placed against its full size and its position
    // at that moment.
    runFor(0.6);
    ASSERT_EQ(dog().tag(), "dogshield");
    EnemyControllerFlying& flyer = Flying(dog().transform().position() + Vector3{0, 0.4f, 0});
    EnemyControllerFlyingBig& big = FlyingBig(dog().transform().position() + Vector3{0, 0.4f, 0});
    tick(3);
    EXPECT_FALSE(flyer.gameObject().activeSelf());
    EXPECT_FALSE(big.gameObject().activeSelf()) << "the big flyer too, at once";
    // One drone and one super drone make up the two kills, so neither was counted twice.
    EXPECT_EQ(kills(), 2);
    EXPECT_EQ(rec().thisRunDronesKilled, 1);
    EXPECT_EQ(rec().thisRunSuperDronesKilled, 1);
    EXPECT_EQ(friendsKills(), 0) << "the dog is no friend's power";
}

TEST_F(CompanionKillsTest, TheRollingFriendKillsAsAShieldAndCountsAsAFriendsPower) {
    LoadEnemies();
    FriendController* f = UsePower(FriendPower::kRolling);
    ASSERT_NE(f, nullptr);
    const float y = heroPos().y;
    EnemyControllerRunner& runner = Runner({heroPos().x + 5, y + 0.1f, 0});
    EnemyControllerLowrun& low = Lowrun({heroPos().x + 9, y, 0});
    // Ends as soon as both are gone; otherwise it gives up after 90 frames, about 1.5 s, and the
    // checks below fail.
    for (int i = 0; i < 90 && (runner.gameObject().activeSelf() || low.gameObject().activeSelf());
         ++i)
        tick();
    EXPECT_FALSE(runner.gameObject().activeSelf());
    EXPECT_FALSE(low.gameObject().activeSelf()) << "a kind with health dies at once to it";
    EXPECT_EQ(kills(), 2);
    // The same two kills appear in both counters: a friend's kill adds to the total as well.
    EXPECT_EQ(friendsKills(), 2);
    EXPECT_FALSE(rec().playerDead);
}

TEST_F(CompanionKillsTest, TheWaveKillsEverythingItSweepsOver) {
    LoadEnemies();
    UsePower(FriendPower::kShockwave);
    ASSERT_TRUE(rec().shockwaveActive);
    const float x = heroPos().x, y = heroPos().y;
    // The three stand at different distances and heights, from 6 ahead near the ground to 9 ahead
    // and 5 up, so the wave must reach the air as well as the floor.
    EnemyControllerRunner& runner = Runner({x + 6, y + 0.1f, 0});
    EnemyControllerFlying& flyer = Flying({x + 9, y + 5, 0});
    EnemyControllerFlyingBig& big = FlyingBig({x + 11, y + 3, 0});
    // Long enough for the wave to run out, which the next line checks, so an enemy still standing
    // was truly missed.
    runFor(1.2);
    EXPECT_FALSE(rec().shockwaveActive);
    EXPECT_FALSE(runner.gameObject().activeSelf());
    EXPECT_FALSE(flyer.gameObject().activeSelf());
    EXPECT_FALSE(big.gameObject().activeSelf());
    EXPECT_EQ(kills(), 3);
    EXPECT_EQ(friendsKills(), 3);
}

TEST_F(CompanionKillsTest, TheShootersLasersHitAndCountAsTheFriendsPowers) {
    LoadEnemies();
    FriendController* f = UsePower(FriendPower::kShooter);
    ASSERT_NE(f, nullptr);
    // Two runners ahead in the lasers' line, held still by a freeze: a laser each.
    rec().freezeEnemiesActive = true;
    // Both runners share this height, and being frozen they stay 6 and 10 ahead while the lasers
    // fly.
    const Vector3 ahead{heroPos().x, heroPos().y + 0.1f, 0};
    EnemyControllerRunner& near = Runner(ahead + Vector3{6, 0, 0});
    EnemyControllerRunner& far = Runner(ahead + Vector3{10, 0, 0});
    runFor(1.5);
    EXPECT_FALSE(near.gameObject().activeSelf());
    EXPECT_FALSE(far.gameObject().activeSelf());
    EXPECT_EQ(kills(), 2);
    // Two hits for two kills: each runner fell to a single laser, and no hit was counted twice.
    EXPECT_EQ(rec().thisRunEnemyHits, 2) << "hits by the friend's shots are hits";
    EXPECT_EQ(friendsKills(), 2);
}

}  // namespace
}  // namespace velkor::test
