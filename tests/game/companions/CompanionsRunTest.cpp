// A seeded scripted run on the generated course that frees and uses each friend, and pictures
// of a power's intro and of the dog shield.
#include <map>

#include "engine/platform/Settings.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "game/run/ScoreManager.h"
#include "tests/game/companions/CompanionsFixture.h"

namespace velkor::test {
namespace {

class CompanionsRunTest : public CompanionsTest {
  protected:
    // The real scene with its generated course.
    void LoadGenerated(uint32_t seed) {
        restartRuntime();
        engine::Random::InitState(seed);
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneEndless1);
        // The image effects would slow the sanitised build down and blend the colours read.
        engine::RenderSystem::Get().SetPostProcessingEnabled(false);
        tick();
    }

    struct End {
        float x, score;
        int money, saved[3], used[3], powerups, kills, friendsKills;
        bool operator==(const End&) const = default;
    };
    // 40 s of play among the enemies, jumping on a fixed beat and kept shielded so the run lasts;
    // at 4, 14 and 24 s a cage of kind 0, 1, 2 is laid where the hero runs, and each freed
    // friend is used two seconds later.
    End ScriptedRun(uint32_t seed) {
        // A fresh installation each time: enemies met in the first run would get no card in
        // the second, and the cards stop the game.
        engine::Settings::DeleteAll();
        engine::Settings::Save();
        LoadGenerated(seed);
        gm().StartGame();
        const int frames = 40 * 60;
        int nextKind = 0, useAt = -1;
        for (int f = 0; f < frames; ++f) {
            int beat = f % 90;
            if (beat == 0) hero().MoveUp();
            if (nextKind < 3 && f == (4 + 10 * nextKind) * 60) {
                Cage(nextKind, heroPos() + engine::Vector3{0.3f, 0.1f, 0});
                ++nextKind;
            }
            if (rec().friendActive && useAt < 0) useAt = f + 120;
            if (f == useAt) {
                hero().ActivateFriend();
                useAt = -1;
            }
            if (!hero().shieldActive) hero().StartShield();
            tick();
        }
        auto& score = *engine::FindObjectOfType<ScoreManager>();
        End e{heroPos().x, score.scoreCount, score.moneyCount,
              {rec().thisRunFriendShockwaveSaved, rec().thisRunFriendShooterSaved,
               rec().thisRunFriendRunnerSaved},
              {rec().thisRunFriendShockwavePowerUsed, rec().thisRunFriendShooterPowerUsed,
               rec().thisRunFriendRunnerPowerUsed},
              rec().thisRunPowerupsCollected,
              rec().thisRunEnemiesKilled,
              rec().thisRunEnemiesKilledWithFriendsPowers};
        return e;
    }

    static std::map<engine::Pixel, int> Colours(int x0, int x1, int y0 = 0, int y1 = 360) {
        const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
        std::map<engine::Pixel, int> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ++out[fb.Get(x, y) | 0xff000000u];
        return out;
    }
    // Cyan-ish pixels left of the hero (the violet sky and the pink scene are not).
    static int Cyanish() {
        int n = 0;
        for (auto [pixel, count] : Colours(0, 250, 100, 330)) {
            engine::Color c = engine::ColorFromPixel(pixel);
            if (c.g > 0.3f && c.b > c.r + 0.1f) n += count;
        }
        return n;
    }
};

TEST_F(CompanionsRunTest, ASeededRunFreesAndUsesEachFriendTheSameWayTwice) {
    End first = ScriptedRun(7);
    End second = ScriptedRun(7);
    EXPECT_EQ(first, second);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(first.saved[k], 1);
        EXPECT_GE(first.used[k], 1);
    }
    // The three friends' cards and the enemies' stop the game for some 15 of the 40 s.
    EXPECT_GT(first.x, 150) << "it ran on after each power";
    EXPECT_FALSE(rec().playerDead);
}

TEST_F(CompanionsRunTest, PictureOfAPowersIntro) {
    LoadGenerated(3);
    gm().StartGame();
    runFor(3);
    Join(FriendPower::kShockwave);
    runFor(1.5);
    const int before = Cyanish();
    hero().ActivateFriend();
    // Risen, the burst and its rays around the friend.
    runFor(1.0);
    ASSERT_TRUE(misc().spawningFriend);
    TakePicture("power.png", "VELKOR_POWER_PICTURE");
    // The burst's cyan around the friend, left of the hero: little before, thousands now.
    EXPECT_GT(Cyanish(), before + 5000);
}

TEST_F(CompanionsRunTest, PictureOfTheDogShield) {
    LoadGenerated(3);
    gm().StartGame();
    runFor(2);
    PickUp(kDogShield);
    runFor(0.7);
    ASSERT_TRUE(dog().shieldActive());
    ASSERT_EQ(dog().currentScale(), DogController::kDogShieldScale);
    TakePicture("dogshield.png", "VELKOR_DOGSHIELD_PICTURE");
    auto colours = Colours(0, 320);
    EXPECT_GT(colours[engine::PixelFromHex(0xffd23f)], 30) << "the glow's gold ring";
    EXPECT_GT(colours[engine::PixelFromHex(0x8a5a3c)], 100) << "the dog, grown";
}

}  // namespace
}  // namespace velkor::test
