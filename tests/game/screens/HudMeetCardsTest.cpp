// The meet cards on the real run scene: the meet-enemy card's slides on real time while the game
// stands still, the queue of cards asked for while one shows, the time scale each leaves behind,
// the meet-friend card with its controller, and a picture of a meet-enemy card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/screens/HudFixture.h"

namespace velkor::test {
namespace {

using G = GUIManager;
using Cues = std::vector<std::string>;

class HudMeetCardsTest : public HudTest {
  protected:
    float X(Field f) {
        return engine::RectTransform::Of(*(gui().*f).get()).anchoredPosition().x;
    }
    std::vector<bool> Portraits() {
        std::vector<bool> out;
        for (Field f : {&G::meetZededSprite, &G::meetHammerSprite, &G::meetHackSprite,
                        &G::meetMikeSprite, &G::meetCyberghostSprite, &G::meetPrismSprite,
                        &G::meetEvilZudizSprite})
            out.push_back(On(f));
        return out;
    }
    static std::vector<bool> Only(int k) {
        std::vector<bool> out(7, false);
        out[static_cast<size_t>(k)] = true;
        return out;
    }
    bool CardUp() { return On(&G::meetBgSprite) && On(&G::meetBgText); }
};

TEST_F(HudMeetCardsTest, TheEnemyCardSlidesInHoldsAndLeavesOnRealTimeWhileTheGameStandsStill) {
    Begin();
    rec().zededMet = 0;
    // The runner's first sighting, as level generation spawns it.
    spawner().SpawnEnemy(heroPos() + engine::Vector3{18, 0.1f, 0});
    EXPECT_EQ(rec().zededMet, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(CardUp());
    EXPECT_TRUE(On(&G::touchBlockerEnemies));
    EXPECT_EQ(Portraits(), Only(0));
    EXPECT_EQ(TextOf(gui().meetEnemyText), TextOf(gui().meetZededString));
    EXPECT_FALSE(TextOf(gui().meetEnemyText).empty());
    EXPECT_EQ(cues, (Cues{"AudioHalfVolume", "EnemyIntroSound"}));
    EXPECT_EQ(X(&G::meetBgSprite), -672);
    EXPECT_EQ(X(&G::meetBgText), 672);

    const float clock = rec().timeSinceStart;
    const float heroX = heroPos().x;
    struct Step {
        double at;  // real seconds after the opening
        float sprite, caption;
        size_t cues;
    };
    // Half way in, in, held, half way out (a frame moves a strip 37 units). The slide out
    // starts two frames after the hold: the routine's wait ends after that frame's Update.
    const Step steps[] = {{0.15, -336, 336, 2}, {0.4, 0, 0, 2}, {2.45, 0, 0, 2},
                          {2.5 + 2 * kFrame + 0.15, 336, -336, 3}};
    double real = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        while (real + kFrame / 2 < s.at) {
            tick();
            real += kFrame;
        }
        EXPECT_NEAR(X(&G::meetBgSprite), s.sprite, 40);
        EXPECT_NEAR(X(&G::meetBgText), s.caption, 40);
        EXPECT_EQ(cues.size(), s.cues);
        EXPECT_TRUE(CardUp());
        EXPECT_EQ(engine::Time::timeScale(), 0);
    }
    EXPECT_EQ(rec().timeSinceStart, clock) << "the game stood still";
    EXPECT_EQ(heroPos().x, heroX);
    Real(0.2);
    EXPECT_FALSE(CardUp());
    EXPECT_FALSE(On(&G::touchBlockerEnemies));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(cues, (Cues{"AudioHalfVolume", "EnemyIntroSound", "EnemyIntroSound",
                          "AudioFullVolume"}));
    EXPECT_TRUE(hero().shieldActive) << "a second's grace after the card";
}

TEST_F(HudMeetCardsTest, CardsAskedForWhileOneShowsQueueAndTheGameWaitsForTheLast) {
    Begin();
    // Two kinds first seen on one platform.
    spawner().onMeetEnemy.Emit(2);
    spawner().onMeetEnemy.Emit(4);
    EXPECT_EQ(Portraits(), Only(2));
    EXPECT_EQ(gui().queuedMeetEnemyCards(), 1u);
    Real(2.9);
    // The first has gone; the second opens at once with time still stopped.
    EXPECT_TRUE(CardUp());
    EXPECT_EQ(Portraits(), Only(4));
    EXPECT_EQ(TextOf(gui().meetEnemyText), TextOf(gui().meetCyberghostString));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_LT(X(&G::meetBgSprite), -500) << "it slides in from the start";
    Real(2.9);
    EXPECT_FALSE(CardUp());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(gui().queuedMeetEnemyCards(), 0u);
    EXPECT_EQ(cues, (Cues{"AudioHalfVolume", "EnemyIntroSound", "EnemyIntroSound",
                          "AudioHalfVolume", "EnemyIntroSound", "EnemyIntroSound",
                          "AudioFullVolume"}));

    // A kind past the seven shows nothing and leaves the game running.
    spawner().onMeetEnemy.Emit(7);
    EXPECT_FALSE(CardUp());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(HudMeetCardsTest, AClosingCardRestartsTimeUnlessTheGameIsPaused) {
    struct Case {
        const char* name;
        void (*enter)(HudMeetCardsTest&);
        float scaleAfter;
    };
    const Case cases[] = {
        {"playing", [](HudMeetCardsTest&) {}, 1},
        {"paused", [](HudMeetCardsTest& t) { t.gm().PauseGame(); }, 0},
        // The death sequence's slow motion does not come back: the card sets 1.
        {"dying", [](HudMeetCardsTest& t) { t.hero().PlayerDead(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        Begin();
        c.enter(*this);
        spawner().onMeetEnemy.Emit(5);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        Real(2.9);
        EXPECT_FALSE(CardUp());
        EXPECT_EQ(engine::Time::timeScale(), c.scaleAfter);
    }
}

TEST_F(HudMeetCardsTest, TheFriendCardStopsTheGameUntilItsControllerIsDone) {
    for (int scheme : {0, 1}) {
        SCOPED_TRACE(scheme);
        restartRuntime();
        Begin(0, scheme);
        const auto& screens = gui().meetFriendScreens;
        ASSERT_EQ(screens.size(), 3u);
        misc().onMeetFriend.Emit(1);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_FALSE(screens[0]->activeSelf());
        EXPECT_TRUE(screens[1]->activeSelf());
        EXPECT_TRUE(On(&G::touchBlockerEnemies));
        EXPECT_EQ(cues, (Cues{"FriendSavedVoice", "AudioThreeQuartersVolume"}));
        // The card's own slides take 0.5 + 1.5 + 0.35 s of real time.
        Real(2.2);
        EXPECT_TRUE(screens[1]->activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 0);
        Real(0.3);
        EXPECT_FALSE(screens[1]->activeSelf());
        EXPECT_FALSE(On(&G::touchBlockerEnemies));
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(cues, (Cues{"FriendSavedVoice", "AudioThreeQuartersVolume", "AudioFullVolume",
                              "MeetFriend"}));
        EXPECT_EQ(On(&G::friendsButtonControls), scheme == 1);
        EXPECT_TRUE(hero().shieldActive);
    }
    // A kind without a card would stop the game for good: it is refused.
    misc().onMeetFriend.Emit(3);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(On(&G::touchBlockerEnemies));
}

TEST_F(HudMeetCardsTest, PictureOfAMeetEnemyCard) {
    Begin();
    spawner().onMeetEnemy.Emit(1);
    Real(0.5);
    ASSERT_EQ(X(&G::meetBgSprite), 0);
    std::string path = dataDir() + "/meet_card.png";
    // VELKOR_MEET_CARD_PICTURE names where to keep the picture.
    if (const char* keep = std::getenv("VELKOR_MEET_CARD_PICTURE")) path = keep;
    engine::ScreenCapture::CaptureScreenshot(path);
    tick();
    ASSERT_TRUE(std::filesystem::exists(path));
    const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
    std::map<engine::Pixel, int> strip, caption;
    // The portrait row's band (well above the caption) and the caption row.
    for (int x = 0; x < fb.width(); ++x) {
        for (int y = 110; y < 130; ++y) ++strip[fb.Get(x, y) | 0xff000000u];
        for (int y = 222; y < 230; ++y) ++caption[fb.Get(x, y) | 0xff000000u];
    }
    // The strip's violet runs across the screen, the portrait's sunset gold sits in its middle,
    // and the caption strip is ink behind cream letters.
    EXPECT_GT(strip[engine::PixelFromHex(0x5b2a86)], 3000);
    int gold = 0;
    for (int y = 80; y < 200; ++y)
        for (int x = 260; x < 380; ++x) gold += (fb.Get(x, y) | 0xff000000u) == engine::PixelFromHex(0xffd23f);
    EXPECT_GT(gold, 100);
    EXPECT_GT(caption[engine::PixelFromHex(0x1a1640)], 2000);
    EXPECT_GT(caption[engine::PixelFromHex(0xfff4d6)], 50);
}

}  // namespace
}  // namespace velkor::test
