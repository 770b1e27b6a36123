// Touches through ray casts to buttons and pointer handlers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/input/SdlEvents.h"
#include "tests/engine/ui/UITestSupport.h"

namespace velkor::test {
namespace {

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::Vector2;

// A scene's button handler, as scene builders bind them.
class Handlers : public engine::Component {
  public:
    int clicks = 0;
    int closed = 0;
    void Clicked() { ++clicks; }
    // The menu arrives as a Ref fixed when the listener is added. An empty Ref skips the hiding
    // but still counts in closed, so closed tells that the handler ran, not that a menu was
    // hidden.
    void Close(engine::Ref<GameObject> menu) {
        if (menu) menu->SetActive(false);
        ++closed;
    }
    void Throw() { throw std::runtime_error("handler failed"); }
};

// An on-screen action button: acts when pressed, not on release.
class PressRecorder : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
  public:
    int downs = 0, begins = 0, drags = 0, ends = 0;
    // Sum of the delta of each OnDrag call. Movement made before dragging starts is therefore left
    // out, which is what the threshold test measures.
    Vector2 dragged;
    void OnPointerDown(engine::PointerEventData&) override { ++downs; }
    void OnBeginDrag(engine::PointerEventData&) override { ++begins; }
    void OnDrag(engine::PointerEventData& e) override {
        ++drags;
        dragged += e.delta;
    }
    void OnEndDrag(engine::PointerEventData&) override { ++ends; }
};

// Each test starts with one button in the middle of a canvas and one listener, Clicked, already
// bound to it. The handlers sit on an object of their own, so switching the button or canvas off
// leaves the counters readable. Listeners a test adds come after Clicked.
class PointerTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = DefaultControls::CreateCanvas("Canvas");
        handlers = GameObject::Create("Handlers")->AddComponent<Handlers>();
        button =
            DefaultControls::CreateButton(canvas->transform(), "Play", "PLAY", {0, 0}, {120, 40},
                                          Color::FromHex(0x2e1f5e), Color::FromHex(0xfff4d6));
        button->onClick.AddListener(handlers, &Handlers::Clicked);
        tick();
    }
    // The middle of a 640 by 360 screen, and of the button. With its size of 120 by 40 the button
    // covers x 260 to 380 and y 160 to 200, so x 381 misses it by one.
    static constexpr Vector2 kCentre{320, 180};
    Canvas* canvas = nullptr;
    Handlers* handlers = nullptr;
    Button* button = nullptr;
};

TEST_F(PointerTest, ScriptedTapClicksTheButtonOnce) {
    tap(kCentre);
    EXPECT_EQ(handlers->clicks, 1);
    // Five idle frames after the release must not deliver the same click again.
    tick(5);
    EXPECT_EQ(handlers->clicks, 1);
    tap({320 + 61, 180});  // just outside its 120-unit width
    EXPECT_EQ(handlers->clicks, 1);
}

TEST_F(PointerTest, MouseClickFromSdlEventsClicks) {
    // This goes in as an SDL event rather than through the touch script, and the button reacts
    // once a frame is ticked. The point 300, 170 is off centre but still inside the button.
    input().HandleEvent(MouseButtonEvent(300, 170, true));
    tick();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(handlers->clicks, 0) << "a click needs the release";
    input().HandleEvent(MouseButtonEvent(300, 170, false));
    tick();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(handlers->clicks, 1);
}

TEST_F(PointerTest, InvisibleTouchBlockerAboveSwallowsTheClick) {
    // Created after the button on the same canvas, the blocker is the later sibling and so lies on
    // top of it.
    engine::Image* blocker = DefaultControls::CreateTouchBlocker(canvas->transform());
    tick();
    tap(kCentre);
    EXPECT_EQ(handlers->clicks, 0);
    auto hits = ui().RaycastAll(kCentre);
    ASSERT_FALSE(hits.empty());
    // RaycastAll lists the frontmost hit first, so the front entry is the element that takes the
    // touch.
    EXPECT_EQ(hits.front().gameObject.get(), &blocker->gameObject());

    // A group that blocks nothing lets the touch reach the button below.
    auto* group = blocker->gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    tap(kCentre);
    EXPECT_EQ(handlers->clicks, 1);

    // A blocker under the button (drawn first) does not get in the way.
    group->blocksRaycasts = true;
    blocker->transform().SetAsFirstSibling();
    tap(kCentre);
    // The count runs on through the test: the blocked tap added nothing, the tap through the open
    // group made it 1 and this one makes it 2.
    EXPECT_EQ(handlers->clicks, 2);
}

TEST_F(PointerTest, BlockerOnAHigherCanvasWinsWhateverTheCreationOrder) {
    Canvas* popups = DefaultControls::CreateCanvas("PopUps", /*sortingOrder=*/5);
    DefaultControls::CreateTouchBlocker(popups->transform());
    // The popup canvas has order 5. At 10 the button's canvas is in front and the tap clicks; at 0
    // it falls behind the blocker and the count stays at 1. The creation order is the same both
    // times, so only sortingOrder can decide.
    canvas->sortingOrder = 10;  // the button's canvas now draws in front
    tick();
    tap(kCentre);
    EXPECT_EQ(handlers->clicks, 1);
    canvas->sortingOrder = 0;
    tap(kCentre);
    EXPECT_EQ(handlers->clicks, 1);
}

TEST_F(PointerTest, NonInteractableGroupStopsClicksButStillBlocks) {
    // The group sits on the canvas, not on the button, so the button has to take its state from an
    // ancestor.
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    tick();
    EXPECT_FALSE(button->IsInteractable());
    tap(kCentre);
    EXPECT_EQ(handlers->clicks, 0);
    EXPECT_FALSE(ui().RaycastAll(kCentre).empty()) << "still in the way of touches";
    EXPECT_EQ(button->targetGraphic->transitionTint(), button->colors.disabledColor);
    group->interactable = true;
    tap(kCentre);
    EXPECT_EQ(handlers->clicks, 1);
}

TEST_F(PointerTest, PressedShowsThePressedColourAndDraggingOffCancelsTheClick) {
    // Script entries are addressed by frame number, and frameCount() + 1 is the frame the next
    // tick runs. An entry must be added before that tick.
    input().script().At(engine::Time::frameCount() + 1).BeginTouch(1, kCentre);
    tick();
    EXPECT_EQ(button->targetGraphic->transitionTint(), button->colors.pressedColor);
    // Move and release fall in the same frame. The finger ends at 20, 20, far outside the button,
    // so the release makes no click and the tint goes back to normal.
    input().script().At(engine::Time::frameCount() + 1).MoveTouch(1, {20, 20}).EndTouch(1);
    tick(2);
    EXPECT_EQ(handlers->clicks, 0);
    EXPECT_EQ(button->targetGraphic->transitionTint(), button->colors.normalColor);
}

TEST_F(PointerTest, DownHandlerActsOnPressAndDragsPastTheThreshold) {
    // Placed 200 units left of the centre, the pad has its middle at x 320 - 200 = 120, which is
    // where the finger goes down.
    auto* pad = DefaultControls::CreateImage(canvas->transform(), "Pad", Color::white(), {-200, 0},
                                             {100, 100});
    auto* rec = pad->gameObject().AddComponent<PressRecorder>();
    tick();
    const Vector2 at{120, 180};
    int64_t f = engine::Time::frameCount() + 1;
    // Frame f presses, f + 1 moves 3 units, f + 2 has no entry, f + 3 and f + 4 move on and f + 5
    // releases. The ticks below stop after f, f + 2 and f + 5 to check each stage.
    input()
        .script()
        .At(f)
        .BeginTouch(2, at)
        .At(f + 1)
        .MoveTouch(2, at + Vector2{3, 0})  // under the threshold: no drag yet
        .At(f + 3)
        .MoveTouch(2, at + Vector2{9, 0})
        .At(f + 4)
        .MoveTouch(2, at + Vector2{15, 4})
        .At(f + 5)
        .EndTouch(2);
    tick();
    EXPECT_EQ(rec->downs, 1);
    tick(2);
    EXPECT_EQ(rec->begins, 0);
    tick(3);
    EXPECT_EQ(rec->downs, 1) << "holding does not repeat";
    EXPECT_EQ(rec->begins, 1);
    EXPECT_EQ(rec->drags, 2);
    // The move from 3 to 9 starts the drag and is also its first step, with delta 6, 0; the next
    // step adds 6, 4. Together that is 12, 4, without the 3 units made below the threshold.
    EXPECT_EQ(rec->dragged, (Vector2{12, 4}));
    EXPECT_EQ(rec->ends, 1);
}

TEST_F(PointerTest, ListenersWithArgumentsDeadTargetsAndThrowingOnes) {
    ExpectLoggedError("Exception in UI event listener: handler failed");
    auto* menu = DefaultControls::CreateImage(canvas->transform(), "Menu", Color::white(), {0, 100},
                                              {50, 50});
    auto* doomed = GameObject::Create("Doomed")->AddComponent<Handlers>();
    button->onClick.AddListener(doomed, &Handlers::Clicked);
    button->onClick.AddListener(handlers, &Handlers::Throw);
    button->onClick.AddListener(handlers, &Handlers::Close,
                                engine::Ref<GameObject>(&menu->gameObject()));
    // Destroyed after its listener was bound and a frame before the tap, so the click meets a
    // listener whose target is gone. The listeners added after it must still run.
    engine::Destroy(&doomed->gameObject());
    tick();
    tap(kCentre);
    EXPECT_EQ(handlers->clicks, 1);
    EXPECT_EQ(handlers->closed, 1) << "runs after the one that threw";
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_TRUE(log().Contains("handler failed", engine::LogLevel::Error));
}

TEST_F(PointerTest, PointerOverUiIsKnownPerTouch) {
    int64_t f = engine::Time::frameCount() + 1;
    // Both fingers land in the same frame, one on the button and one in an empty corner, so each
    // answer must come from its own finger.
    input().script().At(f).BeginTouch(1, kCentre).BeginTouch(2, {10, 10});
    tick();
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(1));
    EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(2));
    EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject()) << "mouse follows finger 1";
    // No frame is ticked before the ray cast, so the cast itself has to notice that the button is
    // inactive.
    button->gameObject().SetActive(false);
    EXPECT_TRUE(ui().RaycastAll(kCentre).empty()) << "inactive elements are not hit";
}

}  // namespace
}  // namespace velkor::test
