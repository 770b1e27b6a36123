// Named buttons and axes from the keyboard and game controllers.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "tests/engine/input/SdlEvents.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::InputSystem;
using engine::KeyCode;

class ButtonsTest : public HeadlessTest {
  protected:
    // Looked up on each call and not stored, because restartRuntime replaces the runtime and its
    // services in the middle of a test.
    InputSystem& input() { return runtime().Service<InputSystem>(); }
    // Feeds an event straight to the input system. Tests call tick afterwards, as named inputs are
    // worked out once per frame.
    void send(const SDL_Event& e) { input().HandleEvent(e); }
};

// The hero's rule for action inputs: act on a non-zero raw value while not in use.
struct InUseFlag {
    bool inUse = false;
    int acted = 0;
    // A zero reading arms the flag again, so the caller has to read each frame; a release it does
    // not see would swallow the next press.
    void Read(float raw) {
        if (raw != 0 && !inUse) {
            ++acted;
            inUse = true;
        } else if (raw == 0) {
            inUse = false;
        }
    }
};

struct ActionCase {
    const char* name;
    KeyCode key;
    GamepadButton pad;
};

const ActionCase kActions[] = {
    {"Cancel", KeyCode::Escape, GamepadButton::B}, {"Fire1", KeyCode::X, GamepadButton::X},
    {"Jump", KeyCode::UpArrow, GamepadButton::A},  {"Friend", KeyCode::F, GamepadButton::Y},
    {"Pause", KeyCode::P, GamepadButton::Start},
};

TEST_F(ButtonsTest, HeldActionKeyActsOncePerPress) {
    for (const auto& c : kActions) {
        SCOPED_TRACE(c.name);
        InUseFlag flag;
        int downs = 0;
        int heldFrames = 0;
        // Runs one frame and reads each kind of query once, so the totals count frames in which
        // the query was true.
        auto frame = [&] {
            tick();
            flag.Read(Input::GetAxisRaw(c.name));
            downs += Input::GetButtonDown(c.name);
            heldFrames += Input::GetButton(c.name);
        };
        send(KeyEvent(c.key, true));
        frame();
        for (int i = 0; i < 20; ++i) {
            send(KeyEvent(c.key, true, /*repeat=*/true));  // the OS repeating a held key
            frame();
        }
        EXPECT_EQ(flag.acted, 1);
        EXPECT_EQ(downs, 1);
        // The frame of the press plus the 20 frames with repeats. A repeat keeps the button held
        // but is not a new press.
        EXPECT_EQ(heldFrames, 21);
        EXPECT_EQ(Input::GetAxisRaw(c.name), 1.0f);

        send(KeyEvent(c.key, false));
        // The frame after the release reads zero, which arms the flag for the controller press
        // that follows.
        frame();
        EXPECT_TRUE(Input::GetButtonUp(c.name));
        EXPECT_EQ(Input::GetAxisRaw(c.name), 0.0f);

        // The same through a controller button: a new press acts again, once.
        send(PadButtonEvent(3, c.pad, true));
        // Ten held frames add just one action and one press, so both totals go from 1 to 2.
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_EQ(flag.acted, 2);
        EXPECT_EQ(downs, 2);
        send(PadButtonEvent(3, c.pad, false));
        frame();
    }
}

TEST_F(ButtonsTest, SecondKeyOfAHeldActionIsNotANewPress) {
    send(KeyEvent(KeyCode::X, true));
    tick();
    ASSERT_TRUE(Input::GetButtonDown("Fire1"));
    // Fire1 answers to both keys. Press and release are judged for the button as a whole, so it
    // goes up only when the last held key does.
    send(KeyEvent(KeyCode::LeftControl, true));
    tick();
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    send(KeyEvent(KeyCode::X, false));
    tick();
    EXPECT_FALSE(Input::GetButtonUp("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    send(KeyEvent(KeyCode::LeftControl, false));
    tick();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(ButtonsTest, PressAndReleaseBetweenFramesIsSeenForOneFrame) {
    // Two full taps arrive before one tick. They are played out one change per frame: down, up,
    // down, up, so a frame-based reader misses neither.
    send(KeyEvent(KeyCode::P, true));
    send(KeyEvent(KeyCode::P, false));
    send(KeyEvent(KeyCode::P, true));
    send(KeyEvent(KeyCode::P, false));
    tick();
    EXPECT_TRUE(Input::GetButtonDown("Pause"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
    EXPECT_EQ(Input::GetAxisRaw("Pause"), 1.0f);
    tick();
    EXPECT_TRUE(Input::GetButtonUp("Pause"));
    tick();
    EXPECT_TRUE(Input::GetButtonDown("Pause")) << "the second tap is kept, a frame later";
    tick();
    EXPECT_TRUE(Input::GetButtonUp("Pause"));
    EXPECT_FALSE(Input::GetButton("Pause"));
}

TEST_F(ButtonsTest, JumpAxisSignsAndStickDeadZone) {
    struct Case {
        std::vector<SDL_Event> events;
        float jump;
    };
    const int16_t full = 32767;
    // Keys for opposite directions add up, so Space at +1 and DownArrow at -1 give 0. The last
    // case puts the stick at about a third of its travel, which still lies in the dead zone.
    const Case cases[] = {
        {{KeyEvent(KeyCode::UpArrow, true)}, 1},
        {{KeyEvent(KeyCode::S, true)}, -1},
        {{KeyEvent(KeyCode::Space, true), KeyEvent(KeyCode::DownArrow, true)}, 0},
        {{PadButtonEvent(0, GamepadButton::DPadDown, true)}, -1},
        // Stick y grows downwards; pushed fully up it jumps.
        {{PadAxisEvent(0, GamepadAxis::LeftY, -full)}, 1},
        // A stick resting a little off centre does nothing.
        {{PadAxisEvent(0, GamepadAxis::LeftY, full / 3)}, 0},
    };
    for (const auto& c : cases) {
        // The cases do not release what they press, so each needs a new runtime with nothing held.
        restartRuntime();
        for (const auto& e : c.events) send(e);
        tick();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Jump"), c.jump);
    }
}

TEST_F(ButtonsTest, HorizontalEasesInSnapsOnReversalAndFallsBack) {
    send(KeyEvent(KeyCode::RightArrow, true));
    tick(10);  // 10/60 s at 3 units per second
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // At the same rate 40 frames would give 2.0; the value stops at 1.
    tick(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    send(KeyEvent(KeyCode::RightArrow, false));
    send(KeyEvent(KeyCode::A, true));
    // Release and opposite press arrive in the same frame. Easing on from 1 would give about 0.95;
    // dropping to zero first gives one step of 3/60, or -0.05.
    tick();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4) << "reversal starts from zero";

    send(KeyEvent(KeyCode::A, false));
    // Two frames are enough to fall back from -0.05, and the value lands on zero without swinging
    // past it.
    tick(2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(ButtonsTest, TwoControllersAndARemovedOneLetsGo) {
    send(PadButtonEvent(1, GamepadButton::X, true));
    send(PadButtonEvent(2, GamepadButton::X, true));
    tick();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    send(PadButtonEvent(1, GamepadButton::X, false));
    tick();
    EXPECT_TRUE(Input::GetButton("Fire1")) << "still held on the other controller";
    // The negative end of the stick's range is one step longer than the positive end, yet it still
    // reads exactly -1.
    send(PadAxisEvent(2, GamepadAxis::LeftX, -32768));
    tick();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // No button or stick event follows, so removing the controller has to release the button and
    // centre the axis by itself.
    send(PadRemovedEvent(2));
    tick();
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(ButtonsTest, LosingFocusReleasesHeldKeys) {
    send(KeyEvent(KeyCode::RightArrow, true));
    send(KeyEvent(KeyCode::Return, true));
    tick();
    // No key-up events are sent; the loss of focus alone has to release both keys, and the release
    // is still reported as one.
    send(FocusLostEvent());
    tick();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(ButtonsTest, EscapeAndThePhoneBackButtonAreCancel) {
    for (KeyCode k : {KeyCode::Escape, KeyCode::AndroidBack}) {
        send(KeyEvent(k, true));
        tick();
        EXPECT_GT(Input::GetAxisRaw("Cancel"), 0.0f) << engine::KeyCodeName(k);
        // Released before the next key is tried, so its reading cannot come from this one.
        send(KeyEvent(k, false));
        tick();
    }
}

TEST_F(ButtonsTest, UnknownNameReadsZeroAndIsLoggedOnce) {
    ExpectLoggedError("Input axis Horizontal3 is not set up");
    tick();
    EXPECT_FALSE(Input::HasAxis("Horizontal3"));
    EXPECT_TRUE(Input::HasAxis("Horizontal2"));
    // Two lookups of the unknown name follow, yet the message is counted once. Otherwise a lookup
    // made each frame would flood the log.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal3"), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown("Horizontal3"));
    EXPECT_EQ(log().Count("Input axis Horizontal3 is not set up"), 1);
}

TEST_F(ButtonsTest, ResetInputAxesSilencesTheFrameAndAHeldKeyNeedsANewPress) {
    send(KeyEvent(KeyCode::RightArrow, true));
    send(KeyEvent(KeyCode::X, true));
    tick(30);
    ASSERT_GT(Input::GetAxis("Horizontal"), 0.9f);
    Input::ResetInputAxes();
    // The reset works at once, within the current frame and without a tick.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Fire1"), 0.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::X));
    // The keys were not released, so the raw axis is back at 1. The eased value restarts with one
    // step of 0.05, and Fire1 does not count as pressed anew.
    tick();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f) << "still held";
    EXPECT_LT(Input::GetAxis("Horizontal"), 0.1f) << "eases in again from zero";
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
}

TEST_F(ButtonsTest, OnScreenControlsFeedNamedInputsNextFrame) {
    // Values set from outside are held back until the next tick, so the reading just below is
    // still 0.
    input().SetVirtualAxis("Horizontal", -1);
    input().PressButton("Fire1");
    EXPECT_EQ(Input::GetAxisRaw("Fire1"), 0.0f);
    tick();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    // A virtual axis keeps its value until it is set again, so letting go takes an explicit 0.
    input().SetVirtualAxis("Horizontal", 0);
    input().ReleaseButton("Fire1");
    tick();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

// Uses no fixture, so no runtime exists, which the first check makes sure of. The static queries
// then answer with resting values instead of failing; finger id -1 stands for no touch.
TEST(InputWithoutRuntime, AnswersNothingPressed) {
    ASSERT_EQ(engine::Runtime::CurrentOrNull(), nullptr);
    EXPECT_EQ(Input::GetAxisRaw("Fire1"), 0.0f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::acceleration(), InputSystem::kRestingAcceleration);
}

}  // namespace
}  // namespace velkor::test
