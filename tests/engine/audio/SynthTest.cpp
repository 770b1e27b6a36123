/*
 * Renders sound recipes to sample data and checks the samples themselves, with no mixer or runtime
 * involved. Most tests pass JSON text to the synth, then look at short time windows of the clip:
 * sign changes give the pitch and the largest magnitude gives the loudness. The windows keep clear
 * of note edges, so small timing differences don't matter. The library tests at the end go through
 * the asset folder instead, and the last one changes process-wide state that it puts back when it
 * finishes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace velkor::test {
namespace {

using engine::AudioClipPtr;
using engine::Synth;

// Sign changes per second over [from, to) seconds: twice the pitch of a plain tone.
double CrossingsPerSecond(const engine::AudioClip& c, float from, float to) {
    // Zero counts as positive, so silence adds no crossings. The end is capped at the clip's last
    // sample, but the division still uses the full window, so a window that runs past the end
    // reads too low. Example: 500 Hz over 0.3 s changes sign about 300 times, and 300 / 0.3 is
    // 1000.
    const auto& d = c.data();
    size_t a = static_cast<size_t>(from * c.frequency());
    size_t b = std::min(d.size(), static_cast<size_t>(to * c.frequency()));
    int n = 0;
    // Starts one past the window's first sample because each comparison looks back by one.
    for (size_t i = a + 1; i < b; ++i)
        if ((d[i - 1] < 0) != (d[i] < 0)) ++n;
    return n / (to - from);
}

float Peak(const engine::AudioClip& c, float from, float to) {
    // An empty window yields 0, which would satisfy a "less than" check without proving silence,
    // so windows must lie inside the clip.
    float p = 0;
    for (size_t i = static_cast<size_t>(from * c.frequency());
         i < std::min(c.data().size(), static_cast<size_t>(to * c.frequency())); ++i)
        p = std::max(p, std::fabs(c.data()[i]));
    return p;
}

TEST(SynthTest, NoteNames) {
    struct Case {
        const char* note;
        float hz;
    };
    // A frequency of 0 marks a name that must be refused, such as an unknown letter, a missing
    // octave or an octave of two digits. Sharps and flats of the same key must agree, and the
    // letter's case doesn't matter.
    for (Case c : {Case{"A4", 440.0f}, Case{"A5", 880.0f}, Case{"C4", 261.63f},
                   Case{"A#4", 466.16f}, Case{"Bb4", 466.16f}, Case{"c4", 261.63f}, Case{"H4", 0},
                   Case{"A", 0}, Case{"A10", 0}, Case{"A#", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.note);
        EXPECT_NEAR(Synth::NoteFrequency(c.note), c.hz, 0.01f);
    }
}

TEST(SynthTest, SteadyToneHasItsPitchAndLength) {
    AudioClipPtr c = Synth::FromJson(
        R"({"wave":"triangle","frequency":500,"length":0.4,"release":0.1,"sustain":1})", "t");
    ASSERT_TRUE(c);
    // The release is added after the length: 0.4 + 0.1 = 0.5 s.
    EXPECT_NEAR(c->length(), 0.5f, 0.001f);
    EXPECT_NEAR(CrossingsPerSecond(*c, 0.05f, 0.35f), 1000.0, 20.0);
    EXPECT_LT(std::fabs(c->data().back()), 0.01f) << "the release ends in silence";
}

TEST(SynthTest, SlidesRiseAndFall) {
    AudioClipPtr up = Synth::FromJson(
        R"({"wave":"square","frequency":400,"slideTo":1600,"length":0.4,"sustain":1})", "up");
    AudioClipPtr down = Synth::FromJson(
        R"({"wave":"square","frequency":1600,"slideTo":400,"length":0.4,"sustain":1})", "down");
    ASSERT_TRUE(up && down);
    // The windows are the first and last quarter of a fourfold slide. Even a straight climb in
    // hertz averages 550 Hz and then 1450 Hz, a ratio of about 2.6, so 2.5 holds without fixing
    // the shape of the slide.
    EXPECT_GT(CrossingsPerSecond(*up, 0.3f, 0.4f), 2.5 * CrossingsPerSecond(*up, 0.0f, 0.1f));
    EXPECT_LT(CrossingsPerSecond(*down, 0.3f, 0.4f), CrossingsPerSecond(*down, 0.0f, 0.1f) / 2.5);
}

TEST(SynthTest, SquareDutyIsTheShareOfHighSamples) {
    for (float duty : {0.125f, 0.5f}) {
        SCOPED_TRACE(duty);
        engine::SoundRecipe r;
        engine::SynthTone t;
        t.voice.duty = duty;
        t.voice.envelope = {0, 0, 1, 0};
        t.frequency = 441;
        // Half a second at 441 Hz is about 220 cycles, so a cut-off last cycle moves the share by
        // far less than the 0.02 allowed.
        t.length = 0.5f;
        r.layers.push_back(t);
        AudioClipPtr c = Synth::Render(r, "duty");
        ASSERT_TRUE(c);
        size_t high =
            std::count_if(c->data().begin(), c->data().end(), [](float s) { return s > 0; });
        EXPECT_NEAR(static_cast<double>(high) / c->data().size(), duty, 0.02);
    }
}

TEST(SynthTest, EnvelopeRisesDecaysAndReleases) {
    AudioClipPtr c = Synth::FromJson(
        R"({"wave":"square","frequency":300,"length":0.3,"attack":0.05,"decay":0.05,
            "sustain":0.5,"release":0.1,"volume":1})",
        "env");
    ASSERT_TRUE(c);
    // A straight 0.05 s attack has reached 0.2 after 0.01 s.
    EXPECT_LT(Peak(*c, 0.0f, 0.01f), 0.25f);
    EXPECT_NEAR(Peak(*c, 0.045f, 0.055f), 1.0f, 0.1f);
    // Attack and decay are over at 0.1 s, so this window sees only the sustain level.
    EXPECT_NEAR(Peak(*c, 0.15f, 0.3f), 0.5f, 0.02f);
    // The release starts from 0.5 at 0.3 s and lasts 0.1 s, so a straight fall is down to 0.05 at
    // 0.39 s.
    EXPECT_LT(Peak(*c, 0.39f, 0.4f), 0.06f);
}

TEST(SynthTest, ArpeggioStepsThroughItsNotes) {
    AudioClipPtr c = Synth::FromJson(
        R"({"wave":"triangle","frequency":400,"length":0.4,"sustain":1,"arpeggio":[0,12],
            "arpeggioStep":0.1})",
        "arp");
    ASSERT_TRUE(c);
    // The offsets are semitones: 12 doubles 400 Hz to 800 Hz, which is 1600 crossings a second.
    // Both windows stay 0.01 s away from the step change at 0.1 s.
    EXPECT_NEAR(CrossingsPerSecond(*c, 0.01f, 0.09f), 800.0, 40.0);
    EXPECT_NEAR(CrossingsPerSecond(*c, 0.11f, 0.19f), 1600.0, 60.0);
}

TEST(SynthTest, NoiseFollowsItsSlideAndRendersTheSameEveryTime) {
    const char* recipe =
        R"({"wave":"noise","frequency":8000,"slideTo":300,"length":0.5,"sustain":1})";
    AudioClipPtr a = Synth::FromJson(recipe, "boom");
    AudioClipPtr b = Synth::FromJson(recipe, "boom");
    ASSERT_TRUE(a && b);
    // Compared sample by sample, so noise that depended on the clock or on earlier renders would
    // fail here.
    EXPECT_EQ(a->data(), b->data());
    EXPECT_GT(CrossingsPerSecond(*a, 0.0f, 0.1f), 3 * CrossingsPerSecond(*a, 0.4f, 0.5f));
}

TEST(SynthTest, MusicLengthFollowsTempoAndSteps) {
    // 8 steps at 120 bpm, 4 steps a beat: 1 second.
    AudioClipPtr c = Synth::FromJson(R"({"kind":"music","tempo":120,"loop":false,
        "patterns":{"a":"C4 - - - . . E4 -"},
        "channels":[{"wave":"square","sustain":1,"release":0,"volume":1,"sequence":["a"]}]})",
                                     "m");
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->length(), 1.0f, 0.01f);
    // Each step lasts 0.125 s. C4 and its three dashes fill 0 to 0.5 s, the two dots 0.5 to 0.75
    // s, and E4 with its dash the rest.
    EXPECT_GT(Peak(*c, 0.0f, 0.45f), 0.9f);
    EXPECT_LT(Peak(*c, 0.55f, 0.7f), 0.01f) << "the rest is silent";
    EXPECT_NEAR(CrossingsPerSecond(*c, 0.8f, 0.98f), 2 * 329.6, 15.0);
}

TEST(SynthTest, LoopingMusicWrapsItsTailToTheStart) {
    const char* looped = R"({"kind":"music","tempo":120,"loop":true,
        "patterns":{"a":". . . . . . . C4"},
        "channels":[{"wave":"square","sustain":1,"release":0.3,"volume":1,"sequence":["a"]}]})";
    AudioClipPtr c = Synth::FromJson(looped, "loop");
    ASSERT_TRUE(c);
    // The note starts at 0.875 s and its 0.3 s release would end at 1.3 s. The clip must still be
    // 1 s long, with the overhang mixed into the first 0.3 s.
    EXPECT_NEAR(c->length(), 1.0f, 0.01f);
    EXPECT_GT(Peak(*c, 0.0f, 0.1f), 0.3f) << "the last note's release sounds at the loop start";
    EXPECT_LT(Peak(*c, 0.4f, 0.8f), 0.01f);
}

TEST(SynthTest, DrumsSoundOnTheirSteps) {
    AudioClipPtr c = Synth::FromJson(R"({"kind":"music","tempo":60,"stepsPerBeat":1,"loop":false,
        "patterns":{"a":"k . s . h ."},"channels":[{"volume":1,"sequence":["a"]}]})",
                                     "d");
    ASSERT_TRUE(c);
    // One step per beat at 60 bpm makes each symbol one second long. The hits fall on 0, 2 and 4
    // s, and each must have died away by the rest that follows.
    for (float at : {0.0f, 2.0f, 4.0f}) EXPECT_GT(Peak(*c, at, at + 0.03f), 0.3f) << at;
    for (float at : {1.0f, 3.0f, 5.0f}) EXPECT_LT(Peak(*c, at, at + 0.5f), 0.01f) << at;
}

TEST(SynthTest, MalformedRecipesAreReportedNotRendered) {
    // The last entry is well formed but too long: a step takes 2 s, the pattern has 10 steps and
    // it is played 10 times, which makes 200 s.
    const char* bad[] = {
        "not json",
        "[1, 2]",
        R"({"wave":"organ"})",
        R"({"note":"Z9"})",
        R"({"length":"long"})",
        R"({"layers":[]})",
        R"({"kind":"opera"})",
        R"({"arpeggio":[0.5]})",
        R"({"kind":"music","patterns":{"a":"C4 x"},"channels":[{"sequence":["a"]}]})",
        R"({"kind":"music","patterns":{"a":"C4"},"channels":[{"sequence":["b"]}]})",
        R"({"kind":"music","patterns":{"a":"C4"}})",
        R"({"kind":"music","tempo":30,"stepsPerBeat":1,"patterns":{"a":"C4 - - - - - - - - -"},
            "channels":[{"sequence":["a","a","a","a","a","a","a","a","a","a"]}]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // A new capture for each text, so an error from one case can't satisfy the next.
        engine::LogCapture log;
        EXPECT_FALSE(Synth::FromJson(text, "bad"));
        EXPECT_TRUE(log.Contains("Audio:", engine::LogLevel::Error));
    }
}

TEST(SynthTest, OutOfRangeValuesAreClamped) {
    AudioClipPtr c = Synth::FromJson(R"({"length":1e9,"release":-4,"volume":7})", "huge");
    ASSERT_TRUE(c);
    // The negative release must not add or remove time beyond the cap; the extra 0.01 s is slack
    // for rounding.
    EXPECT_LE(c->length(), 10.01f);
    EXPECT_LE(Peak(*c, 0, 10), 1.0f);
}

TEST(AudioLibraryTest, EveryShippedRecipeRenders) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(VELKOR_SOURCE_ASSETS) / "audio";
    int count = 0;
    engine::LogCapture log;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".json") continue;
        // Gives the name form that Load takes, such as "music/hub" for music/hub.json.
        std::string name = fs::relative(e.path(), root).replace_extension().string();
        auto text = engine::Files::ReadFile(e.path().string());
        ASSERT_TRUE(text);
        AudioClipPtr c = Synth::FromJson(*text, name);
        ASSERT_TRUE(c) << name;
        EXPECT_GT(c->length(), 0.02f) << name;
        ++count;
    }
    // Without this, a folder with no recipes would pass.
    EXPECT_GT(count, 0);
    EXPECT_FALSE(log.Contains("Audio:", engine::LogLevel::Error));
}

TEST(AudioLibraryTest, LoadsByNameOnceAndRefusesPathsOutOfTheFolder) {
    setenv("VELKOR_ASSETS_DIR", VELKOR_SOURCE_ASSETS, 1);
    // Drops clips left by earlier tests, so the first Load really reads from the folder set above.
    engine::AudioLibrary::Clear();
    engine::LogCapture log;
    AudioClipPtr jump = engine::AudioLibrary::Load("jump");
    ASSERT_TRUE(jump);
    // Equal pointers show that the second call handed back the first clip.
    EXPECT_EQ(jump, engine::AudioLibrary::Load("jump"));
    EXPECT_TRUE(engine::AudioLibrary::Load("music/hub"));

    for (const char* name : {"../CMakeLists", "/etc/passwd", "a//b", "x.json", ""})
        EXPECT_FALSE(engine::AudioLibrary::Load(name)) << name;
    EXPECT_FALSE(engine::AudioLibrary::Load("no_such_clip"));
    EXPECT_FALSE(engine::AudioLibrary::Load("no_such_clip"));
    // The failed name is asked for twice but may be reported only once.
    EXPECT_EQ(log.Count("no_such_clip"), 1);
    unsetenv("VELKOR_ASSETS_DIR");
    engine::AudioLibrary::Clear();
}

}  // namespace
}  // namespace velkor::test
