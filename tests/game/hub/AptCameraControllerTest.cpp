// The hub camera: its frame rates, its television settings, the menu switch that settles after
// 0.3 s of game time, and the fades in and out, which run on game time and are drawn over the
// whole screen.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "game/hub/AptCameraController.h"
#include "game/state/GlobalGameController.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using velkor::AptCameraController;

// Runs the hub camera through headless frames and reads the outcome from the controller, the
// camera's effect settings, the application's target frame rate and the middle pixel of the drawn
// frame. SetUp makes the record, then the effects with settings unlike those the hub uses, then
// the controller, whose fade fields are filled before its first frame. The tests step time with
// tick and runFor, and stop the clock through the time scale to tell game time from frames run.
// Frame rate and time scale are global, so TearDown puts both back.
class AptCameraControllerTest : public velkor::test::HeadlessTest {
  protected:
    velkor::GlobalGameController* record = nullptr;
    engine::CameraEffects* effects = nullptr;
    AptCameraController* hub = nullptr;

    void SetUp() override {
        HeadlessTest::SetUp();
        // Any value other than 30 would do: the first test's 30 must come from creating the
        // controller.
        engine::Application::SetTargetFrameRate(-1);
        record = engine::GameObject::Create("Record")->AddComponent<velkor::GlobalGameController>();
        engine::GameObject* cam = engine::GameObject::Create("Apartment Camera");
        effects = cam->AddComponent<engine::CameraEffects>();
        effects->settings.tv.enabled = true;
        effects->settings.tv.staticNoise = true;
        effects->settings.tv.sharpness = 0.7f;
        hub = cam->AddComponent<AptCameraController>();
        hub->fadeTexture = engine::Framebuffer::Solid(4, 4, engine::Color::white());
        // Speeds are alpha per second of game time: the fade in takes 1 / 0.5 = 2 s, a full fade
        // out 1 / 2 = 0.5 s.
        hub->fadeSpeedIn = 0.5f;
        hub->fadeSpeedOut = 2;
    }
    void TearDown() override {
        engine::Application::SetTargetFrameRate(-1);
        engine::Time::SetTimeScale(1);
        HeadlessTest::TearDown();
    }

    const engine::RetroTVSettings& tv() const { return effects->settings.tv; }
    // The red channel in the middle of the finished frame, 0..1: the white fade over the clear.
    float Brightness() {
        const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
        const engine::Pixel p = fb.Get(fb.width() / 2, fb.height() / 2);
        // One step of the 8-bit channel is 1/255, about 0.004, so the tests' tolerance of 0.01
        // leaves room for rounding.
        return static_cast<float>(engine::PixelR(p)) / 255.0f;
    }
};

TEST_F(AptCameraControllerTest, TheHubRunsAtThirtyWithItsOwnTelevision) {
    EXPECT_EQ(engine::Application::targetFrameRate(), 30) << "set at creation";
    tick();
    EXPECT_FALSE(tv().staticNoise);
    EXPECT_TRUE(tv().compositeSignal);
    EXPECT_EQ(tv().sharpness, 0);
    EXPECT_TRUE(tv().scanlines);
    // 10 and 20 come first, so the 30 after HalfFrameRate has to be set anew and cannot be left
    // over from creation.
    const std::pair<std::function<void()>, int> rates[] = {
        {[this] { hub->LowerFrameRate(); }, 10},
        {[this] { hub->ThirdFrameRate(); }, 20},
        {[this] { hub->HalfFrameRate(); }, 30},
        {[this] { hub->DefaultFrameRate(); }, 30}};
    for (const auto& [call, fps] : rates) {
        call();
        EXPECT_EQ(engine::Application::targetFrameRate(), fps);
    }
}

TEST_F(AptCameraControllerTest, AMenuSwitchSettlesAfterAThirdOfAGameSecond) {
    tick();
    // Both switches run on one hub in this order, so MenuOff starts from the sharpness of -0.5
    // that MenuOn settled at.
    const std::pair<std::function<void()>, float> switches[] = {{[this] { hub->MenuOn(); }, -0.5f},
                                                                {[this] { hub->MenuOff(); }, 0.0f}};
    for (const auto& [call, settledSharpness] : switches) {
        call();
        EXPECT_TRUE(tv().staticNoise);
        EXPECT_EQ(tv().staticMagnitude, 2);
        EXPECT_EQ(tv().dirtMagnitude, 1);
        EXPECT_FALSE(tv().compositeSignal);
        EXPECT_FALSE(tv().scanlines);
        // A stopped clock holds the static however long the frames run.
        engine::Time::SetTimeScale(0);
        // More than three times the 0.3 s delay, so a timer on real time would have settled by
        // now.
        runFor(1.0);
        EXPECT_TRUE(tv().staticNoise);
        engine::Time::SetTimeScale(1);
        runFor(0.25);
        EXPECT_TRUE(tv().staticNoise) << "0.25 s of game time is not yet 0.3";
        // 0.25 + 0.1 = 0.35 s of game time, just past the delay.
        runFor(0.1);
        EXPECT_FALSE(tv().staticNoise);
        EXPECT_TRUE(tv().compositeSignal);
        EXPECT_TRUE(tv().scanlines);
        EXPECT_EQ(tv().sharpness, settledSharpness);
    }
}

TEST_F(AptCameraControllerTest, TheFadeInRunsOnGameTimeAndEndsAtZero) {
    tick();  // Start begins the fade; its first pass takes one frame off
    EXPECT_TRUE(hub->fadingIn());
    const float start = hub->fadeInAlpha();
    EXPECT_NEAR(start, 1 - 0.5f / 60, 1e-4f);
    engine::Time::SetTimeScale(0);
    // With the clock running, 30 frames would take off 30 / 60 * 0.5 = 0.25.
    tick(30);
    EXPECT_EQ(hub->fadeInAlpha(), start) << "a stopped clock holds the fade";
    EXPECT_NEAR(Brightness(), start, 0.01f);
    engine::Time::SetTimeScale(1);
    runFor(1.0);
    EXPECT_NEAR(hub->fadeInAlpha(), start - 0.5f, 0.01f);
    EXPECT_NEAR(Brightness(), hub->fadeInAlpha(), 0.01f);
    // 2.2 s at 0.5 would take off 1.1, more than the alpha had left, so an exact 0 shows that it
    // is clamped.
    runFor(1.2);
    EXPECT_EQ(hub->fadeInAlpha(), 0);
    tick();
    EXPECT_FALSE(hub->fadingIn());
    EXPECT_NEAR(Brightness(), 0, 0.01f) << "no picture once the fade is over";
}

TEST_F(AptCameraControllerTest, TheFadeOutEndsTheFirstVisitAndStopsDrawingAtFull) {
    // A start above zero shows that the fade goes on from the present alpha and does not restart
    // at 0.
    hub->alphaOut = 0.2f;
    runFor(2.5);  // the fade in is over
    ASSERT_FALSE(hub->fadingIn());
    EXPECT_TRUE(record->justLaunched);
    hub->FadeOut();
    EXPECT_FALSE(record->justLaunched);
    runFor(0.2);
    // 0.2 + 0.4 = 0.6. One frame adds 2 / 60, about 0.033, so a single frame too many already
    // fails the tolerance.
    EXPECT_NEAR(hub->alphaOut, 0.2f + 2 * 0.2f, 0.02f);
    EXPECT_NEAR(Brightness(), hub->alphaOut, 0.01f);
    engine::Time::SetTimeScale(0);
    const float held = hub->alphaOut;
    tick(20);
    EXPECT_EQ(hub->alphaOut, held);
    engine::Time::SetTimeScale(1);
    // From about 0.6 a full second would add 2, so the exact 1 below needs the clamp.
    runFor(1.0);
    EXPECT_EQ(hub->alphaOut, 1);
    tick();
    EXPECT_NEAR(Brightness(), 0, 0.01f) << "at full the picture is no longer drawn";
    hub->FadeOutDone();
    EXPECT_FALSE(hub->fadeOut);
}

}  // namespace
