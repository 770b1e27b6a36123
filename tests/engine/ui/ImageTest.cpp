// Images, fill bars, group alpha, and the golden menu picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/ui/Shadow.h"
#include "tests/engine/ui/UITestSupport.h"

namespace velkor::test {
namespace {

using engine::Color;
using engine::DefaultControls;
using engine::Framebuffer;
using engine::Image;
using engine::Pixel;
using engine::PixelFromHex;
using engine::RectInt;

// The background colour. Ink() takes any other colour as drawn, so an element painted in exactly
// this one would go unnoticed.
constexpr Pixel kNight = PixelFromHex(0x0b0a1f);
constexpr uint32_t kGold = 0xffd23f;

// Gives each test a new canvas. It matches the screen height, and 360 is also the reference
// height, so one canvas unit is one pixel and the expected rectangles can be worked out directly.
class ImageTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = DefaultControls::CreateCanvas("C", 0, 1);
    }
    Framebuffer draw() {
        // A new buffer for each call keeps earlier pictures from showing through.
        Framebuffer fb(640, 360, kNight);
        ui().DrawInto(fb);
        return fb;
    }
    // Bounding box of the pixels that are not background.
    static RectInt Ink(const Framebuffer& fb) {
        // The box starts inside out, so the first drawn pixel sets all four edges, and an x1 still
        // at -1 means nothing was drawn. The edges are inclusive, hence the + 1: columns 270 to
        // 369 give a width of 100.
        int x0 = fb.width(), y0 = fb.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < fb.height(); ++y)
            for (int x = 0; x < fb.width(); ++x)
                if (fb.Get(x, y) != kNight) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        return x1 < 0 ? RectInt{} : RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(ImageTest, FillAmountShowsPartOfTheBar) {
    // A 100x10 bar centred on the screen: framebuffer x 270..370, y 175..185.
    Image* bar = DefaultControls::CreateImage(canvas->transform(), "Bar", Color::FromHex(kGold),
                                              {0, 0}, {100, 10});
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        RectInt ink;
    };
    using M = Image::FillMethod;
    // Origin 0 fills from the left or the bottom, origin 1 from the right or the top. In the
    // second row a quarter of 100 is 25 pixels, starting at 370 - 25 = 345. In the third, 0.3 of
    // 10 is 3 rows, and since y runs downward they start at 185 - 3 = 182. An amount that is not a
    // number draws nothing.
    const Case cases[] = {
        {M::Horizontal, 0, 0.5f, {270, 175, 50, 10}},
        {M::Horizontal, 1, 0.25f, {345, 175, 25, 10}},
        {M::Vertical, 0, 0.3f, {270, 182, 100, 3}},  // from the bottom up
        {M::Vertical, 1, 0.5f, {270, 175, 100, 5}},
        {M::Horizontal, 0, 1.5f, {270, 175, 100, 10}},  // clamped
        {M::Horizontal, 0, 0, {}},
        {M::Horizontal, 0, NAN, {}},
    };
    bar->type = Image::Type::Filled;
    for (const auto& c : cases) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->fillAmount = c.amount;
        EXPECT_EQ(Ink(draw()), c.ink) << c.amount;
    }
    // The amount is still NAN from the last row, so a full bar here proves that a simple image
    // ignores it.
    bar->type = Image::Type::Simple;
    EXPECT_EQ(Ink(draw()), (RectInt{270, 175, 100, 10})) << "only filled images fill";
}

TEST_F(ImageTest, SpritesStretchWithoutSmoothingAndFilledSpritesCrop) {
    // Two pixels side by side in different colours, so each one covers a 4x4 block when drawn at
    // 8x4.
    auto tex = std::make_shared<Framebuffer>(2, 1, 0);
    tex->Set(0, 0, PixelFromHex(0xd7263d));
    tex->Set(1, 0, PixelFromHex(0x2de2e6));
    Image* img =
        DefaultControls::CreateImage(canvas->transform(), "Pic", Color::white(), {0, 0}, {8, 4});
    img->sprite = engine::MakeSprite(tex, "pair");
    Framebuffer fb = draw();
    // Centred on 640x360, the picture starts at 320 - 4 = 316 and 180 - 2 = 178, and the colours
    // meet at x = 320.
    EXPECT_EQ(Ink(fb), (RectInt{316, 178, 8, 4}));
    EXPECT_EQ(fb.Get(316, 178), PixelFromHex(0xd7263d));
    EXPECT_EQ(fb.Get(319, 181), PixelFromHex(0xd7263d));
    EXPECT_EQ(fb.Get(320, 178), PixelFromHex(0x2de2e6)) << "hard edge, no blend";
    img->type = Image::Type::Filled;
    // Half the width is shown at the same scale. If the whole sprite were squeezed into four
    // pixels, column 319 would have the second colour.
    img->fillAmount = 0.5f;
    fb = draw();
    EXPECT_EQ(Ink(fb), (RectInt{316, 178, 4, 4}));
    EXPECT_EQ(fb.Get(319, 180), PixelFromHex(0xd7263d)) << "the left half of the picture";
}

TEST_F(ImageTest, GroupAlphaFadesAndInvisibleTargetsDrawNothing) {
    Image* box =
        DefaultControls::CreateImage(canvas->transform(), "Box", Color::white(), {0, 0}, {10, 10});
    // The group sits on the canvas object while the box is its child, so the fade has to pass
    // down.
    auto* group = canvas->gameObject().AddComponent<engine::CanvasGroup>();
    group->alpha = 0.5f;
    Pixel p = draw().Get(320, 180);
    // White at half strength over a red of 11 gives (255 + 11) / 2 = 133; the tolerance of 2
    // leaves room for rounding.
    EXPECT_NEAR(engine::PixelR(p), (255 + 0x0b) / 2.0, 2);
    group->alpha = 0;
    EXPECT_EQ(Ink(draw()), RectInt{});
    // Full group alpha again, so that the clear colour alone explains the next empty picture.
    group->alpha = 1;
    box->color = Color::clear();
    EXPECT_EQ(Ink(draw()), RectInt{});
    EXPECT_FALSE(ui().RaycastAll({320, 180}).empty()) << "but it still takes touches";
}

// A small main menu: the look every screen shares.
void BuildMenu(engine::Canvas& canvas) {
    auto& root = canvas.transform();
    DefaultControls::CreateImage(root, "Panel", Color::FromHex(0x2e1f5e), {0, -10}, {300, 260});
    auto* title = DefaultControls::CreateText(root, "Title", "VELKOR", 32, Color::FromHex(0xfff4d6),
                                              {0, 80}, {280, 40});
    auto* shadow = title->gameObject().AddComponent<engine::Shadow>();
    shadow->effectColor = Color::FromHex(0xe93d82);
    shadow->effectDistance = {1, -1};
    auto face = Color::FromHex(0x8a2f9e);
    auto label = Color::FromHex(0xfff4d6);
    DefaultControls::CreateButton(root, "Play", "ИГРАТЬ", {0, 20}, {160, 32}, face, label);
    DefaultControls::CreateButton(root, "Quit", "QUIT", {0, -30}, {160, 32}, face, label);
    DefaultControls::CreateImage(root, "BarBack", Color::FromHex(0x4a4e69), {-20, -90}, {180, 12});
    // Same place and size as BarBack; at 0.6 it covers 108 of the 180 units.
    auto* fill =
        DefaultControls::CreateImage(root, "BarFill", Color::FromHex(kGold), {-20, -90}, {180, 12});
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0.6f;
    DefaultControls::CreateText(root, "BarValue", "60%", 16, Color::FromHex(kGold), {100, -90},
                                {50, 16}, engine::TextAnchor::MiddleLeft);
}

TEST_F(ImageTest, MenuMatchesTheGoldenPicture) {
    BuildMenu(*canvas);
    tick();
    Framebuffer fb = draw();
    const std::string golden = std::string(VELKOR_SOURCE_ASSETS) + "/../tests/fixtures/ui/menu.png";
    // Being set is enough, whatever the value. The run then writes the picture and is marked as
    // skipped, since nothing was compared.
    if (std::getenv("VELKOR_UPDATE_GOLDEN")) {
        ASSERT_TRUE(fb.SavePNG(golden));
        GTEST_SKIP() << "wrote " << golden;
    }
    auto want = Framebuffer::LoadPNG(golden);
    ASSERT_TRUE(want) << "missing " << golden << " (run with VELKOR_UPDATE_GOLDEN=1)";
    // Every pixel must match, with no tolerance. On a difference the actual picture goes to the
    // temporary directory, so it can be laid beside the golden one.
    if (!(*want == fb)) {
        std::string out =
            (std::filesystem::temp_directory_path() / "velkor-menu-actual.png").string();
        fb.SavePNG(out);
        FAIL() << "menu differs from " << golden << "; this run's picture is " << out;
    }
}

TEST_F(ImageTest, MenuButtonsShowPressedAndDisabledStates) {
    BuildMenu(*canvas);
    tick();
    auto* quit = engine::GameObject::Find("Quit")->GetComponent<engine::Button>();
    // Quit is centred 30 units below the middle, so it covers x 240 to 400 and y 194 to 226. This
    // point is 10 pixels in from the left edge, on the button's face and away from the centred
    // label.
    const Pixel normal = draw().Get(250, 212);
    quit->interactable = false;
    tick();
    const Pixel disabled = draw().Get(250, 212);
    EXPECT_NE(normal, disabled);
    // A disabled button must be darker, not merely different.
    EXPECT_LT(engine::PixelR(disabled), engine::PixelR(normal));
}

}  // namespace
}  // namespace velkor::test
