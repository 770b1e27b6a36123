/*
 * Checks what each picture effect does to simple images whose result can be worked out by hand,
 * then that the effects reach a rendered frame and can be removed again. The first tests call the
 * filters directly on a buffer with only the wanted parts switched on, and so also rely on the
 * remaining parts being off by default. The last test runs a scene with a camera through the
 * headless fixture and compares whole frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {
// Mid-grey with one white column at x = 8.
Framebuffer Pattern() {
    Framebuffer f(16, 8, PackRGBA(100, 100, 100));
    for (int y = 0; y < 8; ++y) f.Set(8, y, PackRGBA(255, 255, 255));
    return f;
}
}  // namespace

TEST(PostProcessing, ScanlinesDarkenEveryOtherRowByAQuarter) {
    Framebuffer f = Pattern();
    RetroTVSettings s;
    s.enabled = s.scanlines = true;
    ApplyRetroTV(f, s, 1);
    for (int y = 0; y < 8; ++y) {
        // Odd rows keep three quarters of their value: 100 * 3 / 4 = 75. Column 2 is well away
        // from the white column.
        uint8_t expect = (y & 1) ? 75 : 100;
        EXPECT_EQ(f.Get(2, y), PackRGBA(expect, expect, expect)) << "row " << y;
    }
}

TEST(PostProcessing, ChromaticAberrationSplitsRedAndBlue) {
    Framebuffer f = Pattern();
    RetroTVSettings s;
    s.enabled = s.chromaticAberration = true;
    ApplyRetroTV(f, s, 1);
    // Each pixel takes red from its right neighbour and blue from its left one. Pixel 7 gets 255
    // red from column 8, pixel 9 gets 255 blue from it, and pixel 8 keeps only its own green.
    EXPECT_EQ(f.Get(7, 3), PackRGBA(255, 100, 100)) << "red fringe on the left";
    EXPECT_EQ(f.Get(8, 3), PackRGBA(100, 255, 100)) << "green stays";
    EXPECT_EQ(f.Get(9, 3), PackRGBA(100, 100, 255)) << "blue fringe on the right";
    EXPECT_EQ(f.Get(3, 3), PackRGBA(100, 100, 100));
}

TEST(PostProcessing, FilterOffOrDisabledLeavesThePicture) {
    Framebuffer f = Pattern();
    PostProcessSettings s;
    s.tv.scanlines = s.tv.staticNoise = true;  // parts on, the filter itself off
    // A threshold of 0 would let every pixel glow, so bloom would be plain to see if it ran
    // without being enabled.
    s.bloom.threshold = 0;
    ApplyPostProcessing(f, s, 3);
    EXPECT_TRUE(f == Pattern());
}

TEST(PostProcessing, NoiseIsSeededByTheFrame) {
    RetroTVSettings s;
    s.enabled = s.staticNoise = true;
    s.staticMagnitude = 0.5f;
    s.dirtMagnitude = 0.5f;
    Framebuffer a = Pattern(), b = Pattern(), c = Pattern();
    ApplyRetroTV(a, s, 7);
    ApplyRetroTV(b, s, 7);
    ApplyRetroTV(c, s, 8);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    // Without this check, a filter that added no noise at all would still pass the comparison of a
    // and b.
    EXPECT_FALSE(a == Pattern());
}

TEST(PostProcessing, SaturationZeroIsGrey) {
    // A flat picture gives sharpening no differences to work on, so only saturation matters. The
    // reference formula turns (200, 40, 40) into a luma of 88 in all three channels.
    Framebuffer f(4, 2, PackRGBA(200, 40, 40));
    RetroTVSettings s;
    s.enabled = s.television = true;
    s.saturation = 0;
    ApplyRetroTV(f, s, 0);
    Pixel p = f.Get(1, 1);
    EXPECT_EQ(PixelR(p), PixelG(p));
    EXPECT_EQ(PixelG(p), PixelB(p));
}

TEST(PostProcessing, BloomGlowsAroundBrightPixelsOnly) {
    Framebuffer f(64, 32, PackRGBA(20, 20, 20));
    // The white square covers columns 28 to 35 and rows 12 to 19. Column 24 starts the 4-pixel
    // glow block just outside it, so light gets there only by blurring or blending.
    f.FillRect({28, 12, 8, 8}, {1, 1, 1, 1});
    BloomSettings s;
    s.enabled = true;
    s.threshold = 0.5f;
    s.intensity = 1.0f;
    Framebuffer before = f;
    ApplyBloom(f, s);
    EXPECT_GT(PixelR(f.Get(24, 16)), PixelR(before.Get(24, 16))) << "glow next to the light";
    EXPECT_EQ(f.Get(2, 2), before.Get(2, 2)) << "dark areas far away are untouched";
    // 100 / 255 is about 0.39, below the threshold of 0.5, so the glow is zero everywhere and the
    // picture must stay identical.
    Framebuffer dim(64, 32, PackRGBA(100, 100, 100));
    Framebuffer dimBefore = dim;
    ApplyBloom(dim, s);
    EXPECT_TRUE(dim == dimBefore) << "nothing above the threshold, nothing added";
}

class PostProcessingPass : public velkor::test::HeadlessTest {};

TEST_F(PostProcessingPass, SwitchingOnAndOffChangesTheFrame) {
    GameObject* g = GameObject::Create("cam");
    g->transform().SetPosition({0, 0, -5});
    g->AddComponent<Camera>();
    auto* fx = g->AddComponent<CameraEffects>();
    auto* s = GameObject::Create("box")->AddComponent<SpriteRenderer>();
    s->sprite = MakeSprite(Framebuffer::Solid(24, 24, Color::FromHex(0xffd23f)), "box");
    tick();
    // This has to be a copy: the render system's own framebuffer is drawn again on the next tick.
    Framebuffer plain = RenderSystem::Get().framebuffer();

    fx->settings.tv.enabled = fx->settings.tv.scanlines = true;
    fx->settings.bloom.enabled = true;
    tick();
    EXPECT_FALSE(RenderSystem::Get().framebuffer() == plain);
    EXPECT_TRUE(RenderSystem::Get().lastPostProcess().tv.scanlines);

    RenderSystem::Get().SetPostProcessingEnabled(false);  // the player's switch
    tick();
    EXPECT_TRUE(RenderSystem::Get().framebuffer() == plain);
    // The global switch goes back on before the component is disabled, so a plain frame can then
    // come only from the disabled component.
    RenderSystem::Get().SetPostProcessingEnabled(true);
    fx->SetEnabled(false);
    tick();
    EXPECT_TRUE(RenderSystem::Get().framebuffer() == plain);
}
