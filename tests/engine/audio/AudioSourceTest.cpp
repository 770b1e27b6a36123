/*
 * Generated sine tones are played through the audio system on its loopback device, and the tests
 * judge sources by the level that comes out as well as by their reported state. LevelOver measures
 * the mix over a stretch of time, and playback moves on by that stretch, so it also counts towards
 * a source's position. Gain and filter changes are given a few ticks before a level is compared.
 * Volumes are checked as ratios to a level measured earlier in the same test, which keeps the
 * tone's own loudness out of the result.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioListener.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace velkor::test {
namespace {

using engine::AudioListener;

TEST_F(AudioTest, RunsOnTheLoopbackDeviceWhenHeadless) {
    ASSERT_TRUE(audio().available());
    EXPECT_TRUE(audio().loopback());
}

TEST_F(AudioTest, PlayingSourceIsHeardStoppedAndMutedOnesAreNot) {
    auto* src = MakeSource(SineClip(440, 1.0f));
    EXPECT_LT(LevelOver(0.1), 1e-6) << "nothing plays before Play";
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_GT(LevelOver(0.2), 0.1);

    src->SetMute(true);
    tick(1);  // the gain change ramps over a few milliseconds
    EXPECT_LT(LevelOver(0.2), 1e-4);
    EXPECT_TRUE(src->isPlaying()) << "a muted source keeps playing";
    // No tick is needed to settle here: the check only asks for a minimum level, which a short
    // ramp at the start doesn't spoil.
    src->SetMute(false);
    EXPECT_GT(LevelOver(0.2), 0.1);

    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    // Stop rewinds to the start, whereas Pause keeps the position.
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
    EXPECT_LT(LevelOver(0.2), 1e-4);
}

TEST_F(AudioTest, ListenerVolumeScalesTheMix) {
    auto* src = MakeSource(SineClip(440, 1.0f));
    src->Play();
    tick(2);
    double full = LevelOver(0.3);
    AudioListener::SetVolume(0.7f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.7f);
    tick(2);  // the gain change ramps over a few milliseconds
    double scaled = LevelOver(0.3);
    EXPECT_NEAR(scaled / full, 0.7, 0.02);
    AudioListener::SetVolume(0.0f);
    tick(2);
    EXPECT_LT(LevelOver(0.2), 1e-4);
}

TEST_F(AudioTest, SourceVolumeScalesItsOwnLevel) {
    auto* src = MakeSource(SineClip(440, 1.0f));
    src->Play();
    tick(2);
    double full = LevelOver(0.3);
    src->SetVolume(0.25f);
    tick(2);
    EXPECT_NEAR(LevelOver(0.3) / full, 0.25, 0.02);
}

TEST_F(AudioTest, PitchSetsHowFastTheClipAdvances) {
    // The clip is 4 s long and the fastest pitch covers 1.5 s of it in the second played, so no
    // case reaches the end, where the time would go back to 0.
    for (float pitch : {0.5f, 1.0f, 1.5f}) {
        SCOPED_TRACE(pitch);
        auto* src = MakeSource(SineClip(220, 4.0f), false);
        src->SetPitch(pitch);
        src->Play();
        runFor(1.0);
        EXPECT_NEAR(src->time(), pitch * 1.0f, 0.03f);
        engine::Destroy(&src->gameObject());
        tick();
    }
}

TEST_F(AudioTest, HighPassRemovesALowToneAndKeepsAHighOne) {
    struct Case {
        float hz;
        double minRatio, maxRatio;
    };
    // With the cut-off at 5000 Hz, the 60 Hz tone may keep at most 15 % of its level, while the
    // 5000 Hz tone must keep at least 80 %. The upper limit of 1.05 leaves room for measuring
    // error.
    for (Case c : {Case{60, 0.0, 0.15}, Case{5000, 0.8, 1.05}}) {
        SCOPED_TRACE(c.hz);
        auto* src = MakeSource(SineClip(c.hz, 1.0f));
        auto* hp = src->gameObject().AddComponent<engine::AudioHighPassFilter>();
        // The filter is off for the first measurement, so both levels come from the same source
        // and differ only by the filter.
        hp->SetEnabled(false);
        src->Play();
        tick(3);
        double open = LevelOver(0.3);
        hp->SetEnabled(true);
        hp->SetCutoffFrequency(5000);
        tick(3);
        double filtered = LevelOver(0.3);
        // Also guards the divisions below: a silent source would make the ratios meaningless.
        ASSERT_GT(open, 0.1);
        EXPECT_GE(filtered / open, c.minRatio);
        EXPECT_LE(filtered / open, c.maxRatio);
        // The looping tone has to go before the next case, or it would be mixed into that case's
        // levels.
        engine::Destroy(&src->gameObject());
        tick();
    }
}

TEST_F(AudioTest, LowerCutOffLetsMoreOfALowToneThrough) {
    auto* src = MakeSource(SineClip(100, 1.0f));
    auto* hp = src->gameObject().AddComponent<engine::AudioHighPassFilter>();
    src->Play();
    tick(3);
    // Measured at the filter's initial cut-off, as none has been set yet.
    double steep = LevelOver(0.3);
    hp->SetCutoffFrequency(200);
    tick(3);
    EXPECT_GT(LevelOver(0.3), steep * 3);
}

TEST_F(AudioTest, PausedSourceResumesWhereItStopped) {
    auto* src = MakeSource(SineClip(440, 3.0f), false);
    src->Play();
    runFor(0.5);
    src->Pause();
    float at = src->time();
    EXPECT_NEAR(at, 0.5f, 0.03f);
    EXPECT_FALSE(src->isPlaying());
    // Half a second passes during this measurement, yet the position must not move. After UnPause
    // the next 0.25 s is added to the old position, giving about 0.75 s.
    EXPECT_LT(LevelOver(0.5), 1e-4);
    EXPECT_FLOAT_EQ(src->time(), at);

    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_GT(LevelOver(0.25), 0.1);
    EXPECT_NEAR(src->time(), at + 0.25f, 0.03f);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySourceUntilUnpaused) {
    auto* src = MakeSource(SineClip(440, 3.0f), false);
    src->Play();
    runFor(0.5);
    AudioListener::SetPause(true);
    float at = src->time();
    EXPECT_TRUE(src->isPlaying()) << "held by the listener, not paused by the game";
    EXPECT_LT(LevelOver(0.3), 1e-4);
    // UnPause lifts only the source's own pause. The listener's hold is separate and ends with
    // SetPause(false).
    src->UnPause();  // the listener's pause wins
    EXPECT_LT(LevelOver(0.1), 1e-4);
    AudioListener::SetPause(false);
    EXPECT_GT(LevelOver(0.2), 0.1);
    // The 0.3 s and 0.1 s measured while held do not count; only the 0.2 s after the release moves
    // the clip.
    EXPECT_NEAR(src->time(), at + 0.2f, 0.03f);
}

TEST_F(AudioTest, SourceStartedDuringListenerPauseWaitsForIt) {
    auto* src = MakeSource(SineClip(440, 3.0f), false);
    AudioListener::SetPause(true);
    src->Play();
    EXPECT_LT(LevelOver(0.2), 1e-4);
    AudioListener::SetPause(false);
    EXPECT_GT(LevelOver(0.2), 0.1);
}

TEST_F(AudioTest, ClipEndsUnlessLooping) {
    auto* once = MakeSource(SineClip(440, 0.3f), false);
    auto* looped = MakeSource(SineClip(440, 0.3f), true);
    once->Play();
    looped->Play();
    // Both clips last 0.3 s. The single one has ended and reads 0 again, while the looping one has
    // wrapped round to 0.5 - 0.3 = 0.2 s.
    runFor(0.5);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FLOAT_EQ(once->time(), 0.0f);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(looped->time(), 0.2f, 0.03f);
}

TEST_F(AudioTest, PlayRestartsAndATimeSetWhileStoppedIsWhereItStarts) {
    auto* src = MakeSource(SineClip(440, 3.0f), false);
    src->Play();
    runFor(1.0);
    src->Play();
    EXPECT_LT(src->time(), 0.01f);

    src->Stop();
    // Has to come after Stop, which sets the time to 0. Play then starts from 1.8 s, and 0.2 s
    // later the source is at 2.0 s.
    src->SetTime(1.8f);
    EXPECT_FLOAT_EQ(src->time(), 1.8f);
    src->Play();
    runFor(0.2);
    EXPECT_NEAR(src->time(), 2.0f, 0.03f);

    src->SetTime(0.5f);  // while playing: jumps
    EXPECT_NEAR(src->time(), 0.5f, 0.01f);
    src->SetTime(99.0f);  // past the end stays inside the clip
    EXPECT_LE(src->time(), 3.0f);
}

TEST_F(AudioTest, OneShotsPlayOverTheSourceAndStopWithIt) {
    // The source has no clip of its own, so whatever is heard comes from the one-shots.
    auto* src = MakeSource(nullptr);
    src->PlayOneShot(SineClip(660, 1.0f));
    EXPECT_FALSE(src->isPlaying()) << "a one-shot is not the source's own clip";
    EXPECT_GT(LevelOver(0.2), 0.1);
    src->Stop();
    EXPECT_LT(LevelOver(0.1), 1e-4);

    src->PlayOneShot(SineClip(660, 1.0f), 0.5f);
    tick(2);
    double half = LevelOver(0.2);
    // The half-volume shot is still sounding at this point; unless stopped it would add to the
    // full-volume level and upset the ratio.
    src->Stop();
    src->PlayOneShot(SineClip(660, 1.0f), 1.0f);
    tick(2);
    EXPECT_NEAR(half / LevelOver(0.2), 0.5, 0.03);
}

TEST_F(AudioTest, ManyOneShotsAtOnceStealVoicesInsteadOfFailing) {
    auto* src = MakeSource(nullptr);
    auto clip = SineClip(660, 2.0f, 0.01f);
    // Each shot lasts 2 s, so they all overlap. The test asks only that sound still comes out, not
    // how many of them are heard.
    for (int i = 0; i < 100; ++i) src->PlayOneShot(clip);
    EXPECT_GT(LevelOver(0.1), 0.001);
}

TEST_F(AudioTest, DeactivatingStopsAndPlayOnAwakeStartsOnEnable) {
    auto* src = MakeSource(SineClip(440, 2.0f));
    // Set while the source is already active, so it does not start anything yet and the first Play
    // is made by hand. It takes effect when the object is switched on again below.
    src->SetPlayOnAwake(true);
    src->Play();
    src->gameObject().SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_LT(LevelOver(0.1), 1e-4);
    src->Play();  // an inactive source cannot start
    EXPECT_FALSE(src->isPlaying());
    src->gameObject().SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_GT(LevelOver(0.1), 0.1);
}

TEST_F(AudioTest, ChangingTheClipStopsTheSource) {
    auto* src = MakeSource(SineClip(440, 2.0f));
    src->Play();
    // The new clip does not take over the running playback; it needs a Play of its own.
    src->SetClip(SineClip(880, 2.0f));
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, BadValuesAreClampedNotPassedOn) {
    auto* src = MakeSource(SineClip(440, 1.0f));
    src->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(src->volume(), 1.0f);
    // NaN compares false with everything, so a simple range check can let it through. The volume
    // must still read 1 afterwards.
    src->SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(src->volume(), 1.0f);
    src->SetPitch(-2.0f);
    EXPECT_GT(src->pitch(), 0.0f);
    AudioListener::SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(AudioTest, SourcesWithoutClipsDoNothing) {
    auto* src = MakeSource(nullptr);
    // Without a clip, playing and seeking have no effect and the time stays 0; a null one-shot is
    // ignored as well.
    src->Play();
    src->SetTime(1.0f);
    src->PlayOneShot(nullptr);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
}

}  // namespace
}  // namespace velkor::test
