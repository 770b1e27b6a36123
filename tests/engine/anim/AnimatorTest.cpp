/*
 * Small animation controllers, built in code or parsed from JSON, are played on headless game
 * objects, and the tests check which state, sprite and events come out. Parameter changes are
 * acted on by the next tick; runFor then moves time on by a set number of seconds, so expected
 * frames follow from frame counts and rates. Sprites carry only a name, which makes the frame on
 * show readable as text such as "run2". The fixture remembers one renderer, that of the animator
 * made last, so a test with several animators compares their times or events instead.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using namespace engine;

// Only the name is filled in, since the tests tell frames apart by name and look at no pixels.
SpritePtr Frame(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

// The clip lasts frames / rate seconds: Clip("run", 4, 10) is 0.4 s long and holds run0 to run3.
// Event times and normalised times in the tests are worked out from this length.
AnimationClip Clip(const std::string& prefix, int frames, float rate, bool loop = true) {
    AnimationClip c;
    c.name = prefix;
    c.frameRate = rate;
    c.loop = loop;
    for (int i = 0; i < frames; ++i) c.frames.push_back(Frame(prefix + std::to_string(i)));
    return c;
}

// Idle and Run switch on the bool "Running"; a "Jump" trigger plays Jump once, back to Idle.
AnimatorControllerPtr HeroController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "hero";
    c->parameters = {{"Running", ParameterType::Bool, 0},
                     {"Jump", ParameterType::Trigger, 0},
                     {"Speed", ParameterType::Float, 0},
                     {"Kind", ParameterType::Int, 0}};
    // Transitions name states by their place in this list: 0 Idle, 1 Run, 2 Jump, 3 Fast. Putting
    // a state anywhere but at the end would redirect them, and a different first state would
    // change where the tests start.
    c->states = {{"Idle", Clip("idle", 2, 4)},
                 {"Run", Clip("run", 4, 10)},
                 {"Jump", Clip("jump", 3, 10, false)},
                 {"Fast", Clip("fast", 2, 10)}};
    // Each row gives the source, the target and the conditions, then optionally whether it waits
    // for an exit time and at which normalised time. A source of -1 matches whatever state is
    // playing. Jump's way back has no condition, only exit time 1.0, so it is taken after one full
    // play of 3 / 10 = 0.3 s.
    c->transitions = {
        {0, 1, {{"Running", ConditionMode::If, 0}}},
        {1, 0, {{"Running", ConditionMode::IfNot, 0}}},
        {-1, 2, {{"Jump", ConditionMode::If, 0}}},
        {2, 0, {}, true, 1.0f},
        {1, 3, {{"Speed", ConditionMode::Greater, 5}}},
        {-1, 0, {{"Kind", ConditionMode::Equals, 2}}},
    };
    return c;
}

class AnimatorTest : public HeadlessTest {
  protected:
    // The default argument is evaluated on each call, so animators made without a controller each
    // get a new one and edits to one don't reach another. Each call also points renderer at the
    // new object.
    Animator* MakeAnimator(AnimatorControllerPtr c = HeroController()) {
        auto* go = GameObject::Create("Hero");
        renderer = go->AddComponent<SpriteRenderer>();
        auto* a = go->AddComponent<Animator>();
        a->SetController(std::move(c));
        return a;
    }
    // Needs a MakeAnimator call first, as renderer is null until then. A renderer without a sprite
    // gives an empty string.
    std::string shown() const { return renderer->sprite ? renderer->sprite->name : ""; }
    SpriteRenderer* renderer = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndSetsItsSprite) {
    Animator* a = MakeAnimator();
    tick();
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_EQ(shown(), "idle0");
    runFor(0.25);  // 4 frames a second
    EXPECT_EQ(shown(), "idle1");
}

TEST_F(AnimatorTest, BoolParameterSwitchesStatesBothWays) {
    Animator* a = MakeAnimator();
    tick();
    a->SetBool("Running", true);
    tick();
    EXPECT_EQ(a->currentState(), "Run");
    EXPECT_EQ(shown(), "run0");
    EXPECT_TRUE(a->GetBool("Running"));
    a->SetBool("Running", false);
    tick();
    EXPECT_EQ(a->currentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransition) {
    Animator* a = MakeAnimator();
    tick();
    // The trigger's row starts from -1, so Idle needs no jump transition of its own.
    a->SetTrigger("Jump");
    tick();
    EXPECT_EQ(a->currentState(), "Jump");
    runFor(0.35);  // the 0.3 s jump ends; exit time takes it back
    EXPECT_EQ(a->currentState(), "Idle");
    // A trigger left set would match the -1 row again from Idle, so the state is checked once more
    // after further time has passed.
    runFor(0.5);
    EXPECT_EQ(a->currentState(), "Idle") << "the trigger must not fire twice";
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingOne) {
    Animator* a = MakeAnimator();
    // Both calls come before the first tick, so no transition is evaluated while the trigger is
    // set.
    a->SetTrigger("Jump");
    a->ResetTrigger("Jump");
    tick(3);
    EXPECT_EQ(a->currentState(), "Idle");
}

TEST_F(AnimatorTest, FloatAndIntConditions) {
    Animator* a = MakeAnimator();
    // Fast can be reached only from Run, and Run falls back to Idle unless Running stays true.
    a->SetBool("Running", true);
    tick();
    a->SetFloat("Speed", 5.0f);
    tick();
    EXPECT_EQ(a->currentState(), "Run") << "greater is strict";
    a->SetFloat("Speed", 5.5f);
    tick();
    EXPECT_EQ(a->currentState(), "Fast");
    // Fast has no transition of its own, so only the -1 row can leave it. Unlike a trigger, the
    // integer is not used up and still reads 2 afterwards.
    a->SetInteger("Kind", 2);
    tick();
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_EQ(a->GetInteger("Kind"), 2);
}

TEST_F(AnimatorTest, NormalisedTimeCountsLoops) {
    Animator* a = MakeAnimator();
    a->SetBool("Running", true);
    tick();  // enters Run at time 0
    runFor(0.2);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 0.01f);  // Run is 0.4 s long
    // The whole part counts finished loops and the fraction is the place in the current one: 0.6 s
    // / 0.4 s = 1.5, and half of four frames is index 2, hence run2.
    runFor(0.4);
    EXPECT_NEAR(a->normalizedTime(), 1.5f, 0.01f);
    EXPECT_EQ(shown(), "run2");
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_NEAR(info.length, 0.4f, 1e-6f);
}

TEST_F(AnimatorTest, OneShotClipHoldsItsLastFrame) {
    auto c = std::make_shared<AnimatorController>();
    // With no transitions nothing leaves the state when its 0.3 s are over. The sprite stays on
    // the last frame while normalised time keeps growing past 1.
    c->states = {{"Boom", Clip("boom", 3, 10, false)}};
    Animator* a = MakeAnimator(c);
    runFor(1.0);
    EXPECT_EQ(shown(), "boom2");
    EXPECT_GT(a->normalizedTime(), 1.0f);
}

// A component rather than a lambda, so that an event can be bound to an object that may be
// destroyed before the animator is.
struct Listener : Component {
    int steps = 0;
    void Step() { ++steps; }
};

TEST_F(AnimatorTest, ClipEventFiresOncePerLoop) {
    auto c = HeroController();
    // The cast gives write access to the shared controller. HeroController built it for this test
    // alone, and the event is added before an animator uses it.
    auto run = std::const_pointer_cast<AnimatorController>(c);
    run->states[1].clip.events.push_back({2, "Step"});  // 0.2 s into a 0.4 s loop
    Animator* a = MakeAnimator(c);
    auto* l = a->gameObject().AddComponent<Listener>();
    a->BindEvent("Step", l, &Listener::Step);
    a->SetBool("Running", true);
    tick();
    runFor(1.2);  // passes 0.2, 0.6 and 1.0
    EXPECT_EQ(l->steps, 3);
}

TEST_F(AnimatorTest, EventOnFrameZeroFiresWhenTheStateStarts) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Boom", Clip("boom", 3, 10, false)}};
    // At 10 frames a second End is due 0.2 s in, while Start belongs to the moment the state is
    // entered. As the clip does not loop, a full second raises each of them once.
    c->states[0].clip.events = {{0, "Start"}, {2, "End"}};
    Animator* a = MakeAnimator(c);
    std::vector<std::string> fired;
    a->BindEvent("Start", [&] { fired.push_back("Start"); });
    a->BindEvent("End", [&] { fired.push_back("End"); });
    runFor(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"Start", "End"}));
    // An explicit time of 0 restarts the state although it is already the current one. The
    // following 0.1 s stops short of End at 0.2 s, so only Start is added: 2 + 1 = 3.
    a->Play("Boom", 0, 0.0f);
    runFor(0.1);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(AnimatorTest, EventWithoutAHandlerIsReportedOnceAndHandlersOfDeadComponentsAreSkipped) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Loop", Clip("loop", 2, 20)}};
    // The events are listed out of frame order on purpose of coverage, and one has no handler. A
    // loop takes 2 / 20 = 0.1 s, so half a second meets Missing several times, yet it is logged
    // once.
    c->states[0].clip.events = {{1, "Missing"}, {0, "Tick"}};
    Animator* a = MakeAnimator(c);
    // The listener sits on its own object, so destroying it leaves the animator running and still
    // raising Tick.
    auto* helper = GameObject::Create("Helper")->AddComponent<Listener>();
    a->BindEvent("Tick", helper, &Listener::Step);
    runFor(0.5);
    EXPECT_EQ(log().Count("Missing"), 1);
    int before = helper->steps;
    EXPECT_GT(before, 3);
    Destroy(&helper->gameObject());
    runFor(0.5);  // must not reach the destroyed component
    EXPECT_EQ(log().Count("Missing"), 1);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    Animator* a = MakeAnimator();
    a->SetBool("Running", true);  // keeps Run from going back to Idle
    tick();
    // Play takes effect without waiting for a tick: the sprite is already frame 0.5 * 4 = 2 on the
    // next line.
    a->Play("Run", 0, 0.5f);
    EXPECT_EQ(a->currentState(), "Run");
    EXPECT_EQ(shown(), "run2");
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-5f);
    runFor(0.1);
    a->Play("Run");  // already playing: keeps its time
    EXPECT_NEAR(a->normalizedTime(), 0.75f, 0.01f);
    // An unknown state name leaves the current state playing and logs a warning.
    a->Play("Nowhere");
    EXPECT_EQ(a->currentState(), "Run");
    EXPECT_TRUE(log().Contains("Nowhere", LogLevel::Warning));
}

TEST_F(AnimatorTest, SpeedAndUpdateMode) {
    Animator* scaled = MakeAnimator();
    Animator* unscaled = MakeAnimator();
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    tick();
    const float s0 = scaled->normalizedTime(), u0 = unscaled->normalizedTime();
    Time::SetTimeScale(0);
    // At time scale 0 only the unscaled animator moves: 0.25 s of the 0.5 s Idle clip is 0.5 in
    // normalised time.
    runFor(0.25);
    EXPECT_FLOAT_EQ(scaled->normalizedTime(), s0);
    EXPECT_NEAR(unscaled->normalizedTime() - u0, 0.5f, 0.01f);  // Idle is 0.5 s
    Time::SetTimeScale(1);
    scaled->SetSpeed(2);
    runFor(0.1);
    // The scaled animator stood still until now, so s0 is still its starting point: 0.1 s * 2 /
    // 0.5 s = 0.4.
    EXPECT_NEAR(scaled->normalizedTime() - s0, 0.4f, 0.01f);  // 0.1 s at double speed
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndChangeNothing) {
    Animator* a = MakeAnimator();
    a->SetBool("Flying", true);
    a->SetBool("Flying", true);
    // Running is declared as a bool, so the float setter must not touch it; otherwise the animator
    // would go to Run.
    a->SetFloat("Running", 1.0f);  // wrong type
    tick();
    EXPECT_EQ(log().Count("'Flying'"), 1);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_FALSE(a->GetBool("Running"));
}

TEST_F(AnimatorTest, DeactivationResetsButDisablingTheComponentFreezes) {
    Animator* a = MakeAnimator();
    a->SetBool("Running", true);
    tick();
    runFor(0.1);
    // Disabling the component keeps state, time and parameters, so Run carries on when it is
    // enabled again.
    a->SetEnabled(false);
    float frozen = a->normalizedTime();
    runFor(0.2);
    EXPECT_FLOAT_EQ(a->normalizedTime(), frozen);
    a->SetEnabled(true);
    EXPECT_EQ(a->currentState(), "Run");

    // Switching the whole object off and on returns to the default state and resets the
    // parameters. No tick lies between the calls and the checks, so the reset doesn't wait for a
    // frame.
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_FALSE(a->GetBool("Running"));
}

TEST_F(AnimatorTest, AnimatorsRunBeforeLateUpdateSoItCanReplaceTheSprite) {
    struct Reskin : Component {
        std::string seen;
        // Records what the animator has set this frame, then overwrites it. If animators ran after
        // LateUpdate, the final sprite would be run0 without the skin_ prefix.
        void LateUpdate() override {
            auto* sr = GetComponent<SpriteRenderer>();
            seen = sr->sprite ? sr->sprite->name : "";
            sr->sprite = Frame("skin_" + seen);
        }
    };
    Animator* a = MakeAnimator();
    auto* r = a->gameObject().AddComponent<Reskin>();
    a->SetBool("Running", true);
    tick();
    EXPECT_EQ(r->seen, "run0");
    EXPECT_EQ(shown(), "skin_run0");
}

TEST_F(AnimatorTest, EventThatDestroysItsObjectEndsTheStepSafely) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Boom", Clip("boom", 2, 10, false)}};
    c->states[0].clip.events = {{1, "Done"}};
    Animator* a = MakeAnimator(c);
    GameObject* go = &a->gameObject();
    // The handler destroys the object whose animator is in the middle of its step. The count of 0
    // at the end shows that the animator has left the system.
    a->BindEvent("Done", [go] { Destroy(go); });
    runFor(0.5);
    EXPECT_EQ(runtime().Service<AnimationSystem>().count(), 0u);
}

// Animators advance in the order they were enabled; one an event switches off is skipped at
// once, one it switches on waits for the next frame, and one enabled again goes last.
TEST_F(AnimatorTest, EventsThatSwitchOtherAnimatorsKeepTheEnableOrder) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Once", Clip("once", 3, 10, false)}};
    c->states[0].clip.events = {{0, "Start"}};
    std::vector<std::string> started;
    // The handler copies name because the parameter is gone by the time the event fires; started
    // is held by reference so that all animators write to one list.
    auto make = [&](const std::string& name) {
        Animator* a = MakeAnimator(c);
        a->gameObject().SetName(name);
        a->BindEvent("Start", [&started, name] { started.push_back(name); });
        return a;
    };
    Animator* first = make("A");
    Animator* second = make("B");
    Animator* third = make("C");
    bool once = false;
    // Binding Start again replaces the handler from make, which is why A appears once for its
    // first start.
    first->BindEvent("Start", [&] {
        started.push_back("A");
        // A starts a second time after its reactivation below. Without this guard it would then
        // destroy the already destroyed B again and add another animator.
        if (once) return;
        once = true;
        Destroy(&second->gameObject());
        make("D");
    });
    tick();
    EXPECT_EQ(started, (std::vector<std::string>{"A", "C"}));
    tick();
    EXPECT_EQ(started, (std::vector<std::string>{"A", "C", "D"}));
    // C is switched back on before A, so C starts first although A was made earlier. D stays
    // enabled and its one-shot clip does not start again.
    for (Animator* a : {third, first}) {
        a->gameObject().SetActive(false);
        a->gameObject().SetActive(true);
    }
    tick();
    EXPECT_EQ(started, (std::vector<std::string>{"A", "C", "D", "C", "A"}));
    EXPECT_EQ(runtime().Service<AnimationSystem>().count(), 3u);
}

TEST_F(AnimatorTest, ControllerFromDataWithSpritesFromASheet) {
    const char* sheetText =
        "sheet dudes\nppu 24\npalette\n. transparent\nx #ffffff\n"
        "sprite walk_0\nx.\n.x\nsprite walk_1\n.x\nx.\n";
    // Registered before the controller is parsed, because FromJson already turns the frame names
    // into this sheet's sprites.
    Resources::Register("Art/Test/dudes", SpriteSheet::Parse(sheetText, "dudes"));
    auto c = AnimatorController::FromJson(R"({
        "parameters": [{"name": "Go", "type": "bool"}],
        "defaultState": "Stand",
        "states": [
          {"name": "Stand", "sheet": "Art/Test/dudes", "frames": ["walk_0"]},
          {"name": "Walk", "sheet": "Art/Test/dudes", "frames": ["walk_0", "walk_1"],
           "frameRate": 8, "events": [{"frame": 1, "function": "Step"}]}
        ],
        "transitions": [{"from": "Stand", "to": "Walk", "conditions": [{"parameter": "Go"}]}]
    })",
                                          "dude");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->states[1].clip.frames.size(), 2u);
    ASSERT_TRUE(c->states[1].clip.frames[1]);
    EXPECT_EQ(c->states[1].clip.frames[1]->name, "walk_1");
    Animator* a = MakeAnimator(c);
    int steps = 0;
    a->BindEvent("Step", [&] { ++steps; });
    a->SetBool("Go", true);
    tick();
    // Walk lasts 2 / 8 = 0.25 s and its event lies at 0.125 s; the next would come at 0.375 s, so
    // one step is counted.
    runFor(0.25);
    EXPECT_EQ(a->currentState(), "Walk");
    EXPECT_EQ(steps, 1);
    Resources::ClearCache();
}

TEST_F(AnimatorTest, MalformedControllersAreRejected) {
    ExpectLoggedError("Animation: bad controller 'bad'");
    // In order: broken JSON, no states, a repeated state name, an unknown default state, a frame
    // rate of 0, a transition to an unknown state, a condition on an undeclared parameter, an
    // unknown parameter type, and an event before frame 0.
    const char* bad[] = {
        "{",
        R"({"states": []})",
        R"({"states": [{"name": "A"}, {"name": "A"}]})",
        R"({"states": [{"name": "A"}], "defaultState": "B"})",
        R"({"states": [{"name": "A", "frameRate": 0}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C"}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "x"}]}]})",
        R"({"parameters": [{"name": "p", "type": "colour"}], "states": [{"name": "A"}]})",
        R"({"states": [{"name": "A", "frames": [], "events": [{"frame": -1, "function": "f"}]}]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // A new capture for each text, so an error logged for one cannot satisfy the check for the
        // next.
        LogCapture capture;
        EXPECT_FALSE(AnimatorController::FromJson(text, "bad"));
        EXPECT_TRUE(capture.Contains("Animation:", LogLevel::Error));
    }
}

TEST_F(AnimatorTest, MissingControllerFileIsReportedOnce) {
    ExpectLoggedError("Animation: no controller at");
    EXPECT_FALSE(AnimatorController::Load("Art/Animations/none_such"));
    EXPECT_FALSE(AnimatorController::Load("Art/Animations/none_such"));
    EXPECT_FALSE(AnimatorController::Load("Art/../../etc/passwd"));
    // Both loads of the same path return null, but only one of them logs.
    EXPECT_EQ(log().Count("none_such"), 1);
    AnimatorController::ClearCache();
}

}  // namespace
}  // namespace velkor::test
