// Touches from SDL fingers and the mouse (finger 0), and the shake stand-in.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "tests/engine/input/SdlEvents.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

class TouchTest : public HeadlessTest {
  protected:
    InputSystem& input() { return runtime().Service<InputSystem>(); }
    // Goes straight to the service. The tests tick before they read Input, since that is when a
    // frame's events show.
    void send(const SDL_Event& e) { input().HandleEvent(e); }
};

TEST_F(TouchTest, MouseDragIsTouchZeroThroughEveryPhase) {
    send(MouseButtonEvent(100, 60, true));  // window y 60 of 360 is screen y 300
    tick();
    ASSERT_EQ(Input::touchCount(), 1);
    auto t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vector2{100, 300}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    tick();
    // No event came in between, but the button is still down, so the touch stays listed without
    // moving.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Two motions within one frame give one Moved touch. Its delta runs from last frame's (100,
    // 300) to (120, 340), where window y 20 becomes 360 - 20 = 340.
    send(MouseMotionEvent(110, 40));
    send(MouseMotionEvent(120, 20));
    tick();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vector2{120, 340}));
    EXPECT_EQ(t.deltaPosition, (Vector2{20, 40})) << "summed over the frame, y up";
    EXPECT_EQ(Input::mousePosition().y, 340.0f);

    // The release is visible for one frame, as an Ended touch and as a button up, and the touch is
    // gone on the tick after.
    send(MouseButtonEvent(120, 20, false));
    tick();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    tick();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, ClickWithinOneFrameStillBeginsAndEnds) {
    send(MouseButtonEvent(10, 10, true));
    // The release arrives before the press has been seen by a frame, so the end is held back until
    // the next tick.
    send(MouseButtonEvent(10, 10, false));
    tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(TouchTest, FingersGetSmallIdsAndMouseEchoesOfTouchesAreIgnored) {
    engine::DisplayMapping map;
    // The window is twice the 640x360 screen. The first finger, at 0.25 and 0.5, is window pixel
    // (320, 360), which is screen (160, 180) once halved and with y flipped. The second is at the
    // top edge, so its y is 360.
    map.windowWidth = 1280;
    map.windowHeight = 720;
    input().SetDisplayMapping(map);
    send(FingerEvent(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    send(FingerEvent(SDL_FINGERDOWN, 42, 0.75f, 0.0f));
    // SDL's synthetic mouse for the first finger must not become a second touch 0.
    send(MouseButtonEvent(320, 360, true, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    tick();
    ASSERT_EQ(Input::touchCount(), 2);
    // Id 0 belongs to the mouse, so fingers count from 1 in the order they arrive, whatever large
    // ids SDL gives them.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{160, 180}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{480, 360}));

    send(FingerEvent(SDL_FINGERUP, 9001, 0.25f, 0.5f));
    tick();
    // The lifted finger keeps its place in the list while it reports Ended, so the other one is
    // still at index 1.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    send(FingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    tick();
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and id now differ: the older touch, id 2, has moved up to index 0 and the new finger
    // follows it with id 1. Code that tracks a touch must go by fingerId.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1) << "a freed id is reused";
    // Motion of a finger we never saw begin is dropped.
    send(FingerEvent(SDL_FINGERMOTION, 555, 0.1f, 0.1f));
    tick();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(TouchTest, LetterboxedWindowMapsIntoTheScreen) {
    engine::DisplayMapping map;
    map.windowWidth = 1000;
    map.windowHeight = 1000;
    map.viewport = {20, 200, 960, 540};  // the 640x360 screen shown at 1.5x
    input().SetDisplayMapping(map);
    // Window point (500, 740) lies 480 right of and 540 below the viewport's top left corner.
    // Divided by 1.5 that is (320, 360) from the top, the middle of the screen's bottom edge, so y
    // is 0.
    send(MouseMotionEvent(20 + 480, 200 + 540));
    tick();
    EXPECT_EQ(Input::mousePosition().x, 320.0f);
    EXPECT_EQ(Input::mousePosition().y, 0.0f);
}

TEST_F(TouchTest, ShakeKeyAndButtonGiveASpikeAPhoneFilterNotices) {
    // The hero's low-pass shake filter: a sharp shake is a squared jolt of at least 0.4225.
    auto sharpShakes = [&](int frames) {
        // The filter starts from the current reading, so each call judges only the changes during
        // its own frames.
        engine::Vector3 low = Input::acceleration();
        int sharp = 0;
        for (int i = 0; i < frames; ++i) {
            tick();
            engine::Vector3 a = Input::acceleration();
            // The filter moves before the difference is taken, so d is 29/30 of the jolt. A jolt
            // from rest must therefore be about 0.67 long, not 0.65, for its square to reach
            // 0.4225.
            low = engine::Vector3::Lerp(low, a, 1.0f / 30.0f);
            engine::Vector3 d = a - low;
            // The comparison adds 1 or 0, which makes this a count of sharp frames.
            sharp += d.x * d.x + d.y * d.y + d.z * d.z >= 0.4225f;
        }
        return sharp;
    };
    tick();
    EXPECT_EQ(sharpShakes(30), 0) << "a resting phone does not shake";
    EXPECT_EQ(Input::acceleration(), InputSystem::kRestingAcceleration);

    send(KeyEvent(KeyCode::Z, true));
    EXPECT_GT(sharpShakes(10), 0);
    EXPECT_EQ(Input::acceleration(), InputSystem::kRestingAcceleration) << "the spike passes";
    EXPECT_EQ(sharpShakes(10), 0) << "holding the key is one shake";

    // Z is still held here, so the pad button has to start a shake of its own.
    send(PadButtonEvent(0, engine::GamepadButton::LeftShoulder, true));
    EXPECT_GT(sharpShakes(10), 0);
    EXPECT_FALSE(Input::gyro().enabled);
}

}  // namespace
}  // namespace velkor::test
