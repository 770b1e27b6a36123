// How input drives the hero on the real run scene: the once-per-press action inputs, touch
// gestures, the on-screen button layouts and the phone shake.
#include "engine/core/Find.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "game/run/OnScreenControlsPosition.h"
#include "game/run/PlayerActionButton.h"
#include "game/screens/GUIManager.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {
namespace {

// Input is written into a script keyed by frame number, and the hero acts on it when tick reaches
// that frame. The tests then read the run's shot and jump counters, or count uses of the friend's
// power through its signal. Entries have to be in the script before the tick that plays them.
// Tests with several cases restart the runtime for each, so counters and held inputs start fresh.
class ControlSchemesTest : public RunSceneTest {
  public:
    // Counts each use of the friend's power (the hero then hides the friend button).
    void CountFriendPowers(int& uses) {
        // The callback keeps a reference to the caller's counter, which must still exist whenever
        // the power can be used.
        hero().onHideFriendsButton.Connect(*engine::GameObject::Create("FriendsButton"),
                                           [&uses] { ++uses; });
    }
    engine::InputSystem& input() { return runtime().Service<engine::InputSystem>(); }
    // Input laid out for a frame `ahead` of the current one.
    engine::InputScript& at(int ahead = 1) {
        // Counted from the current frame at the time of the call: on frame 100, at() is frame 101
        // and at(2) is frame 102. The same offset means a later frame once tick has run.
        return input().script().At(engine::Time::frameCount() + ahead);
    }
    // A finger put down at `from`, lifted at `to` `frames` later.
    void Gesture(engine::Vector2 from, engine::Vector2 to, int frames) {
        at(1).BeginTouch(0, from);
        at(1 + frames).EndTouch(0, to);
        // Runs one frame past the lift. With frames = 5 the finger goes down on the 1st frame,
        // lifts on the 6th, and 7 frames run.
        tick(frames + 2);
    }
    // Screen centre of a button in the shown layouts.
    engine::Vector2 Centre(const char* layout, const char* button) {
        engine::GameObject* g = engine::GameObject::Find(layout);
        // A missing layout or button records a failure and returns the origin, so the calling test
        // goes on to its end instead of stopping on a null pointer.
        EXPECT_NE(g, nullptr) << layout;
        if (!g) return {};
        for (auto* b : g->GetComponentsInChildren<PlayerActionButton>()) {
            if (b->gameObject().name() != button) continue;
            engine::Vector3 c[4];
            engine::RectTransform::Of(b->gameObject()).GetWorldCorners(c);
            // Corners 0 and 2 lie on a diagonal, so their average is the centre: (10, 20) and (50,
            // 60) give (30, 40).
            return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        }
        ADD_FAILURE() << button;
        return {};
    }
    static constexpr engine::Vector2 kMiddle{320, 180};
};

TEST_F(ControlSchemesTest, EachActionInputActsOncePerPress) {
    Load();
    int friends = 0;
    CountFriendPowers(friends);

    // "Fire1" shoots only once play has started.
    at().Press("Fire1");
    // The release falls within the 8 frames, so the button is up again before play starts.
    at(5).Release("Fire1");
    tick(8);
    EXPECT_EQ(rec().thisRunShots, 0);
    StartRun();
    at().Press("Fire1");
    tick(20);
    EXPECT_EQ(rec().thisRunShots, 1);
    at().Release("Fire1");
    // One frame with the button up is enough for the next press to count.
    at(2).Press("Fire1");
    tick(4);
    EXPECT_EQ(rec().thisRunShots, 2);
    at().Release("Fire1");

    // "Jump" held up jumps once; the axis must return to 0 for the double jump.
    at().SetAxis("Jump", 1);
    tick(30);
    EXPECT_EQ(rec().thisRunTimesJumped, 1);
    at().SetAxis("Jump", 0);
    // The axis is at 0 for a single frame between the two jumps.
    at(2).SetAxis("Jump", 1);
    tick(4);
    EXPECT_EQ(rec().thisRunTimesJumped, 2);
    at().SetAxis("Jump", 0);
    tick(2);

    // "Friend" held calls the power once, even when a new friend arrives meanwhile.
    rec().friendActive = true;
    at().Press("Friend");
    tick(3);
    EXPECT_EQ(friends, 1);
    // Using the power clears the flag, so it has to be set again below for the held key to have
    // something to use.
    EXPECT_FALSE(rec().friendActive);
    rec().friendActive = true;
    tick(3);
    EXPECT_EQ(friends, 1);
    at().Release("Friend");
    tick(2);

    // "Pause" held pauses once; resuming under the held key does not pause again.
    at().Press("Pause");
    tick(2);
    EXPECT_TRUE(rec().gamePaused);
    gm().ResumeGame();
    tick(5);
    EXPECT_FALSE(rec().gamePaused);
}

TEST_F(ControlSchemesTest, TouchGestures) {
    struct Case {
        const char* name;
        engine::Vector2 move;
        int frames;
        int shots, jumps;
    };
    // The 35 px move counts as neither a tap nor a swipe. The same 100 px upwards jumps when done
    // in 24 frames but not in 36. The sideways case is also 100 px long, but its 80 across
    // outweighs its 60 up.
    for (Case c :
         {Case{"tap", {3, 2}, 5, 1, 0}, Case{"exactly 35 px", {0, 35}, 5, 0, 0},
          Case{"quick swipe up", {0, 100}, 24, 0, 1}, Case{"slow swipe up", {0, 100}, 36, 0, 0},
          Case{"mostly sideways", {80, 60}, 10, 0, 0}}) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        Load();
        StartRun();  // before play the start menu and its touch blocker take every touch
        Gesture(kMiddle, kMiddle + c.move, c.frames);
        EXPECT_EQ(rec().thisRunShots, c.shots);
        EXPECT_EQ(rec().thisRunTimesJumped, c.jumps);
    }
}

TEST_F(ControlSchemesTest, SwipeDownChangesTheMagnetLane) {
    Load();
    StartRun();
    rec().moneyMagnetActive = true;
    // Starting on the middle lane leaves room for exactly one step down.
    hero().transform().SetPosition({heroPos().x, PlayerController::kMagnetMiddleLane, 0});
    hero().StartMagnet();
    // Screen y grows upwards, so a negative move is a swipe down.
    Gesture(kMiddle, kMiddle + engine::Vector2{0, -90}, 10);
    EXPECT_FLOAT_EQ(heroPos().y, PlayerController::kMagnetBottomLane);
}

TEST_F(ControlSchemesTest, TouchesOverTheInterfaceOrWithButtonSchemesDoNothing) {
    Load();
    rec().controlScheme = 1;
    Gesture(kMiddle, kMiddle, 3);
    Gesture(kMiddle, kMiddle + engine::Vector2{0, 100}, 10);
    EXPECT_EQ(rec().thisRunShots, 0);
    EXPECT_EQ(rec().thisRunTimesJumped, 0);

    rec().controlScheme = 0;
    engine::Canvas* canvas = engine::DefaultControls::CreateCanvas("Blocker", 50);
    engine::DefaultControls::CreateTouchBlocker(canvas->transform());
    tick(2);
    Gesture(kMiddle, kMiddle, 3);
    EXPECT_EQ(rec().thisRunShots, 0);
    EXPECT_TRUE(hero().IsPointerOverUIObject());
}

TEST_F(ControlSchemesTest, ButtonLayoutsShowByScheme) {
    struct Case {
        int scheme;
        bool one, two, threeBefore, threePlaying;
    };
    // Schemes 1 and 2 show their layout before play starts, scheme 3 only once the run has begun,
    // and scheme 0 shows none.
    for (Case c : {Case{0, false, false, false, false}, Case{1, true, false, false, false},
                   Case{2, false, true, false, false}, Case{3, false, false, false, true}}) {
        SCOPED_TRACE(c.scheme);
        restartRuntime();
        Load(false);
        rec().controlScheme = c.scheme;
        tick(3);
        // The layout is looked up through its parent canvas because GameObject::Find does not
        // reach inactive objects. A missing canvas or layout counts as not shown.
        auto shown = [](const char* name) {
            engine::GameObject* g = engine::GameObject::Find("RunControlsCanvas");
            engine::Transform* t = g ? g->transform().Find(name) : nullptr;
            return t && t->gameObject().activeSelf();
        };
        EXPECT_EQ(shown("ButtonControls1"), c.one);
        EXPECT_EQ(shown("ButtonControls2"), c.two);
        EXPECT_EQ(shown("ButtonControls3"), c.threeBefore);
        StartRun();
        EXPECT_EQ(shown("ButtonControls3"), c.threePlaying);
        EXPECT_FALSE(shown("FriendsButtonControls"));
    }
}

TEST_F(ControlSchemesTest, EachButtonActsOnThePressWithoutRepeating) {
    for (int scheme : {1, 2, 3}) {
        SCOPED_TRACE(scheme);
        restartRuntime();
        Load(false);
        rec().controlScheme = scheme;
        rec().friendsControlScheme = 1;
        tick(30);
        StartRun();
        int friends = 0;
        CountFriendPowers(friends);
        // The friend is made ready before the controls are shown, so that the friend button has a
        // reason to appear.
        rec().friendActive = true;
        // The button shows as the run screens show it when a friend's card ends or play resumes.
        rec().theGUIManager->ShowOnScreenControls();
        tick(3);
        std::string layout = "ButtonControls" + std::to_string(scheme);

        // Held for a while: one shot, on the press.
        at().BeginTouch(0, Centre(layout.c_str(), "ShootButton"));
        tick(2);
        EXPECT_EQ(rec().thisRunShots, 1);
        tick(20);
        at().EndTouch(0);
        tick(2);
        // Neither the 20 held frames nor the lift added a shot.
        EXPECT_EQ(rec().thisRunShots, 1);

        // The finger lifts where it went down, so the jump comes from the button and cannot be a
        // swipe up.
        Gesture(Centre(layout.c_str(), "UpButton"), Centre(layout.c_str(), "UpButton"), 3);
        EXPECT_EQ(rec().thisRunTimesJumped, 1);

        Gesture(Centre("FriendsButtonControls", "FriendButton"),
                Centre("FriendsButtonControls", "FriendButton"), 3);
        EXPECT_EQ(friends, 1);
        EXPECT_FALSE(rec().friendActive);
    }
}

TEST_F(ControlSchemesTest, ShakeCallsTheFriendOnlyWithTheShakeScheme) {
    struct Case {
        int friendsScheme;
        bool friendReady;
        int calls;
    };
    // A shake calls the friend only when the friends scheme is 0 and a friend is ready; the other
    // two rows each break one of these conditions.
    for (Case c : {Case{0, true, 1}, Case{1, true, 0}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.friendsScheme);
        restartRuntime();
        Load();
        StartRun();
        int friends = 0;
        CountFriendPowers(friends);
        rec().friendsControlScheme = c.friendsScheme;
        rec().friendActive = c.friendReady;
        tick(5);
        at().Shake();
        // Several frames run after the single shake, so a shake that repeated would be counted
        // more than once.
        tick(10);
        EXPECT_EQ(friends, c.calls);
    }
}

TEST_F(ControlSchemesTest, FriendPowerOnlyAtFullSpeedAndOutsideTheBonusLevel) {
    Load();
    StartRun();
    int friends = 0;
    CountFriendPowers(friends);
    rec().friendActive = true;
    engine::Time::SetTimeScale(0.5f);
    hero().ActivateFriend();
    // Full speed is restored before the bonus flag is set, so each refusal is tested for its own
    // reason.
    engine::Time::SetTimeScale(1);
    rec().bonusLevelActive = true;
    hero().ActivateFriend();
    EXPECT_EQ(friends, 0);
    rec().bonusLevelActive = false;
    rec().timeSinceStart = 42;
    hero().ActivateFriend();
    // friendActive was set only once, so this use also shows that the two refused calls did not
    // spend the friend.
    EXPECT_EQ(friends, 1);
    EXPECT_EQ(rec().lastFriendEndTimestamp, 42);
}

TEST_F(ControlSchemesTest, WideScreensMoveTheButtonGroupsInward) {
    // The written type of the first pair fixes the element type for the braced pairs after it.
    for (auto [aspect, inward] : {std::pair{2.1f, 35.0f}, {1.9f, 28.0f}, {1.7f, 0.0f}}) {
        SCOPED_TRACE(aspect);
        restartRuntime();
        Load(false);
        rec().cameraAspect = aspect;
        rec().controlScheme = 1;
        tick(4);
        auto groups = engine::FindObjectsOfType<OnScreenControlsPosition>();
        // Stops the test here, because the loop below would check nothing if no group were found.
        ASSERT_EQ(groups.size(), 2u);
        for (OnScreenControlsPosition* g : groups) {
            float x = engine::RectTransform::Of(g->gameObject()).anchoredPosition().x;
            // The two sides mirror each other around a base of 12: at an aspect of 2.1 the groups
            // sit at 47 and -47, at 1.9 at 40 and -40, and at 1.7 they stay at 12 and -12.
            EXPECT_FLOAT_EQ(x, g->onTheRight ? -12 - inward : 12 + inward);
        }
    }
}

}  // namespace
}  // namespace velkor::test
