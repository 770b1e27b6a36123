// The order of a frame's phases and the fixed-step count under time scale.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Subsystem.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/HeadlessFixture.h"

using engine::GameObject;
using velkor::test::Journal;
using velkor::test::Recorder;

namespace {
class FrameTest : public velkor::test::HeadlessTest {
  protected:
    Journal j;
};

// Writes a word for each phase into the same journal the components use, so one list shows how
// subsystem phases and component hooks interleave.
struct PhaseSpy : engine::Subsystem {
    Journal* j;
    explicit PhaseSpy(Journal* journal) : j(journal) {}
    void PollInput() override { j->push_back("input"); }
    void PhysicsStep(float) override { j->push_back("physics"); }
    void DispatchContacts() override { j->push_back("contacts"); }
    void Animate() override { j->push_back("animate"); }
    void Render() override { j->push_back("render"); }
    void PostRender() override { j->push_back("post"); }
    void EndOfFrame() override { j->push_back("endframe"); }
};

// Start sets off both kinds of deferred work, so their place in the frame shows up next to the
// ordinary hooks.
struct Everything : Recorder {
    using Recorder::Recorder;
    void Start() override {
        Note("Start");
        // Even with no delay the call doesn't run inside Start; the expected journal has it after
        // Update in the same frame.
        Invoke(&Everything::Delayed, 0.0f);
        StartCoroutine(&Everything::Waits);
    }
    void Delayed() { Note("invoke"); }
    engine::Routine Waits() {
        // Puts the first note in frame 2, after Update. The second wait then resumes after "post"
        // but before "endframe".
        co_await engine::NextFrame{};
        Note("routine");
        co_await engine::WaitEndOfFrame{};
        Note("endofframe-routine");
    }
};
}  // namespace

TEST_F(FrameTest, PhasesRunInTheDesignedOrder) {
    PhaseSpy spy(&j);
    runtime().AddSubsystem(&spy);
    GameObject::Create("g")->AddComponent<Everything>(&j, "");
    // Drops what creating the component recorded, so the journal begins with the first frame's
    // "input".
    j.clear();
    tick(1, 0.02);  // frame 1: Start, one fixed step
    tick(1, 0.02);  // frame 2: the routine wakes after NextFrame
    // The spy is a local variable, so the runtime must let go of it before the test returns.
    runtime().RemoveSubsystem(&spy);
    // Frame 2 begins at the second "input"; searching from begin() + 1 skips the one at index 0.
    Journal second(
        j.begin() + static_cast<long>(std::find(j.begin() + 1, j.end(), "input") - j.begin()),
        j.end());
    // Twelve entries reach as far as "post", so this comparison leaves out the end of frame 1.
    EXPECT_EQ(Journal(j.begin(), j.begin() + 12),
              (Journal{"input", "Start", "FixedUpdate", "physics", "contacts", "Update", "invoke",
                       "animate", "LateUpdate", "render", "OnGUI", "post"}));
    EXPECT_EQ(second, (Journal{"input", "FixedUpdate", "physics", "contacts", "Update", "routine",
                               "animate", "LateUpdate", "render", "OnGUI", "post",
                               "endofframe-routine", "endframe"}));
}

TEST_F(FrameTest, UpdateOrderIsCreationOrder) {
    // The names are out of alphabetical order, so sorting by name would fail the test.
    for (auto name : {"c", "a", "b"}) GameObject::Create(name)->AddComponent<Recorder>(&j, name);
    j.clear();
    tick();
    Journal updates;
    for (auto& e : j)
        if (e.find(".Update") != std::string::npos) updates.push_back(e);
    EXPECT_EQ(updates, (Journal{"c.Update", "a.Update", "b.Update"}));
}

namespace {
struct FixedCounter : engine::Component {
    int steps = 0;
    float stepLength = 0;
    void FixedUpdate() override {
        ++steps;
        // Inside FixedUpdate this is the length of the fixed step, not of the frame.
        stepLength = engine::Time::deltaTime();
    }
};
}  // namespace

TEST_F(FrameTest, FixedStepsFollowTheTimeScale) {
    struct Case {
        float scale;
        // Steps are 0.02 s of game time, so one real second at scale 0.5 gives 0.5 / 0.02 = 25.
        int steps;
    } cases[] = {{0.0f, 0}, {0.5f, 25}, {1.0f, 50}, {2.0f, 100}};
    for (const auto& c : cases) {
        // A new runtime for each case, so no counter or leftover time carries over.
        restartRuntime();
        auto* counter = GameObject::Create("f")->AddComponent<FixedCounter>();
        engine::Time::SetTimeScale(c.scale);
        tick(60, 1.0 / 60);  // one second of real time
        // Sixty additions of 1/60 can land just short of a step boundary, hence the tolerance of
        // one.
        EXPECT_NEAR(counter->steps, c.steps, 1) << "time scale " << c.scale;
        if (c.steps) {
            EXPECT_FLOAT_EQ(counter->stepLength, 0.02f) << "steps never change length";
        }
    }
}

TEST_F(FrameTest, LongFramesAreClampedToTheMaximumDelta) {
    tick(1, 5.0);
    // The cap applies to the frame's delta only; the real-time clock below still moves the full 5
    // s.
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 5.0f, 1e-4);
}

TEST_F(FrameTest, TimeScaleStopsGameTimeButNotRealTime) {
    engine::Time::SetTimeScale(0);
    tick(30, 1.0 / 60);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.0f);
    // 30 frames of 1/60 s make 0.5 s, while game time has stayed at zero.
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.5f, 1e-4);
    EXPECT_EQ(engine::Time::frameCount(), 30);
}
