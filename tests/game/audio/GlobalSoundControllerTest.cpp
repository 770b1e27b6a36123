// The sound service on the real run scene: the listener volumes, the loops through a pause and a
// resume, the car's pass, muted music, and sources that are missing or gone.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "game/audio/GlobalSoundController.h"
#include "tests/game/audio/SoundFixture.h"

namespace velkor::test {
namespace {

using G = GlobalSoundController;
using engine::AudioListener;

struct Loop {
    bool G::*flag;
    G::Source G::*source;
};
// The twelve paused loops (the dog's flag stands for both of its sources).
const Loop kPaused[] = {
    {&G::dogAlertShouldPlay, &G::dogAlert},
    {&G::slidingWiresShouldPlay, &G::slidingWires},
    {&G::stepShouldPlay, &G::stepSound},
    {&G::hoverboardShouldPlay, &G::hoverboardSound},
    {&G::prismFlyingShouldPlay, &G::prismFlyingSound},
    {&G::prismChargingShouldPlay, &G::prismChargingSound},
    {&G::dogRunningShouldPlay, &G::largeDogRunning},
    {&G::dogRunningShouldPlay, &G::smallDogRunning},
    {&G::lavaLoopShouldPlay, &G::lavaLoopSound},
    {&G::rainLoopShouldPlay, &G::rainLoopSound},
    {&G::windLoopShouldPlay, &G::windLoopSound},
    {&G::kittCarShouldPlay, &G::kittCarSound},
};

class GlobalSoundTest : public SoundTest {};

TEST_F(GlobalSoundTest, TheListenerVolumeFollowsMuteAndBonus) {
    LoadRun();
    struct Case {
        int muted;
        bool bonus;
        float full, threeQuarters, half, bonusLevel;
    };
    const Case cases[] = {
        {0, false, 1.0f, 0.7f, 0.4f, 0.8f},
        {0, true, 0.8f, 0.7f, 0.4f, 0.8f},
        {1, false, 0.0f, 0.0f, 0.0f, 0.0f},
        {1, true, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "muted " << c.muted << " bonus " << c.bonus);
        sound().muteEverythingActive = c.muted;
        rec().bonusLevelActive = c.bonus;
        sound().AudioFullVolume();
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.full);
        sound().AudioThreeQuartersVolume();
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.threeQuarters);
        sound().AudioHalfVolume();
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.half);
        sound().BonusLevelVolume();
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.bonusLevel);
        sound().MuteEverything();
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
        sound().UnmuteEverything();
        EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    }
}

TEST_F(GlobalSoundTest, TheSceneBindsEveryNamedSource) {
    LoadRun();
    EXPECT_FALSE(log().Contains("the scene has no source"));
    EXPECT_EQ(sound().theSoundController.get(), &sc());
    ASSERT_TRUE(sound().kittCarSound);
    EXPECT_GT(sound().kittCarSoundLength(), 1.0f);
    EXPECT_FLOAT_EQ(sound().kittCarSoundLength(), sound().kittCarSound->clip()->length());
}

TEST_F(GlobalSoundTest, PauseStopsTheTwelveLoopsAndLeavesTheSwoosh) {
    LoadRun();
    StartRun();
    for (const Loop& l : kPaused) (sound().*l.source)->Play();
    sound().bikeyMike->Play();
    sound().lavaLoopShouldPlay = sound().bikeyMikeShouldPlay = true;

    gm().PauseGame();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    for (const Loop& l : kPaused) {
        SCOPED_TRACE((sound().*l.source)->gameObject().name());
        EXPECT_FALSE((sound().*l.source)->isPlaying());
    }
    EXPECT_TRUE(sound().bikeyMike->isPlaying()) << "the low runner's swoosh plays on";
    EXPECT_TRUE(sound().lavaLoopShouldPlay) << "a pause keeps the flags";
}

TEST_F(GlobalSoundTest, ResumeReplaysTheFlaggedLoopsAndTheDogByKind) {
    LoadRun(false);
    auto* skins = engine::GameObject::Create("Skins")->AddComponent<DogSkins>();
    skins->ready = true;
    SkinService::current = skins;
    tick(30);
    StartRun();
    struct Case {
        int dogType;
        bool large, small;
    };
    for (Case c : {Case{0, true, false}, Case{1, true, false}, Case{2, false, true},
                   Case{3, false, false}, Case{5, false, false}}) {
        SCOPED_TRACE(c.dogType);
        skins->dogType = c.dogType;
        gm().PauseGame();
        // Only some loops are wanted; the rest must stay quiet on resume.
        for (const Loop& l : kPaused) sound().*l.flag = false;
        sound().dogRunningShouldPlay = sound().rainLoopShouldPlay = true;
        sound().prismChargingShouldPlay = true;
        // The hero's own loop logic would set the step flag again once time runs.
        gm().ResumeGame();
        EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
        EXPECT_TRUE(sound().rainLoopSound->isPlaying());
        EXPECT_TRUE(sound().prismChargingSound->isPlaying());
        EXPECT_FALSE(sound().lavaLoopSound->isPlaying());
        EXPECT_FALSE(sound().windLoopSound->isPlaying());
        EXPECT_FALSE(sound().kittCarSound->isPlaying());
        EXPECT_EQ(sound().largeDogRunning->isPlaying(), c.large);
        EXPECT_EQ(sound().smallDogRunning->isPlaying(), c.small);
    }
    SkinService::current.reset();
}

TEST_F(GlobalSoundTest, TheCarComesBackSixtyPercentIntoItsPass) {
    LoadRun();
    StartRun();
    sound().KittCarPlay();
    sound().kittCarShouldPlay = true;
    runFor(0.3);
    gm().PauseGame();
    EXPECT_FALSE(sound().kittCarSound->isPlaying());
    gm().ResumeGame();
    ASSERT_TRUE(sound().kittCarSound->isPlaying());
    EXPECT_NEAR(sound().kittCarSound->time(), 0.6f * sound().kittCarSoundLength(), 0.02f);
}

TEST_F(GlobalSoundTest, TheCarFlagClearsAfterItsClipOnGameTime) {
    LoadRun();
    StartRun();
    const float length = sound().kittCarSoundLength();
    sound().KittCarPlay();
    sound().kittCarShouldPlay = true;
    runFor(length - 0.2);
    EXPECT_TRUE(sound().kittCarShouldPlay);
    gm().PauseGame();
    runFor(1.0);
    EXPECT_TRUE(sound().kittCarShouldPlay) << "a paused game holds the car's timer";
    gm().ResumeGame();
    runFor(0.3);
    EXPECT_FALSE(sound().kittCarShouldPlay);
}

TEST_F(GlobalSoundTest, TheWindFlagSurvivesTheNextRunsStart) {
    LoadRun();
    sound().windLoopShouldPlay = sound().rainLoopShouldPlay = sound().kittCarShouldPlay = true;
    sound().ResetGame();
    EXPECT_TRUE(sound().windLoopShouldPlay);
    EXPECT_FALSE(sound().rainLoopShouldPlay);
    EXPECT_FALSE(sound().kittCarShouldPlay);
}

TEST_F(GlobalSoundTest, MutedMusicStartsNoTrackYetSoundsAreReady) {
    engine::Settings::SetInt("MuteMusic", 1);
    LoadRun();
    EXPECT_EQ(sound().muteMusicActive, 1);
    EXPECT_EQ(sc().chosenRunningMusic(), nullptr);
    EXPECT_TRUE(sound().soundsReady);
    for (const auto& track : sc().runningMusic) EXPECT_FALSE(track->isPlaying());
    // No bonus swap, no pitch change, no loading music either.
    sc().StartBonusMusic();
    EXPECT_FALSE(sc().bonusMusic->isPlaying());
    sound().LoadingMusicStart();
    EXPECT_FALSE(sound().loadingMusic->isPlaying());
}

TEST_F(GlobalSoundTest, TheStoredSwitchesAreReadAndMissingOnesWrittenAsOff) {
    engine::Settings::SetInt("MuteEverything", 1);
    LoadRun();
    EXPECT_EQ(sound().muteEverythingActive, 1);
    EXPECT_EQ(sound().muteMusicActive, 0);
    EXPECT_TRUE(engine::Settings::HasKey("MuteMusic"));
    EXPECT_EQ(engine::Settings::GetInt("MuteMusic", -1), 0);
}

TEST_F(GlobalSoundTest, MissingAndGoneSourcesPlayNothing) {
    LoadRun();
    StartRun();
    // The run scene goes; its sources with it.
    engine::SceneManager::SetBuildTable({{"Empty", [] {}}});
    runtime().LoadSceneNow(0);
    tick(2);
    ASSERT_TRUE(GlobalSoundController::sound);
    G& s = sound();
    EXPECT_FALSE(s.stepSound);
    for (const Loop& l : kPaused) s.*l.flag = true;
    s.PauseGame();
    s.ResumeGame();
    s.EndGame();
    s.KittCarPlay();
    s.PlayerDead();
    s.PixelCollected();
    s.KilledEnemy();
    s.DogBark();
    s.MacShoot();
    EXPECT_TRUE(log().Contains("\"StepSound\" is not bound"));
    EXPECT_EQ(log().Count("\"StepSound\" is not bound"), 1) << "logged once, not every call";

    // A scene without the sources binds nothing and gives the car no length.
    s.AwakeGame(nullptr);
    EXPECT_TRUE(log().Contains("the scene has no source \"KittCarSound\""));
    EXPECT_FLOAT_EQ(s.kittCarSoundLength(), 0.0f);
    s.KittCarPlay();
    runFor(0.1);
    EXPECT_FALSE(s.kittCarShouldPlay);
}

// On the loopback device: what the flags ask for is heard after a resume and stops at the dead
// menu.
TEST_F(GlobalSoundTest, FlaggedLoopsSoundAfterAResumeAndFallSilentAtTheDeadMenu) {
    engine::Settings::SetInt("MuteMusic", 1);
    LoadRun();
    ASSERT_TRUE(audio().loopback());
    // The flags stay as the run set them (the hero's steps, the dog's run), so nothing in the
    // scene starts them again behind the pause.
    gm().PauseGame();
    tick(2);  // the stop ramps over a few milliseconds
    EXPECT_LT(LevelOver(0.2), 1e-4) << "nothing loops while paused";
    sound().lavaLoopShouldPlay = sound().windLoopShouldPlay = true;
    gm().ResumeGame();
    EXPECT_GT(LevelOver(0.3), 0.01);
    sound().EndGame();
    tick(2);  // the stop ramps over a few milliseconds
    EXPECT_LT(LevelOver(0.2), 1e-4);
}

}  // namespace
}  // namespace velkor::test
