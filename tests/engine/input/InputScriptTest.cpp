// Input laid out by frame for headless runs.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using engine::Input;
using engine::InputSystem;
using engine::TouchPhase;
using engine::Vector2;

// A test writes steps into the script, then ticks the runtime and reads the result through the
// static Input calls, just as game code would.
class InputScriptTest : public HeadlessTest {
  protected:
    // Looked up on each call rather than kept, since one test restarts the runtime between its
    // runs.
    InputSystem& input() { return runtime().Service<InputSystem>(); }
};

TEST_F(InputScriptTest, StepsLandOnTheirFrames) {
    // At() sets the frame for the steps chained after it. Frames may be given out of order: the
    // axis step for frame 4 is added after the release on frame 5.
    input().script().At(3).Press("Jump").At(5).Release("Jump").At(4).SetAxis("Horizontal", -0.5f);
    input().script().At(6).BeginTouch(2, {50, 60}).At(7).MoveTouch(2, {50, 160}).At(8).EndTouch(2);
    std::vector<int64_t> jumpDown, touchFrames;
    // Nine ticks cover frames 1 to 9, one more than the last step on frame 8, so the ended touch
    // has a frame in which to disappear.
    for (int i = 0; i < 9; ++i) {
        tick();
        if (Input::GetButtonDown("Jump")) jumpDown.push_back(engine::Time::frameCount());
        if (engine::Time::frameCount() == 4) {
            EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
            // A held button also reads as 1 on the raw axis of the same name. Jump went down on
            // frame 3 and is due up on frame 5.
            EXPECT_EQ(Input::GetAxisRaw("Jump"), 1.0f);
        }
        if (engine::Time::frameCount() == 5) {
            EXPECT_TRUE(Input::GetButtonUp("Jump"));
        }
        if (Input::touchCount() > 0) touchFrames.push_back(engine::Time::frameCount());
        if (engine::Time::frameCount() == 7) {
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
            // The touch began at y 60 on frame 6 and moves to y 160 here, so the delta is 160 - 60
            // = 100 upwards.
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 100}));
        }
        if (engine::Time::frameCount() == 8) {
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
        }
    }
    // Jump is held through frame 4 as well, yet the down edge is reported on frame 3 alone.
    EXPECT_EQ(jumpDown, (std::vector<int64_t>{3}));
    // Frame 8 counts because an ended touch stays listed for the frame that reports its end.
    EXPECT_EQ(touchFrames, (std::vector<int64_t>{6, 7, 8}));
    EXPECT_TRUE(input().script().empty());
}

TEST_F(InputScriptTest, ATouchThatBeginsAndEndsOnOneFrameSpansTwo) {
    // Both steps fall on frame 2. The touch shows Began there and Ended on frame 3, so a reader
    // polling once a frame sees both phases.
    input().script().At(2).BeginTouch(1, {10, 10}).EndTouch(1, {12, 10});
    tick(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    tick();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{12, 10}));
}

TEST_F(InputScriptTest, TextScriptKeepsGoodLinesAndLogsBadOnes) {
    const char* text =
        "# a run: press fire, then swipe up\n"
        "2 press Fire1\n"
        "3 release Fire1   # trailing comment\n"
        "4 key-down Return\n"
        "4 touch-begin 1 320 100\n"
        "5 touch-move 1 320 200\n"
        "6 touch-end 1\n"
        "7 shake\n"
        "8 pad-down Start\n"
        "\n"
        "0 press Fire1\n"  // frames start at 1
        "x press Fire1\n"
        "9 axis Horizontal 7\n"  // out of range
        "9 axis Horizontal nan\n"
        "9 key-down Enterr\n"
        "9 touch-begin 99 1 1\n"  // no such finger
        "9 touch-begin 1 1\n"     // missing y
        "9 jump\n"
        "9\n";
    int added = input().script().Parse(text);
    EXPECT_EQ(added, 8);
    EXPECT_EQ(log().Count("Input script line"), 9);
    EXPECT_TRUE(log().Contains("Input script line 15: unknown key Enterr"));

    // Each tick below stops on a frame with steps: 2, then 4, 7 and 8.
    tick(2);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    tick(2);
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Return));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    tick(3);
    // Frame 7 is the shake.
    EXPECT_NE(Input::acceleration(), InputSystem::kRestingAcceleration);
    tick();
    EXPECT_TRUE(Input::GetButtonDown("Pause"));
}

TEST_F(InputScriptTest, SameScriptSameStateEveryRun) {
    auto run = [&] {
        // A fresh runtime makes frames 2 and 20 mean the same in both runs and leaves no axis
        // value behind from the first.
        restartRuntime();
        input().script().At(2).Press("Horizontal").At(20).Release("Horizontal");
        std::vector<float> values;
        for (int i = 0; i < 30; ++i) {
            tick();
            values.push_back(Input::GetAxis("Horizontal"));
        }
        return values;
    };
    auto first = run();
    // Floats are compared exactly, with no tolerance, because the runs must repeat bit for bit.
    EXPECT_EQ(first, run());
    // Index 10 is frame 11, between the press and the release. Without this check two runs of
    // nothing but zeros would pass.
    EXPECT_GT(first[10], 0.0f);
}

}  // namespace
}  // namespace velkor::test
