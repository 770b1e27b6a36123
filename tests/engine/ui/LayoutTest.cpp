// Canvas scaling and anchored layout on phones of different shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UITestSupport.h"

namespace velkor::test {
namespace {

using engine::Canvas;
using engine::CanvasScaler;
using engine::Color;
using engine::DefaultControls;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// A screen size in pixels; the name labels failures in the loop that uses it.
struct Screen {
    const char* name;
    int w, h;
};
// 4:3, 16:9 (the reference), 2.1:1, and a 16:9 screen at twice the reference.
const Screen kScreens[] = {
    {"4:3", 480, 360}, {"16:9", 640, 360}, {"2.1:1", 756, 360}, {"16:9 x2", 1280, 720}};

TEST(CanvasScalerTest, MatchesWidthHeightOrTheirLogAverage) {
    struct Case {
        int w, h;
        float match, factor;
    };
    // Match 0 takes the width ratio and 1 the height ratio; between them the logarithms are
    // averaged. For 480x360 the ratios are 0.75 and 1, so halfway gives sqrt(0.75), about 0.866,
    // where a plain mean would give 0.875. For 320x720 the ratios 0.5 and 2 cancel to 1, where a
    // plain mean would give 1.25.
    const Case cases[] = {
        {640, 360, 0, 1},        {640, 360, 1, 1}, {1280, 720, 0.5f, 2},
        {480, 360, 0, 0.75f},    {480, 360, 1, 1}, {480, 360, 0.5f, std::sqrt(0.75f)},
        {756, 360, 0, 1.18125f}, {756, 360, 1, 1}, {320, 720, 0.5f, 1},  // 0.5x and 2x balance
        {640, 360, 7, 1},                                                // out of range clamps
    };
    CanvasScaler scaler;
    for (const auto& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.w, c.h), c.factor, 1e-5)
            << c.w << "x" << c.h << " match " << c.match;
    }
    // A zero reference would mean dividing by zero, so the factor falls back to 1.
    scaler.referenceResolution = {0, 0};
    EXPECT_EQ(scaler.ComputeScaleFactor(640, 360), 1.0f) << "a broken reference scales nothing";
    // In this mode neither the screen size nor the reference, still zero here, has a say.
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 3;
    EXPECT_EQ(scaler.ComputeScaleFactor(100, 100), 3.0f);
}

class LayoutTest : public UITest {
  protected:
    // Screen-pixel rectangle of an element (x, y of the bottom-left corner).
    static engine::Rect ScreenRect(const RectTransform& rt) {
        // Corner 0 is the bottom left and corner 2 the top right. Two opposite corners describe
        // the rectangle only while the element is not rotated.
        Vector3 c[4];
        rt.GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    static void ExpectRect(const engine::Rect& r, engine::Rect want, const char* what) {
        EXPECT_NEAR(r.x, want.x, 1e-3) << what;
        EXPECT_NEAR(r.y, want.y, 1e-3) << what;
        EXPECT_NEAR(r.width, want.width, 1e-3) << what;
        EXPECT_NEAR(r.height, want.height, 1e-3) << what;
    }
};

TEST_F(LayoutTest, CornerCentreAndStretchedElementsOnEveryScreen) {
    // Matching the height keeps the 360-unit height; wider phones get more canvas width.
    Canvas* canvas = DefaultControls::CreateCanvas("HUD", 0, /*match=*/1);
    auto& pause =
        DefaultControls::CreateImage(canvas->transform(), "Pause", Color::white(), {}, {40, 30})
            ->rectTransform();
    // Anchor and pivot are both the top-right corner, so the offset is the gap between the two
    // corners. The left edge lies 10 + 40 = 50 units in from the right, and the bottom edge 10 +
    // 30 = 40 units down from the top.
    pause.anchorMin = pause.anchorMax = pause.pivot = {1, 1};
    pause.SetAnchoredPosition({-10, -10});
    auto& title = DefaultControls::CreateImage(canvas->transform(), "Title", Color::white(),
                                               {0, 50}, {200, 40})
                      ->rectTransform();
    auto& bar = DefaultControls::CreateImage(canvas->transform(), "Bar", Color::white(), {}, {})
                    ->rectTransform();
    // The insets are left, bottom, right and top. The strip is 360 - 340 = 20 units high, which
    // holds because the canvas stays 360 units high on each screen.
    bar.Stretch(20, 0, 20, 340);  // a strip along the bottom, 20 in from each side

    for (const auto& s : kScreens) {
        SCOPED_TRACE(s.name);
        // The same elements are laid out for one screen after another, so anything left over from
        // the last size would show up here.
        ui().Layout(s.w, s.h);
        const float k = static_cast<float>(s.h) / 360.0f;  // canvas unit in pixels
        const float W = static_cast<float>(s.w), H = static_cast<float>(s.h);
        ExpectRect(ScreenRect(pause), {W - 50 * k, H - 40 * k, 40 * k, 30 * k}, "pause");
        ExpectRect(ScreenRect(title), {W / 2 - 100 * k, H / 2 + 30 * k, 200 * k, 40 * k}, "title");
        ExpectRect(ScreenRect(bar), {20 * k, 0, W - 40 * k, 20 * k}, "bar");
        EXPECT_NEAR(canvas->scaleFactor(), k, 1e-5);
        EXPECT_NEAR(pause.anchoredPosition().x, -10, 1e-4) << "anchored position survives";
    }
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = DefaultControls::CreateCanvas("HUD", 0, 1);
    auto& group =
        DefaultControls::CreateImage(canvas->transform(), "Buttons", Color::white(), {}, {100, 100})
            ->rectTransform();
    // Anchored to the bottom-right corner, with the pivot left in the middle of the element.
    group.anchorMin = group.anchorMax = {1, 0};
    group.SetAnchoredPosition({-60, 60});
    ui().Layout(640, 360);
    // Moving 35 units inward through the anchored position...
    group.SetAnchoredPosition(group.anchoredPosition() + Vector2{-35, 0});
    // The canvas is 640 wide with its origin in the middle, so the right edge is at 320; the
    // offset is now -60 - 35 = -95.
    EXPECT_NEAR(group.transform().localPosition().x, 320 - 95, 1e-4);
    // ...or through the transform, as menu animations do.
    Vector3 lp = group.transform().localPosition();
    // Height 0 is the middle of the canvas, 180 units above the bottom anchor, which is the y
    // expected below.
    group.transform().SetLocalPosition({lp.x, 0, lp.z});
    // The move has to be turned into an anchored offset using the old width. Measured from the new
    // right edge at 378, the x of 225 would give -153 instead of -95.
    ui().Layout(756, 360);
    EXPECT_NEAR(group.anchoredPosition().x, -95, 1e-4);
    EXPECT_NEAR(group.anchoredPosition().y, 180, 1e-4);
    EXPECT_NEAR(ScreenRect(group).x, 756 - 95 - 50, 1e-3) << "stays anchored on a wider screen";
}

TEST_F(LayoutTest, ScaledAndRotatedElementsAreHitWhereTheyAreDrawn) {
    Canvas* canvas = DefaultControls::CreateCanvas("C", 0, 1);
    auto* bar =
        DefaultControls::CreateImage(canvas->transform(), "Bar", Color::white(), {}, {200, 20});
    tick();
    EXPECT_TRUE(ui().RaycastAll({320, 250}).empty()) << "above the bar";
    // The bar covers x 220 to 420 and y 170 to 190, so a point 95 to the right of the centre is
    // inside.
    EXPECT_EQ(ui().RaycastAll({320 + 95, 180}).size(), 1u);
    // A quarter turn swaps the extents to x 310 to 330 and y 80 to 280: the point on the right now
    // misses, and one 95 along y hits.
    bar->transform().SetLocalRotationZ(90);
    tick();
    EXPECT_TRUE(ui().RaycastAll({320 + 95, 180}).empty());
    EXPECT_EQ(ui().RaycastAll({320, 180 + 95}).size(), 1u);
    // A scale of zero cannot be inverted to map the point back into the element, so the test must
    // count as a miss, even at the centre.
    bar->transform().SetLocalScale({0, 1, 1});  // a bar shrunk to nothing
    tick();
    EXPECT_TRUE(ui().RaycastAll({320, 180}).empty());
}

}  // namespace
}  // namespace velkor::test
