// The hub's sounds on the real hub scene: the bark set chosen once by the dog skin's kind, and
// the bark sequence: one bark, the praise 0.6 s later, no second bark until 1.1 s have passed.
#include <memory>

#include "tests/game/hub/HubFixture.h"

namespace velkor::test {
namespace {

class AptSoundControllerTest : public HubTest {
  protected:
    // Which source of `set` plays, or -1.
    static int PlayingIn(const AptSoundController::Sources& set) {
        for (size_t i = 0; i < set.size(); ++i)
            if (Playing(set[i])) return static_cast<int>(i);
        return -1;
    }
    static void StopAll(const AptSoundController::Sources& set) {
        for (const auto& s : set)
            if (s) s->Stop();
    }
};

TEST_F(AptSoundControllerTest, TheDogKindChoosesTheBarkSet) {
    struct Case {
        int dogType;
        AptSoundController::Sources AptSoundController::*set;  // null: stays empty
    };
    const Case cases[] = {
        {0, &AptSoundController::dogBarkingLargeSounds},
        {1, &AptSoundController::dogBarkingMediumSounds},
        {2, &AptSoundController::dogBarkingSmallSounds},
        {5, &AptSoundController::catMeowingSounds},
        {4, nullptr},
        {3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dogType);
        restartRuntime();
        InstallSceneTable();
        MakeServices(c.dogType);
        LoadHub();
        tick();
        if (c.set) {
            ASSERT_FALSE((sound().*c.set).empty());
            EXPECT_EQ(sound().currentDogBarkingSounds(), sound().*c.set);
        } else {
            EXPECT_TRUE(sound().currentDogBarkingSounds().empty());
        }
    }
}

TEST_F(AptSoundControllerTest, TheSetWaitsForTheCatalogueAndIsNotChosenAgain) {
    MakeServices(1);
    dogSkins->ready = false;
    LoadHub();
    tick(5);
    EXPECT_TRUE(sound().currentDogBarkingSounds().empty());
    sound().Bark();  // nothing chosen yet: no bark, no praise
    runFor(0.8);
    EXPECT_EQ(PlayingIn(sound().dogBarkingMediumSounds), -1);
    EXPECT_FALSE(Playing(sound().voiceGoodBoy));
    EXPECT_TRUE(sound().barkingAvailable());

    dogSkins->ready = true;
    tick();
    EXPECT_EQ(sound().currentDogBarkingSounds(), sound().dogBarkingMediumSounds);
    dogSkins->dogType = 5;  // the cat is worn now: it meows from the next visit on
    runFor(0.5);
    EXPECT_EQ(sound().currentDogBarkingSounds(), sound().dogBarkingMediumSounds);
}

TEST_F(AptSoundControllerTest, BarkThenPraiseAndNoBarkInBetween) {
    MakeServices(0);
    LoadHub();
    tick();
    auto dice = std::make_shared<ScriptedDice>();
    dice->next = {2, 0};
    sound().SetDice(dice);
    const auto& set = sound().dogBarkingLargeSounds;

    struct Step {
        double at;       // seconds after the first tap
        bool tap;        // the dog is tapped at this moment
        int bark;        // the bark source playing just after, -1 none
        int praise;      // the praise is playing: 1 yes, 0 no, -1 either (its tail)
        bool available;  // a tap now would bark
    };
    const Step steps[] = {
        {0.0, true, 2, 0, false},
        {0.3, true, -1, 0, false},  // a second tap in the sequence is ignored
        {0.55, false, -1, 0, false},
        {0.65, false, -1, 1, false},
        {1.0, true, -1, 1, false},
        {1.15, false, -1, -1, true},
        {1.2, true, 0, -1, false},  // a new sequence
    };
    double now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        runFor(s.at - now);
        now = s.at;
        StopAll(set);  // each bark is heard once: only a new one plays after this
        if (s.tap) sound().Bark();
        EXPECT_EQ(PlayingIn(set), s.bark);
        if (s.praise >= 0) {
            EXPECT_EQ(Playing(sound().voiceGoodBoy), s.praise == 1);
        }
        EXPECT_EQ(sound().barkingAvailable(), s.available);
    }
}

TEST_F(AptSoundControllerTest, PraiseIsNotRestartedWhilePlaying) {
    MakeServices();
    LoadHub();
    sound().GoodBoy();
    runFor(0.1);
    const float t = sound().voiceGoodBoy->time();
    ASSERT_GT(t, 0);
    sound().GoodBoy();
    EXPECT_GE(sound().voiceGoodBoy->time(), t);
}

TEST_F(AptSoundControllerTest, MuteAndUnmuteTheHubMusic) {
    MakeServices();
    LoadHub();
    ASSERT_TRUE(Playing(sound().menuMusic));
    sound().ApartmentMute();
    EXPECT_FALSE(Playing(sound().menuMusic));
    sound().ApartmentUnmute();
    EXPECT_TRUE(Playing(sound().menuMusic));
}

}  // namespace
}  // namespace velkor::test
