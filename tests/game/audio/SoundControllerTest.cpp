// The run's sound controller on the real run scene, its draws scripted: the chance lines and their
// gates, the subtitle routing, the coin ladder, the barks by dog kind, the bonus swap and the
// friends' thanks.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "game/audio/GlobalSoundController.h"
#include "game/audio/RunLines.h"
#include "game/audio/SoundCues.h"
#include "tests/game/audio/SoundFixture.h"

namespace velkor::test {
namespace {

// Each test loads the scene, queues the draws it wants in dice->next, calls the controller and
// reads which source plays and which subtitle was recorded. Draws are handed out in order to
// whichever call asks first, so the queue is filled right before the call under test.
class SoundControllerTest : public SoundTest {};

TEST_F(SoundControllerTest, AKillLinePlaysBelowItsChanceOnlyInALiveRun) {
    LoadRun();
    StartRun();
    struct Case {
        const char* name;
        float chance;
        int draw;
        bool started, dead, plays;
    };
    const Case cases[] = {
        {"chance 0 never", 0, 0, true, false, false},
        {"chance 100 always", 100, 99, true, false, true},
        {"30 plays for 29", 30, 29, true, false, true},
        {"30 not for 30", 30, 30, true, false, false},
        {"run not started", 100, 0, false, false, false},
        {"hero dead", 100, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // PlayingIndex reports the first source that plays, so a sound left over from the case
        // before would hide this one's result.
        StopAll(sc().killEnemySounds);
        heroLines->said.clear();
        sc().tuning.killEnemyVoiceTreshold = c.chance;
        rec().gameStarted = c.started;
        rec().playerDead = c.dead;
        // Assigning replaces the whole queue, so draws a gated case never asked for can't leak
        // into the next one. A line plays when the draw is below the chance: 29 passes 30, while
        // 30 does not.
        dice->next = {c.draw, 2};  // the chance, then the line
        sound().KilledEnemy();
        EXPECT_EQ(PlayingIndex(sc().killEnemySounds), c.plays ? 2 : -1);
        EXPECT_EQ(heroLines->said,
                  c.plays ? std::vector<std::string>{"kill 2"} : std::vector<std::string>{});
    }
}

TEST_F(SoundControllerTest, OnlyTheFirstShooterLineHasASubtitle) {
    LoadRun();
    StartRun();
    sc().tuning.spotShooterVoiceTreshold = 100;
    // The lines without a subtitle come first. With the chance at 100 the draw of 0 passes each
    // time, and the second draw picks the line.
    for (int line : {1, 2, 0}) {
        SCOPED_TRACE(line);
        StopAll(sc().spotShooterSounds);
        heroLines->said.clear();
        dice->next = {0, line};
        sound().SpotShooter();
        EXPECT_EQ(PlayingIndex(sc().spotShooterSounds), line);
        EXPECT_EQ(heroLines->said.size(), line == 0 ? 1u : 0u);
    }
    EXPECT_EQ(heroLines->said, std::vector<std::string>{"shooter 0"});
}

TEST_F(SoundControllerTest, ALineRestartsTheSubtitleObjectThenSpeaks) {
    LoadRun();
    StartRun();
    sc().tuning.spotEnemyVoiceTreshold = 100;
    heroLines->said.clear();  // the start line
    // Creating the recorder and the start line may already have enabled the object, so only the
    // difference from here counts.
    const int before = heroLines->enables;
    dice->next = {0, 3};
    sc().RandomSpotEnemy();
    EXPECT_EQ(heroLines->enables, before + 1) << "switched off and on once";
    EXPECT_TRUE(heroLines->gameObject().activeSelf());
    // An object hidden at once (switched off) is switched on again before the next line.
    heroLines->gameObject().SetActive(false);
    sc().ShieldStart();
    EXPECT_TRUE(heroLines->gameObject().activeSelf());
    // Two shield ends are called, but the list below holds a single "shield off": the end during
    // the bonus level adds no line.
    rec().bonusLevelActive = true;
    sc().ShieldEnd();
    rec().bonusLevelActive = false;
    sc().ShieldEnd();
    sc().SpotEvilZudiz();
    // Game mode 1 selects the hardcore start, for the voice as well as for the word handed to the
    // subtitle.
    rec().gameMode = 1;
    sc().StartGameVoice();
    EXPECT_TRUE(Playing(sc().voiceStartGameHardcore));
    EXPECT_EQ(heroLines->said, (std::vector<std::string>{"enemy 3", "shield on", "shield off",
                                                         "anti", "start hardcore"}));
}

TEST_F(SoundControllerTest, TheLineFamiliesMatchTheirTexts) {
    LoadRun(false);
    // One drawn index serves both the sound and its subtitle, so a family and its texts must have
    // the same length. A new sound needs a new text at the same place.
    EXPECT_EQ(sc().killEnemySounds.size(), std::size(lines::kKillEnemy));
    EXPECT_EQ(sc().spotShooterSounds.size(), std::size(lines::kSpotShooter));
    EXPECT_EQ(sc().spotEnemySounds.size(), std::size(lines::kSpotEnemy));
    EXPECT_EQ(sc().voiceZudizMeetFriends.size(), std::size(lines::kMeetFriend));
    EXPECT_EQ(sc().voicePowerupStarts.size(), std::size(lines::kPowerupStart));
    EXPECT_EQ(sc().runningMusic.size(), std::size(lines::kRunningTracks));
    // Every recipe renders: a silent source would mean a broken or missing recipe.
    for (const auto* family :
         {&sc().killEnemySounds, &sc().spotShooterSounds, &sc().spotEnemySounds, &sc().coinSounds,
          &sc().runningMusic, &sc().dogBarkingLargeSounds, &sc().catMeowingSounds, &sc().joySave})
        for (const auto& s : *family) EXPECT_TRUE(s && s->clip()) << s->gameObject().name();
    EXPECT_FALSE(log().Contains("bad recipe"));
}

TEST_F(SoundControllerTest, TheCoinLadderClimbsResetsAfterAGapAndWraps) {
    LoadRun();
    StartRun();
    // Returns the step the ladder stood at before the pixel, which is not always the one that
    // plays: after a gap the controller goes back to step 0 first. The clock is set by hand and no
    // frame runs in between, so the gaps are exactly those given.
    auto step = [&](float at) {
        rec().timeSinceStart = at;
        int playing = sc().currentCoinSound();
        sound().PixelCollected();
        return playing;
    };
    float t = 100;
    // Gaps of 0.1 s keep the climb going. The index always points at the next step, so after five
    // pixels it is 5 and the sound last started is number 4.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(step(t += 0.1f), i == 0 ? 0 : i);
    EXPECT_EQ(sc().currentCoinSound(), 5);
    EXPECT_TRUE(Playing(sc().coinSounds[4]));
    step(t += 0.15f);
    EXPECT_EQ(sc().currentCoinSound(), 1) << "a gap of 0.15 s starts the ladder again";
    // The reset pixel left the index at 1; 52 more pixels bring it to 53, one past the last step,
    // 52. The wrap happens only when the next pixel arrives.
    for (int i = 1; i < SoundController::kCoinLadderSteps; ++i) step(t += 0.05f);
    EXPECT_EQ(sc().currentCoinSound(), 53);
    EXPECT_TRUE(Playing(sc().coinSounds[52]));
    // No frame has run since step 0 last played, so it would still count as playing. Stopping it
    // makes the check below prove a new start.
    sc().coinSounds[0]->Stop();
    step(t += 0.05f);
    EXPECT_EQ(sc().currentCoinSound(), 1) << "the 54th pixel plays step 0";
    EXPECT_TRUE(Playing(sc().coinSounds[0]));
    // A ladder authored short plays nothing past its end.
    sc().coinSounds.resize(3);
    // From index 1, five pixels ask for steps 1 to 5. Only 1 and 2 still exist, yet the index
    // moves on through the silent ones to 6.
    for (int i = 0; i < 5; ++i) step(t += 0.05f);
    EXPECT_EQ(sc().currentCoinSound(), 6);
}

TEST_F(SoundControllerTest, BarksFollowTheDogKindOnceTheSkinsAreReady) {
    // The scene is loaded without its first frames so that the skins, not ready yet, are in place
    // before the controller looks for them.
    LoadRun(false);
    auto* skins = engine::GameObject::Create("Skins")->AddComponent<DogSkins>();
    skins->dogType = 2;
    SkinService::current = skins;
    tick(30);
    StartRun();
    EXPECT_FALSE(sc().barkingAvailable()) << "waits for the catalogue";
    skins->ready = true;
    tick();
    EXPECT_TRUE(sc().barkingAvailable());
    EXPECT_FLOAT_EQ(sc().currentDogBarkingTreshold(), sc().tuning.dogBarkingTresholdSmall);

    struct Case {
        int type;
        const SoundController::Sources* set;
    };
    const Case cases[] = {{0, &sc().dogBarkingLargeSounds},
                          {1, &sc().dogBarkingMediumSounds},
                          {2, &sc().dogBarkingSmallSounds},
                          {3, nullptr},
                          {4, nullptr},
                          {5, &sc().catMeowingSounds}};
    // With these at 100, the draw of 99 used below is the highest that still barks.
    sc().tuning.dogBarkingTresholdLarge = sc().tuning.dogBarkingTresholdSmall = 100;
    sc().tuning.catMeowingTreshold = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        sc().SetTypeOfDog(c.type);
        for (const auto* f : {&sc().dogBarkingLargeSounds, &sc().dogBarkingMediumSounds,
                              &sc().dogBarkingSmallSounds, &sc().catMeowingSounds})
            StopAll(*f);
        dogLines->shown = 0;
        // The first value is the chance draw and the second picks the bark. Kinds without a set
        // leave both unused, and the next case overwrites them.
        dice->next = {99, 1};
        sound().DogBark();
        EXPECT_EQ(sc().barkingAvailable(), c.set != nullptr);
        if (c.set) {
            EXPECT_EQ(PlayingIndex(*c.set), 1);
        }
        EXPECT_EQ(dogLines->shown, c.set ? 1 : 0);
    }
    // The dog shield keeps the bark but not its subtitle.
    sc().SetTypeOfDog(0);
    rec().dogShieldActive = true;
    dogLines->shown = 0;
    dice->next = {0, 0};
    sound().DogBark();
    EXPECT_EQ(PlayingIndex(sc().dogBarkingLargeSounds), 0);
    EXPECT_EQ(dogLines->shown, 0);
    // A pickup bark picks a size whatever the dog, without a subtitle.
    sc().SetTypeOfDog(3);
    sc().tuning.randomBarkingProb = 10;
    // 9 is just under the chance of 10; the two ones then pick the medium set and its second bark.
    dice->next = {9, 1, 1};
    sc().RandomDogBark();
    EXPECT_EQ(PlayingIndex(sc().dogBarkingMediumSounds), 1);
    // The current skins are held in a static, which would outlast this test and reach the next
    // one.
    SkinService::current.reset();
}

TEST_F(SoundControllerTest, TheBonusMusicResumesTheTrackWhereItStopped) {
    // Queued before loading because the track is drawn in the first frames, which LoadRun runs
    // itself.
    dice->next = {1};  // the second track
    LoadRun();
    int named = -1;
    sc().onSongName.Connect(heroLines->gameObject(), [&](int i) { named = i; });
    sc().StopRunningMusic();
    // A different track from the first, so the name signal and the chosen source must both come
    // from this new pick.
    dice->next = {2};
    sc().RandomRunningMusic();
    EXPECT_EQ(named, 2);
    engine::AudioSource* track = sc().chosenRunningMusic();
    ASSERT_EQ(track, sc().runningMusic[2].get());
    runFor(1.0);
    const float at = track->time();
    EXPECT_GT(at, 0.8f);
    sc().StartBonusMusic();
    EXPECT_FALSE(track->isPlaying());
    EXPECT_TRUE(Playing(sc().bonusMusic));
    EXPECT_NEAR(sc().runningMusicTimeStore(), at, 0.05f);
    runFor(0.5);
    // The half second of bonus music must not count: the track goes on from about 1.0 s, where it
    // was stored, and not from 1.5 s.
    sc().EndBonusMusic();
    EXPECT_FALSE(Playing(sc().bonusMusic));
    EXPECT_TRUE(track->isPlaying());
    EXPECT_NEAR(track->time(), sc().runningMusicTimeStore(), 0.05f);
    // Death halves the pitch; the dead menu restores it.
    sound().PlayerDead();
    EXPECT_FLOAT_EQ(track->pitch(), 0.5f);
    sound().DeadMenuStart();
    EXPECT_FLOAT_EQ(track->pitch(), 1.0f);
}

TEST_F(SoundControllerTest, TheFriendsThanksWaitHalfASecondOfRealTime) {
    LoadRun();
    StartRun();
    engine::Time::SetTimeScale(0);  // the meet card stops the game
    dice->next = {1};
    EXPECT_TRUE(PlaySoundCue("FriendSavedVoice", 1));
    // Game time stands still here, so only a wait on real time can end. At 0.4 s the thanks is
    // still due; at 0.6 s it has started.
    runFor(0.4);
    EXPECT_EQ(PlayingIndex(sc().darrylSave), -1);
    runFor(0.2);
    EXPECT_EQ(PlayingIndex(sc().darrylSave), 1);
    // Another kind thanks nobody.
    StopAll(sc().darrylSave);
    sc().FriendSavedVoice(7);
    // Longer than the half second wait, so a thanks wrongly started for kind 7 would have shown by
    // now.
    runFor(0.7);
    for (const auto* f : {&sc().joySave, &sc().darrylSave, &sc().benSave})
        EXPECT_EQ(PlayingIndex(*f), -1);
}

TEST_F(SoundControllerTest, ScreenCuesPlayTheirSoundsAndUnknownOnesAreLogged) {
    LoadRun();
    EXPECT_TRUE(PlaySoundCue("CountScore"));
    EXPECT_TRUE(Playing(sc().scoreCount1));
    EXPECT_TRUE(PlaySoundCue("StopCountScore"));
    EXPECT_FALSE(Playing(sc().scoreCount1));
    EXPECT_TRUE(PlaySoundCue("MenuPopUp"));
    EXPECT_TRUE(Playing(sound().menuPopUpSound));
    EXPECT_TRUE(PlaySoundCue("AudioHalfVolume"));
    // The level is 0.4, whatever the cue's name suggests.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);
    EXPECT_FALSE(PlaySoundCue("NoSuchSound"));
    EXPECT_TRUE(log().Contains("no sound is named \"NoSuchSound\""));
    // Every name in the table reaches something on the run scene.
    for (std::string_view name : SoundCueNames()) EXPECT_TRUE(PlaySoundCue(name, 0)) << name;
}

}  // namespace
}  // namespace velkor::test
