#pragma once
// A player's hands as the desktop gives them: the mouse as finger 0 (taps on buttons, taps and
// swipes in the open), and the shake key. The four hero actions go through what the chosen
// control scheme offers: gestures for scheme 0, the two button layouts for 1 and 2, the single
// buttons for 3; the friend's power by a shake (friends scheme 0) or its button (1).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/state/GlobalGameController.h"
#include "game/tutorial/TutorialGUIManager.h"

namespace velkor::test {

enum class Hand { Up, Down, Shoot, Friend };

class SchemePlayer {
  public:
    // `frames` runs n frames of the test's clock.
    template <class Tick>
    explicit SchemePlayer(Tick&& frames) : frames_(std::forward<Tick>(frames)) {}

    static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }

    // The centre of a UI object on the screen.
    static engine::Vector2 CentreOf(engine::GameObject& g) {
        engine::Vector3 c[4];
        engine::RectTransform::Of(g).GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    // A click of the mouse at a screen point: down, and up two frames later.
    void TapAt(engine::Vector2 at) {
        engine::InputScript& s = Script();
        s.At(engine::Time::frameCount() + 1).BeginTouch(0, at);
        s.At(engine::Time::frameCount() + 3).EndTouch(0, at);
        frames_(4);
    }
    // A click on a shown button.
    void Tap(engine::GameObject* button, const std::string& what) {
        ASSERT_TRUE(Shown(button)) << what << " is not shown";
        TapAt(CentreOf(*button));
    }
    // Waits up to `seconds` for a button to come up (a menu sliding in, a stage counting), then
    // clicks it.
    void TapWhenShown(engine::GameObject* button, const std::string& what, double seconds = 5) {
        for (int f = 0; f < seconds * 60 && !Shown(button); ++f) frames_(1);
        Tap(button, what);
    }
    // A click on the shown object `path` under `root` (a name, or "A/B/C").
    void TapPath(engine::GameObject* root, const std::string& path) {
        ASSERT_NE(root, nullptr) << path;
        engine::Transform* t = root->transform().Find(path);
        ASSERT_NE(t, nullptr) << "no " << path << " under " << root->name();
        TapWhenShown(&t->gameObject(), path);
    }
    // A drag of the held mouse, up (dy > 0) or down, quick enough to count as a swipe.
    void Swipe(float dy) { SwipeFrom(OpenSpot(), dy); }
    void SwipeFrom(engine::Vector2 from, float dy) {
        const engine::Vector2 to{from.x, from.y + dy};
        engine::InputScript& s = Script();
        s.At(engine::Time::frameCount() + 1).BeginTouch(0, from);
        s.At(engine::Time::frameCount() + 2).MoveTouch(0, {from.x, from.y + dy / 2});
        s.At(engine::Time::frameCount() + 3).EndTouch(0, to);
        frames_(4);
    }
    // The shake key (the desktop's stand-in for shaking the phone).
    void Shake() {
        engine::InputScript& s = Script();
        s.At(engine::Time::frameCount() + 1).PressKey(engine::KeyCode::Z);
        s.At(engine::Time::frameCount() + 3).ReleaseKey(engine::KeyCode::Z);
        frames_(4);
    }

    // One hero action in the tutorial, through the record's schemes and the tutorial's buttons.
    void Do(Hand hand) {
        GlobalGameController& c = *GlobalGameController::control;
        TutorialGUIManager& gui = *c.tutorialGUIManager;
        if (hand == Hand::Friend) {
            if (c.friendsControlScheme == 0) return Shake();
            return Tap(gui.onScreenFriendButton.get(), "the friend button");
        }
        switch (c.controlScheme) {
            case 0:
                if (hand == Hand::Shoot) {
                    ASSERT_TRUE(engine::EventSystem::RaycastAll(OpenSpot()).empty())
                        << "the open spot is under a screen";
                    return TapAt(OpenSpot());
                }
                return Swipe(hand == Hand::Up ? kSwipe : -kSwipe);
            case 1:
            case 2: {
                engine::GameObject* layout =
                    (c.controlScheme == 1 ? gui.buttonControls1 : gui.buttonControls2).get();
                return TapPath(layout, hand == Hand::Shoot ? "Fire/ShootButton"
                                   : hand == Hand::Up  ? "Moves/UpButton"
                                                       : "Moves/DownButton");
            }
            default: {
                const engine::Ref<engine::GameObject>& single =
                    hand == Hand::Shoot ? gui.onScreenShootButton
                    : hand == Hand::Up  ? gui.onScreenUpButton
                                        : gui.onScreenDownButton;
                return Tap(single.get(), "scheme 3's single button");
            }
        }
    }

  private:
    static constexpr float kSwipe = 60;  // screen pixels, well past the swipe's 35
    // The lower middle of the screen: clear of every button layout, and of the page cards and
    // hints above (though those let touches through).
    static engine::Vector2 OpenSpot() { return {320, 110}; }
    static engine::InputScript& Script() {
        return engine::Runtime::Current().Service<engine::InputSystem>().script();
    }

    std::function<void(int)> frames_;
};

}  // namespace velkor::test
