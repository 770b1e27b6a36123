// The small UI effects on a bare canvas: what runs on real time, what holds with the game's time,
// the dead-menu gate, the shake counters, the flicker's timeline and the palette's order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/GUIManager.h"
#include "game/state/GlobalGameController.h"
#include "game/ui/ButtonAppearAnimation.h"
#include "game/audio/GlobalSoundController.h"
#include "game/ui/NowPlayingMusicController.h"
#include "game/ui/OldschoolColorRotator.h"
#include "game/ui/RandomProTip.h"
#include "game/ui/UIImageFlash.h"
#include "game/ui/UITextFlash.h"
#include "game/ui/UITextShaking.h"
#include "game/ui/UITextShakingSimple.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using engine::Color;
using engine::GameObject;

// A frame of 1/64 s adds up exactly, so a quarter second is exactly 16 frames.
constexpr double kStep = 1.0 / 64.0;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
// The colour a test text starts with. Neither flash colour equals it, so a text that is still grey
// has not flashed yet.
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Each test builds its effect on an inactive object, sets the tuning, then activates it, because
// the effects read their conditions and start their waits when they are enabled.
class UIEffectsTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        canvas_ = engine::DefaultControls::CreateCanvas("Canvas");
        tick(1, kStep);  // so the first enable sees a frame's delta, as in play
    }
    void TearDown() override {
        // The time scale is static state that several tests set to 0, so it goes back to 1 before
        // the base class tears down.
        engine::Time::SetTimeScale(1);
        HeadlessTest::TearDown();
    }

    // Made inactive, so a test enables it when it is ready.
    engine::Image* MakeImage() {
        engine::Image* i = engine::DefaultControls::CreateImage(canvas_->transform(), "Image",
                                                                Color::white(), {0, 0}, {10, 10});
        i->gameObject().SetActive(false);
        return i;
    }
    engine::Text* MakeText(Color c = kGrey) {
        engine::Text* t = engine::DefaultControls::CreateText(canvas_->transform(), "Text", "42",
                                                              12, c, {20, 10}, {60, 14});
        t->gameObject().SetActive(false);
        return t;
    }
    // The record and run screens the dead-menu effects ask; the screens' object stays inactive,
    // so only their flag matters.
    GUIManager& Screens() {
        auto* rec = GameObject::Create("Record")->AddComponent<GlobalGameController>();
        GameObject* g = GameObject::Create("GUIManager");
        g->SetActive(false);
        auto* gui = g->AddComponent<GUIManager>();
        // This link is how the effects get from the record to the dead-menu flag. A test that
        // skips this helper leaves them with no screens to ask.
        rec->theGUIManager = gui;
        return *gui;
    }
    static engine::Vector3 Pos(const engine::Component& c) { return c.transform().localPosition(); }

    engine::Canvas* canvas_ = nullptr;
};

TEST_F(UIEffectsTest, ImageFlashesEveryIntervalOfRealTimeEvenWhenTimeStands) {
    engine::Time::SetTimeScale(0);
    engine::Image* image = MakeImage();
    auto* flash = image->gameObject().AddComponent<UIImageFlash>();
    flash->tuning.flashInterval = 0.25f;
    image->gameObject().SetActive(true);
    // A flash every quarter second (16 frames); the first shows the image, already shown, and
    // the next ones hide and show it in turn.
    std::vector<int> flashes, toggles;
    // The values from the frame before. A frame number is recorded only when a value differs from
    // them, so the lists hold changes and not states.
    bool on = flash->flashingOn, shown = image->enabled();
    for (int frame = 1; frame <= 64; ++frame) {
        tick(1, kStep);
        if (flash->flashingOn != on) flashes.push_back(frame);
        if (image->enabled() != shown) toggles.push_back(frame);
        on = flash->flashingOn;
        shown = image->enabled();
    }
    EXPECT_EQ(flashes, (std::vector<int>{16, 32, 48, 64}));
    EXPECT_EQ(toggles, (std::vector<int>{32, 48, 64}));
    // Hidden at 32, shown at 48 and hidden again at 64, so the second enabling below starts from a
    // hidden image.
    EXPECT_FALSE(shown);

    image->gameObject().SetActive(false);
    image->gameObject().SetActive(true);
    // Fifteen frames are about 0.234 s, one frame short of the interval. The sixteenth brings the
    // flash, and the first flash after enabling shows the image.
    tick(15, kStep);
    EXPECT_FALSE(image->enabled()) << "enabling again starts a fresh interval";
    tick(1, kStep);
    EXPECT_TRUE(image->enabled());
}

TEST_F(UIEffectsTest, TextFlashGivesTheStartColourFirstAndRunsOnRealTime) {
    engine::Time::SetTimeScale(0);
    engine::Text* text = MakeText();
    auto* flash = text->gameObject().AddComponent<UITextFlash>();
    flash->tuning = {.flashInterval = 0.25f, .startColor = kRed, .otherColor = kBlue};
    text->gameObject().SetActive(true);
    // Stops one frame before the first flash. The reads below then come at frames 31, 47 and 63,
    // each the last frame before the next flash, so they also show that a colour holds for its
    // whole interval.
    tick(15, kStep);
    EXPECT_EQ(text->color, kGrey);
    const Color expected[] = {kRed, kBlue, kRed};
    for (Color c : expected) {
        tick(16, kStep);
        EXPECT_EQ(text->color, c);
    }
    // Disabling ends the blinking where it stands.
    flash->SetEnabled(false);
    tick(64, kStep);
    EXPECT_EQ(text->color, kRed);
}

// An interval of 0 or less (or not a number) flashes once a frame instead of looping for good
// inside one frame.
TEST_F(UIEffectsTest, AnIntervalOfZeroOrLessFlashesOncePerFrame) {
    // NaN compares false with every number, so a guard written only as "interval <= 0" would let
    // it through. That is why it has a case of its own.
    for (float interval : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(interval);
        engine::Text* text = MakeText();
        auto* flash = text->gameObject().AddComponent<UITextFlash>();
        flash->tuning = {.flashInterval = interval, .startColor = kRed, .otherColor = kBlue};
        text->gameObject().SetActive(true);
        EXPECT_EQ(text->color, kGrey) << "no flash inside the enabling call";
        for (int frame = 1; frame <= 4; ++frame) {
            tick(1, kStep);
            // The start colour comes on odd frames and the other on even ones, so a second flash
            // within one frame would swap them and fail here.
            EXPECT_EQ(text->color, frame % 2 ? kRed : kBlue) << "frame " << frame;
        }
        engine::Destroy(&text->gameObject());
    }
}

TEST_F(UIEffectsTest, DeadMenuFlashersAndFlickerWaitForTheDeadMenu) {
    GUIManager& gui = Screens();
    engine::Image* image = MakeImage();
    auto* flash = image->gameObject().AddComponent<UIImageFlash>();
    flash->tuning.flashInterval = 0.25f;
    flash->activateOnDeadMenu = true;
    engine::Text* text = MakeText();
    auto* textFlash = text->gameObject().AddComponent<UITextFlash>();
    textFlash->tuning = {.flashInterval = 0.25f, .startColor = kRed, .otherColor = kBlue};
    textFlash->activateOnDeadMenu = true;
    engine::Image* button = MakeImage();
    button->gameObject().AddComponent<ButtonAppearAnimation>();

    // Enabled while the dead-menu flag is still false, which is the moment the gate is read.
    for (GameObject* g : {&image->gameObject(), &text->gameObject(), &button->gameObject()})
        g->SetActive(true);
    runFor(2, kStep);
    EXPECT_TRUE(image->enabled());
    EXPECT_FALSE(flash->flashingOn);
    // The first flash would have made the text red and no flash makes it grey again, so grey
    // proves that none ran in these two seconds.
    EXPECT_EQ(text->color, kGrey);
    EXPECT_EQ(button->color, Color::white()) << "no flicker outside the dead menu";

    // The dead menu opening does not start them: they look when they are enabled.
    gui.deadMenuOn = true;
    runFor(1, kStep);
    EXPECT_FALSE(flash->flashingOn);

    // Off and on again, so that each effect looks at the flag once more, this time with the dead
    // menu open.
    for (GameObject* g : {&image->gameObject(), &text->gameObject(), &button->gameObject()}) {
        g->SetActive(false);
        g->SetActive(true);
    }
    tick(16, kStep);
    EXPECT_TRUE(flash->flashingOn);
    EXPECT_EQ(text->color, kRed);
    // Each of the flicker's waits ends on a frame: 18 of these.
    tick(2, kStep);
    // With frames of 1/64 s the nine waits of .01, .02, .03, .04, .04, .01, .02, .04 and .01 s
    // round up to 1, 2, 2, 3, 3, 1, 2, 3 and 1 frames, 18 in all. That is 0.28 s here against the
    // 0.22 s of the bare timeline.
    EXPECT_EQ(button->color, ButtonAppearAnimation::kNotTransparent);
    EXPECT_TRUE(button->enabled());
}

// No record or screens are made here. A gated flasher takes that as the dead menu being closed,
// while an ungated one does not need them.
TEST_F(UIEffectsTest, WithoutRunScreensOnlyTheFlashersForEverywhereRun) {
    engine::Image* everywhere = MakeImage();
    everywhere->gameObject().AddComponent<UIImageFlash>()->tuning.flashInterval = 0.25f;
    engine::Image* deadOnly = MakeImage();
    auto* gated = deadOnly->gameObject().AddComponent<UIImageFlash>();
    gated->tuning.flashInterval = 0.25f;
    gated->activateOnDeadMenu = true;
    everywhere->gameObject().SetActive(true);
    deadOnly->gameObject().SetActive(true);
    tick(16, kStep);
    EXPECT_TRUE(everywhere->GetComponent<UIImageFlash>()->flashingOn);
    EXPECT_FALSE(gated->flashingOn);
}

// The flicker of a dead-menu button, read between its steps on real time with the game stopped.
TEST_F(UIEffectsTest, ButtonFlickerFollowsItsTimeline) {
    // The flag has to be set before the button is activated, since the flicker decides at that
    // moment whether to run.
    Screens().deadMenuOn = true;
    engine::Time::SetTimeScale(0);
    engine::Image* button = MakeImage();
    button->gameObject().AddComponent<ButtonAppearAnimation>();
    const Color nt = ButtonAppearAnimation::kNotTransparent;
    const Color ht = ButtonAppearAnimation::kHalfTransparent;
    const Color at = ButtonAppearAnimation::kAlmostTransparent;
    struct Row {
        double at;  // real seconds after the button appears
        bool shown;
        Color color;  // read while shown
    };
    // The steps fall at 0, .01, .03, .06, .10, .14, .15, .17, .21 and .22 s.
    const Row rows[] = {
        {0.005, true, Color::white()},
        {0.02, true, nt},
        {0.045, false, nt},
        {0.08, true, ht},
        {0.12, false, ht},
        {0.145, true, nt},
        {0.16, true, at},
        {0.19, false, at},
        {0.215, true, at},
        {0.30, true, nt},
        {1.0, true, nt},
    };
    // One-millisecond frames are fine enough to read between steps that lie only 0.01 s apart; at
    // 1/64 s two reads could fall in the same frame.
    constexpr double kMs = 0.001;
    button->gameObject().SetActive(true);
    double now = 0;
    for (const Row& row : rows) {
        // The half-frame margin absorbs the rounding of the summed time: the row at 0.005 takes
        // exactly five frames. The clock runs on from row to row, so the rows must stay in rising
        // order of time.
        while (now + kMs / 2 < row.at) {
            tick(1, kMs);
            now += kMs;
        }
        SCOPED_TRACE(row.at);
        EXPECT_EQ(button->enabled(), row.shown);
        // Compared in the hidden rows too: hiding the button leaves its colour alone, so such a
        // row carries the colour of the step before it.
        EXPECT_EQ(button->color, row.color);
    }
}

// Counted from the first shake, the second starts at 0.1 s. The blinks are due to end at 0.5 and
// 0.6 s and the shakes at 1.0 and 1.1 s, and the reads at 0.55, 1.04, 1.06 and 1.12 s fall between
// or after those ends.
TEST_F(UIEffectsTest, TheLatestShakeEndsOneShakeTimeAfterItAndTheBlinkIsNotGuarded) {
    engine::Text* text = MakeText();
    auto* shake = text->gameObject().AddComponent<UITextShaking>();
    shake->tuning = {.magnitude = 3,
                     .shakeTime = 1,
                     .blinkTime = 0.5f,
                     .blinkingColor = kRed,
                     .defaultColor = kGrey};
    text->gameObject().SetActive(true);
    tick(1, kStep);
    const engine::Vector3 home = Pos(*shake);

    shake->ShakeText();
    EXPECT_EQ(text->color, kRed);
    runFor(0.1, 0.01);
    shake->ShakeText();
    runFor(0.45, 0.01);  // 0.55 s after the first
    // The second blink would last until 0.6 s, but the first one's end at 0.5 s is not held back
    // by it, so the text is already grey.
    EXPECT_EQ(text->color, kGrey) << "the first shake's blink end restores the colour";
    runFor(0.45, 0.01);  // 1.0 s after the first
    runFor(0.04, 0.01);
    EXPECT_TRUE(shake->shaking()) << "the first shake's end does not cut the second short";
    runFor(0.02, 0.01);  // 0.96 s after the second
    EXPECT_TRUE(shake->shaking());
    runFor(0.06, 0.01);  // 1.02 s after the second
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(Pos(*shake), home);
}

TEST_F(UIEffectsTest, ShakeJittersWithinItsMagnitudeBothWays) {
    engine::Text* text = MakeText();
    auto* shake = text->gameObject().AddComponent<UITextShaking>();
    shake->tuning.magnitude = 2;
    // Far longer than the 120 frames below, which take under two seconds, so the shake cannot end
    // while its offsets are being sampled.
    shake->tuning.shakeTime = 10;
    text->gameObject().SetActive(true);
    tick(1, kStep);
    const engine::Vector3 home = Pos(*shake);
    shake->ShakeText();
    bool left = false, right = false, down = false, up = false;
    for (int f = 0; f < 120; ++f) {
        tick(1, kStep);
        // Measured from the resting place and not from the last frame, so jitter that piled up
        // from frame to frame would soon break the limit.
        engine::Vector3 d = Pos(*shake) - home;
        ASSERT_LE(std::fabs(d.x), 2.0f);
        ASSERT_LE(std::fabs(d.y), 2.0f);
        // Each flag stays set once an offset passes half the magnitude on its side, so all four
        // together show a swing both ways on both axes.
        left |= d.x < -1;
        right |= d.x > 1;
        down |= d.y < -1;
        up |= d.y > 1;
    }
    EXPECT_TRUE(left && right && down && up);
}

TEST_F(UIEffectsTest, ShakesAndTheColourCycleHoldWhileTimeStands) {
    engine::Text* counter = MakeText();
    auto* shake = counter->gameObject().AddComponent<UITextShaking>();
    shake->tuning.shakeTime = 0.5f;
    engine::Text* notice = MakeText();
    auto* simple = notice->gameObject().AddComponent<UITextShakingSimple>();
    simple->tuning.magnitude = 2;
    engine::Text* title = MakeText();
    auto* cycle = title->gameObject().AddComponent<OldschoolColorRotator>();
    cycle->ColorTarget = title;
    for (engine::Text* t : {counter, notice, title}) t->gameObject().SetActive(true);
    tick(1, kStep);
    shake->ShakeText();
    // Half of the shake's 0.5 s is used up, so it is still running when time stops and has about
    // 0.25 s left.
    runFor(0.25, kStep);

    engine::Time::SetTimeScale(0);
    tick(1, kStep);  // the last jitter of a running frame may still land
    const engine::Vector3 counterAt = Pos(*shake), noticeAt = Pos(*simple);
    const int colourIndex = cycle->currentColorIndex();
    const Color colour = title->color;
    // Two real seconds are many times what the shake has left, so an end counted on real time
    // would have come by now.
    runFor(2, kStep);
    EXPECT_EQ(Pos(*shake), counterAt);
    EXPECT_EQ(Pos(*simple), noticeAt);
    EXPECT_EQ(cycle->currentColorIndex(), colourIndex);
    EXPECT_EQ(title->color, colour);
    EXPECT_TRUE(shake->shaking()) << "its end waits on game time too";

    engine::Time::SetTimeScale(1);
    tick(5, kStep);
    EXPECT_NE(Pos(*simple), noticeAt);
    EXPECT_NE(cycle->currentColorIndex(), colourIndex);
    // With the five frames above this makes about 0.38 s of running time, more than the shake had
    // left.
    runFor(0.3, kStep);
    EXPECT_FALSE(shake->shaking());
}

TEST_F(UIEffectsTest, TheBonusLevelEndsAShakeAtOnceAndItsTimerWithIt) {
    auto* rec = GameObject::Create("Record")->AddComponent<GlobalGameController>();
    engine::Text* text = MakeText();
    auto* shake = text->gameObject().AddComponent<UITextShaking>();
    shake->tuning = {.magnitude = 2,
                     .shakeTime = 1,
                     .blinkTime = 1,
                     .blinkingColor = kRed,
                     .defaultColor = kGrey};
    text->gameObject().SetActive(true);
    tick(1, kStep);
    const engine::Vector3 home = Pos(*shake);
    shake->ShakeText();
    runFor(0.25, kStep);
    rec->bonusLevelActive = true;
    // One frame is enough for the shake to notice the flag. Its shake and blink both had about
    // 0.75 s to go, so the stop, the return home and the grey come from the bonus level and not
    // from the timers.
    tick(1, kStep);
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(Pos(*shake), home);
    EXPECT_EQ(text->color, kGrey);

    // A shake after the bonus level is not ended by the first one's cancelled timer.
    rec->bonusLevelActive = false;
    runFor(0.25, kStep);
    shake->ShakeText();
    // The second shake starts about 0.52 s after the first, so this reaches about 1.27 s: past the
    // first one's end at 1 s and before the second's at about 1.52 s.
    runFor(0.75, kStep);  // past the first shake's end
    EXPECT_TRUE(shake->shaking());
    runFor(0.5, kStep);
    EXPECT_FALSE(shake->shaking());
}

TEST_F(UIEffectsTest, ColourCycleStepsThroughThePaletteInOrderAndWraps) {
    // The old home computer's fourteen colours, in cycle order.
    const int rgb[14][3] = {
        {255, 255, 255}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {0, 0, 255},
        {128, 0, 0},     {0, 128, 0},     {0, 0, 128},   {255, 0, 255}, {0, 255, 255},
        {255, 255, 0},   {128, 0, 128},   {0, 128, 128}, {128, 128, 0},
    };
    // A colour outside the palette, so the first step to white registers as a change. Its alpha of
    // 0.5 also lets the alpha check below show that the cycle sets that channel.
    engine::Text* title = MakeText(Color{0.3f, 0.2f, 0.1f, 0.5f});
    auto* cycle = title->gameObject().AddComponent<OldschoolColorRotator>();
    cycle->ColorTarget = title;
    cycle->tuning.RotateTimeDelay = 0.125f;
    title->gameObject().SetActive(true);
    std::vector<Color> seen;
    Color last = title->color;
    int framesBetween = 0, lastChange = 0;
    // Sixteen changes are the fourteen colours and two more, so entries 14 and 15 must be white
    // and grey again, which proves the wrap.
    for (int frame = 1; seen.size() < 16; ++frame) {
        tick(1, kStep);
        if (title->color != last) {
            seen.push_back(title->color);
            // The first change has none before it to measure from. Later ones overwrite the value,
            // so the check at the end sees the last gap: 0.125 s at 64 frames a second is 8.
            if (seen.size() > 1) framesBetween = frame - lastChange;
            lastChange = frame;
        }
        last = title->color;
        // Ends the test if the colour stops changing; the loop has no other way out before it has
        // sixteen entries.
        ASSERT_LT(frame, 1000);
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        const int* c = rgb[i % 14];
        SCOPED_TRACE(i);
        // Rounding allows for channels stored as fractions: a half gives 127.5, which rounds up to
        // 128.
        EXPECT_EQ(std::lround(seen[i].r * 255), c[0]);
        EXPECT_EQ(std::lround(seen[i].g * 255), c[1]);
        EXPECT_EQ(std::lround(seen[i].b * 255), c[2]);
        EXPECT_EQ(seen[i].a, 1.0f);
    }
    EXPECT_EQ(framesBetween, 8) << "one step every 0.125 s";
}

TEST_F(UIEffectsTest, ATipChooserShowsExactlyOneTipAndEachCanComeUp) {
    std::set<int> chosen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Fixed seeds make the choices the same on every run, and forty of them give each of the
        // three tips a chance to come up.
        engine::Random::InitState(seed);
        GameObject* screen = GameObject::Create("Loading", &canvas_->transform());
        // Kept inactive until the list is filled, because the choice is made from the tips present
        // when the screen is enabled.
        screen->SetActive(false);
        auto* tips = screen->AddComponent<RandomProTip>();
        for (int i = 0; i < 3; ++i)
            tips->tipTextList.emplace_back(GameObject::Create("Tip", &screen->transform()));
        screen->SetActive(true);
        tick(1, kStep);
        int shown = 0;
        for (int i = 0; i < 3; ++i)
            if (tips->tipTextList[static_cast<size_t>(i)]->activeSelf()) {
                ++shown;
                // The tip that is showing must also be the one the selector names, not merely one
                // of three.
                EXPECT_EQ(i, tips->tipSelector());
            }
        ASSERT_EQ(shown, 1);
        chosen.insert(tips->tipSelector());
        engine::Destroy(screen);
    }
    EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));
}

TEST_F(UIEffectsTest, ATipChooserWithNoTipsDoesNothing) {
    GameObject* screen = GameObject::Create("Loading", &canvas_->transform());
    auto* tips = screen->AddComponent<RandomProTip>();
    tick(2, kStep);
    // The selector stays at -1 when there was nothing to choose from, so it never names an entry
    // of the empty list.
    EXPECT_EQ(tips->tipSelector(), -1);
    EXPECT_TRUE(screen->activeSelf());
}

TEST_F(UIEffectsTest, SongLabelHidesWhenTheMusicOrEverythingIsMuted) {
    struct Case {
        int muteMusic, muteEverything;
        bool shown;
    };
    auto* service = engine::GameObject::Create("Sound")->AddComponent<GlobalSoundController>();
    for (Case c : {Case{0, 0, true}, Case{1, 0, false}, Case{0, 1, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.muteMusic) + " " + std::to_string(c.muteEverything));
        // Both flags are set before the label is activated, so it meets them already in place. One
        // service serves all four cases, so each case writes both.
        service->muteMusicActive = c.muteMusic;
        service->muteEverythingActive = c.muteEverything;
        engine::Text* label = MakeText();
        label->gameObject().AddComponent<NowPlayingMusicController>();
        label->gameObject().SetActive(true);
        tick(1, kStep);
        // The controller switches off its own object, which is why the object's active flag is
        // read here and not the text's enabled state.
        EXPECT_EQ(label->gameObject().activeSelf(), c.shown);
        engine::Destroy(&label->gameObject());
    }
}

}  // namespace
}  // namespace velkor::test
