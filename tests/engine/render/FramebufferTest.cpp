/*
 * Draws into small in-memory pictures and reads single pixels back to pin down how fills, blits,
 * scaling, affine placement, polygon filling and PNG storage behave. The blit and file tests share
 * one 3x2 pattern whose pixels can be told apart, so a wrong offset, flip or clip shows up as a
 * wrong colour. Expected colours are compared exactly, which makes rounding part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/Framebuffer.h"

using namespace engine;

namespace {
constexpr Pixel kRed = PackRGBA(255, 0, 0);
constexpr Pixel kBlue = PackRGBA(0, 0, 255);

// 3x2 source: a red, green, blue top row and a transparent, white, half-blue bottom row.
Framebuffer Pattern() {
    // The fill of 0 has zero alpha, and (0, 1) is never set below, so it stays the one fully
    // transparent pixel.
    Framebuffer f(3, 2, 0);
    f.Set(0, 0, kRed);
    f.Set(1, 0, PackRGBA(0, 255, 0));
    f.Set(2, 0, kBlue);
    f.Set(1, 1, PackRGBA(255, 255, 255));
    f.Set(2, 1, PackRGBA(0, 0, 255, 128));
    return f;
}
}  // namespace

TEST(Framebuffer, BlendModes) {
    struct Case {
        const char* name;
        Pixel dst;
        Color fill;
        BlendMode mode;
        Pixel expect;
    };
    // Halves round up here: 0.5 * 255 = 127.5 must come out as 128. In the saturating case red is
    // 200 + 255, held at 255, and green is 10 + 128 = 138.
    const Case cases[] = {
        {"opaque alpha replaces", kBlue, {1, 0, 0, 1}, BlendMode::Alpha, kRed},
        {"half alpha mixes",
         PackRGBA(0, 0, 0),
         {1, 1, 1, 0.5f},
         BlendMode::Alpha,
         PackRGBA(128, 128, 128)},
        {"zero alpha keeps", kBlue, {1, 0, 0, 0}, BlendMode::Alpha, kBlue},
        {"additive adds and saturates",
         PackRGBA(200, 10, 0),
         {1, 0.5f, 0, 1},
         BlendMode::Additive,
         PackRGBA(255, 138, 0)},
        {"additive scales by alpha",
         PackRGBA(0, 0, 0),
         {1, 1, 1, 0.5f},
         BlendMode::Additive,
         PackRGBA(128, 128, 128)},
        {"opaque ignores alpha", kBlue, {1, 0, 0, 0}, BlendMode::Opaque, kRed},
    };
    for (const auto& c : cases) {
        Framebuffer f(2, 2, c.dst);
        // The rectangle covers pixel (0, 0) alone, so (1, 1) must still hold the starting colour
        // whatever the blend mode.
        f.FillRect({0, 0, 1, 1}, c.fill, c.mode);
        EXPECT_EQ(f.Get(0, 0), c.expect) << c.name;
        EXPECT_EQ(f.Get(1, 1), c.dst) << c.name << ": outside the rectangle";
    }
}

TEST(Framebuffer, BlitCopiesFlipsAndTints) {
    Framebuffer src = Pattern();
    Framebuffer dst(4, 3, PackRGBA(0, 0, 0));
    // Source pixel (x, y) lands at (x + 1, y + 1). The half-blue pixel (2, 1) therefore ends up at
    // (3, 2), where 128/255 of full blue over black gives 128.
    dst.Blit(src, {0, 0, 3, 2}, 1, 1);
    EXPECT_EQ(dst.Get(1, 1), kRed);
    EXPECT_EQ(dst.Get(3, 1), kBlue);
    EXPECT_EQ(dst.Get(1, 2), PackRGBA(0, 0, 0)) << "transparent source pixels leave the target";
    EXPECT_EQ(dst.Get(3, 2), PackRGBA(0, 0, 128)) << "half alpha blends";

    Framebuffer flipped(3, 2, PackRGBA(0, 0, 0));
    BlitOptions o;
    o.flipX = true;
    o.flipY = true;
    // With both flips, source (x, y) lands at (2 - x, 1 - y): red moves from (0, 0) to (2, 1) and
    // white from (1, 1) to (1, 0).
    flipped.Blit(src, {0, 0, 3, 2}, 0, 0, o);
    EXPECT_EQ(flipped.Get(2, 1), kRed);
    EXPECT_EQ(flipped.Get(0, 1), kBlue);
    EXPECT_EQ(flipped.Get(1, 0), PackRGBA(255, 255, 255));

    Framebuffer tinted(3, 2, PackRGBA(0, 0, 0));
    BlitOptions t;
    t.tint = {0.5f, 1, 1, 1};
    tinted.Blit(src, {0, 0, 3, 2}, 0, 0, t);
    EXPECT_EQ(tinted.Get(1, 1), PackRGBA(128, 255, 255)) << "tint multiplies";
}

TEST(Framebuffer, BlitClipsAtEveryEdge) {
    Framebuffer src = Pattern();
    // An x of -2 leaves only source column 2 visible, in target column 0; an x of 2 leaves only
    // source column 0, in target column 2. The last two offsets miss the target completely.
    for (auto [x, y] : {std::pair{-2, 0}, {2, 0}, {0, -1}, {0, 1}, {-100, -100}, {100, 100}}) {
        Framebuffer dst(3, 2, PackRGBA(9, 9, 9));
        dst.Blit(src, {0, 0, 3, 2}, x, y);  // the sanitizers catch any stray access
        if (x == -2 && y == 0) {
            EXPECT_EQ(dst.Get(0, 0), kBlue);
        }
        if (x == 2 && y == 0) {
            EXPECT_EQ(dst.Get(2, 0), kRed);
        }
    }
    // A source rectangle that leaves the source copies only its valid part.
    Framebuffer dst(4, 4, PackRGBA(9, 9, 9));
    // Starting at source column 1, only columns 1 and 2 exist. They fill target columns 0 and 1,
    // and column 2 keeps its grey.
    dst.Blit(src, {1, 0, 5, 5}, 0, 0);
    EXPECT_EQ(dst.Get(1, 0), kBlue);
    EXPECT_EQ(dst.Get(2, 0), PackRGBA(9, 9, 9));
    // The clip rectangle limits drawing.
    Framebuffer clipped(3, 2, PackRGBA(9, 9, 9));
    // The clip is column 1 over both rows, so a blit of the full width may change only the middle
    // column.
    clipped.SetClip({1, 0, 1, 2});
    clipped.Blit(src, {0, 0, 3, 2}, 0, 0);
    EXPECT_EQ(clipped.Get(0, 0), PackRGBA(9, 9, 9));
    EXPECT_EQ(clipped.Get(1, 0), PackRGBA(0, 255, 0));
    EXPECT_EQ(clipped.Get(2, 0), PackRGBA(9, 9, 9));
}

TEST(Framebuffer, ScaledBlitIsNearestNeighbour) {
    Framebuffer src = Pattern();
    Framebuffer dst(6, 4, PackRGBA(0, 0, 0));
    dst.BlitScaled(src, {0, 0, 3, 2}, {0, 0, 6, 4});
    // Each source pixel becomes a 2x2 block, hence x / 2. Only the upper two target rows are
    // compared, as they come from the fully opaque source row.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(dst.Get(x, y), src.Get(x / 2, 0)) << x << "," << y;
    // Shrinking keeps whole source pixels (no averaging).
    Framebuffer half(1, 1, PackRGBA(0, 0, 0));
    half.BlitScaled(dst, {0, 0, 6, 4}, {0, 0, 1, 1});
    // Which source pixel is picked is left open, but a mix of two, such as red with green, would
    // match none of these colours.
    EXPECT_TRUE(half.Get(0, 0) == kRed || half.Get(0, 0) == PackRGBA(0, 255, 0) ||
                half.Get(0, 0) == kBlue || half.Get(0, 0) == PackRGBA(255, 255, 255));
}

TEST(Framebuffer, AffineQuarterTurnRotatesPixels) {
    Framebuffer src = Pattern();
    Framebuffer dst(4, 4, PackRGBA(0, 0, 0));
    // u runs down the target, v runs left: a quarter turn clockwise.
    dst.BlitAffine(src, {0, 0, 3, 2}, {2, 0}, {0, 1}, {-1, 0});
    EXPECT_EQ(dst.Get(1, 0), kRed);
    EXPECT_EQ(dst.Get(1, 2), kBlue);
    EXPECT_EQ(dst.Get(0, 1), PackRGBA(255, 255, 255));
}

TEST(Framebuffer, FillConvexPaintsPixelCentresInside) {
    Framebuffer f(8, 8, PackRGBA(0, 0, 0));
    // The edges lie on whole numbers, so no pixel centre sits on an edge and the count does not
    // depend on a tie rule: centres 2.5 to 5.5 across and 2.5 to 4.5 down.
    Vector2 quad[4] = {{2, 2}, {6, 2}, {6, 5}, {2, 5}};
    f.FillConvex(quad, 4, {1, 1, 1, 1});
    int painted = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) painted += f.Get(x, y) == PackRGBA(255, 255, 255);
    EXPECT_EQ(painted, 4 * 3);
    Vector2 bad[3] = {{0, 0}, {INFINITY, 0}, {0, NAN}};
    f.FillConvex(bad, 3, {1, 0, 0, 1});  // ignored, no hang
}

TEST(Framebuffer, PngRoundTripAndMissingFile) {
    Framebuffer src = Pattern();
    std::string path = ::testing::TempDir() + "fb_roundtrip.png";
    ASSERT_TRUE(src.SavePNG(path));
    auto back = Framebuffer::LoadPNG(path);
    // Stops here when loading fails, because the next line dereferences the pointer. The
    // comparison covers alpha too, with the transparent and half-transparent pixels.
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == src);
    std::remove(path.c_str());

    // The capture has to exist before the failing load, or the error would be logged with nothing
    // listening.
    LogCapture log;
    EXPECT_EQ(Framebuffer::LoadPNG(::testing::TempDir() + "no/such.png"), nullptr);
    EXPECT_TRUE(log.Contains("cannot read", LogLevel::Error));
    // On Linux no directories can be created under /proc, so this save fails even with full
    // privileges.
    EXPECT_FALSE(src.SavePNG("/proc/no/such/dir/x.png"));
}
