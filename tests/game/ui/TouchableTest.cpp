/*
 * Proves that an invisible touch area takes taps from a button below it yet leaves the picture
 * unchanged. One tap is counted with the button alone, one with the area stretched over the
 * canvas, and one after the area is switched off.
 */
#include <gtest/gtest.h>

#include "game/ui/Touchable.h"
#include "tests/engine/ui/UITestSupport.h"

namespace velkor::test {
namespace {

class Clicks : public engine::Component {
  public:
    int count = 0;
    void Clicked() { ++count; }
};

class TouchableTest : public UITest {};

TEST_F(TouchableTest, DrawsNothingButSwallowsTheTouchAboveAButton) {
    engine::Canvas* canvas = engine::DefaultControls::CreateCanvas("Canvas");
    auto* clicks = engine::GameObject::Create("Handlers")->AddComponent<Clicks>();
    engine::Button* button = engine::DefaultControls::CreateButton(
        canvas->transform(), "Play", "PLAY", {0, 0}, {120, 40}, engine::Color::FromHex(0x2e1f5e),
        engine::Color::FromHex(0xfff4d6));
    button->onClick.AddListener(clicks, &Clicks::Clicked);
    tick();
    const engine::Vector2 centre{320, 180};
    tap(centre);
    // Shows that the tap point really hits the button; without this, a count that stays put later
    // would prove nothing about the area.
    ASSERT_EQ(clicks->count, 1);

    auto* area = engine::GameObject::Create("TouchArea", &canvas->transform());
    engine::RectTransform::Of(*area).Stretch();
    area->AddComponent<Touchable>();
    engine::Framebuffer before(640, 360), after(640, 360);
    ui().DrawInto(before);
    tap(centre);
    EXPECT_EQ(clicks->count, 1) << "the invisible area catches the touch";
    // Switching the area off is the only change between the two drawings, so a differing pixel
    // could come only from it.
    area->SetActive(false);
    ui().DrawInto(after);
    int differing = 0;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x) differing += before.Get(x, y) != after.Get(x, y);
    EXPECT_EQ(differing, 0) << "and draws nothing of its own";
    tap(centre);
    EXPECT_EQ(clicks->count, 2);
}

}  // namespace
}  // namespace velkor::test
