/*
 * Checks that haptic cues are recorded and turned into timed rumble pulses. Tests play cues
 * through the runtime's service; after Connect, a fake controller writes each pulse and its time
 * into the fixture's list, to be compared with the pattern of the cue. Later pulses of a pattern
 * need frames to run, so tests advance time before they check them.
 */
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using engine::HapticCue;
using engine::Haptics;
using engine::RumblePulse;

struct FakePad : engine::RumbleOutput {
    struct Sent {
        RumblePulse pulse;
        double at;
    };
    bool connected = true;
    std::vector<Sent>* log;
    explicit FakePad(std::vector<Sent>* l) : log(l) {}
    bool Available() override { return connected; }
    void Rumble(const RumblePulse& p) override {
        // Stamped with real time, because game time stands still in the test that sets the time
        // scale to zero.
        log->push_back({p, engine::Runtime::Current().time().realtime});
    }
};

class HapticsTest : public HeadlessTest {
  protected:
    Haptics& haptics() { return runtime().Service<Haptics>(); }
    std::vector<FakePad::Sent> sent;
    // Not owned: the service holds the pad after Connect, and this pointer only lets a test unplug
    // it.
    FakePad* pad = nullptr;
    void Connect() {
        auto p = std::make_unique<FakePad>(&sent);
        // Taken before the move, which leaves p null.
        pad = p.get();
        haptics().SetOutput(std::move(p));
    }
};

TEST_F(HapticsTest, HeadlessRunsRecordEveryCueWithoutAController) {
    tick();
    EXPECT_FALSE(haptics().supported());
    for (HapticCue c : {HapticCue::LightImpact, HapticCue::MediumImpact, HapticCue::HeavyImpact,
                        HapticCue::Selection, HapticCue::Failure})
        haptics().Play(c);
    ASSERT_EQ(haptics().recorded().size(), 5u);
    EXPECT_EQ(haptics().recorded()[2].cue, HapticCue::HeavyImpact);
    EXPECT_STREQ(engine::HapticCueName(haptics().recorded()[4].cue), "failure");
    // Frames keep running after the cues, so patterns still in progress have to cope with having
    // no controller.
    tick(30);
}

TEST_F(HapticsTest, ImpactsGrowInStrengthAndLength) {
    auto light = Haptics::PatternOf(HapticCue::LightImpact).at(0);
    auto medium = Haptics::PatternOf(HapticCue::MediumImpact).at(0);
    auto heavy = Haptics::PatternOf(HapticCue::HeavyImpact).at(0);
    EXPECT_LT(light.low, medium.low);
    EXPECT_LT(medium.low, heavy.low);
    EXPECT_LT(light.seconds, heavy.seconds);
}

TEST_F(HapticsTest, FailurePatternPlaysItsKnocksOnRealTime) {
    Connect();
    engine::Time::SetTimeScale(0);  // patterns must run while the game is paused
    haptics().Failure();
    // The first knock goes out within the call itself, before another frame runs.
    ASSERT_EQ(sent.size(), 1u);
    runFor(1.0);
    auto pattern = Haptics::PatternOf(HapticCue::Failure);
    ASSERT_EQ(sent.size(), pattern.size());
    double expectedAt = sent[0].at;
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_FLOAT_EQ(sent[i].pulse.low, pattern[i].low) << i;
        // Pulses can go out only when a frame runs, so each may be off by one frame at 60 Hz. The
        // expected time adds up the pattern's own durations, not the measured times, so delays may
        // not build up from knock to knock.
        EXPECT_NEAR(sent[i].at, expectedAt, 1.0 / 60 + 1e-6) << i;
        expectedAt += pattern[i].seconds;
    }
}

TEST_F(HapticsTest, ANewCueCutsARunningPattern) {
    Connect();
    haptics().Failure();
    haptics().Selection();
    runFor(1.0);
    // One knock of the failure pattern and one selection pulse; more would mean the cut pattern
    // had carried on.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FLOAT_EQ(sent[1].pulse.high, Haptics::PatternOf(HapticCue::Selection)[0].high);
}

TEST_F(HapticsTest, UnpluggedControllerFeelsNothingButStillRecords) {
    Connect();
    pad->connected = false;
    haptics().MediumImpact();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(haptics().recorded().size(), 1u);
    // Availability is asked of the pad afresh, so plugging it back in needs no new SetOutput.
    pad->connected = true;
    EXPECT_TRUE(haptics().supported());
}

}  // namespace
}  // namespace velkor::test
