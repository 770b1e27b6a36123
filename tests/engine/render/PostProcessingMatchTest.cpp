// The fast image effects against their plain form: the same pixels for every setting, picture
// and size, including sizes that are not multiples of the glow's block size.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/PostProcessing.h"
#include "tests/engine/render/ReferenceFilters.h"

using namespace engine;

namespace {

// Busy colours with hard edges, bright spots for the glow and a few see-through pixels.
Framebuffer Picture(int w, int h, uint32_t seed) {
    // The buffer starts without a fill colour; the loops below write every pixel.
    Framebuffer f(w, h);
    uint32_t s = seed * 2654435761u + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps in a defined way, so a seed gives the same picture on
            // every machine.
            s = s * 1664525u + 1013904223u;
            // The narrowing to 8 bits wraps on purpose of the pattern: y * 5 goes from 255 at row
            // 51 to 4 at row 52, which makes a hard edge.
            uint8_t r = uint8_t(x * 7 + (s >> 24)), g = uint8_t(y * 5), b = uint8_t((x ^ y) * 3);
            // Blocks of 9x7 pixels turn white along diagonals, starting with the top left block,
            // so even the smallest pictures have something bright.
            if ((x / 9 + y / 7) % 5 == 0) r = g = b = 255;
            // This comes after the white blocks, so a pixel hit inside one becomes (0, 255, 255)
            // and breaks up the flat area.
            if ((s >> 8) % 17 == 0) r = 0, g = 255;
            f.Set(x, y, PackRGBA(r, g, b, uint8_t((s >> 16) % 3 == 0 ? 128 : 255)));
        }
    return f;
}

struct Case {
    const char* name;
    PostProcessSettings settings;
};

PostProcessSettings Everything() {
    PostProcessSettings s;
    s.bloom = {true, 0.2f, 0.15f, 1.0f, 4};
    s.tv.enabled = s.tv.staticNoise = s.tv.compositeSignal = s.tv.television = true;
    s.tv.chromaticAberration = s.tv.scanlines = true;
    s.tv.staticMagnitude = 0.1f;
    s.tv.dirtMagnitude = 0.3f;
    s.tv.saturation = 0.6f;
    s.tv.sharpness = 0.5f;
    return s;
}

// The settings in s carry over from one case to the next until they are assigned from Everything()
// again. Inserting or moving a case can therefore change the ones after it.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"everything", Everything()});
    PostProcessSettings s = Everything();
    s.tv.enabled = false;
    cases.push_back({"bloom only", s});
    s.bloom = {true, 0.0f, 2.0f, 3.4f, 1};
    cases.push_back({"wide strong glow", s});
    s.bloom = {true, 0.9f, 0.5f, 0.0f, 8};
    cases.push_back({"no blur", s});
    // At 64x32 the glow grid is only 16x8 cells, so a blur radius of 16 reaches past both ends
    // from every cell and puts the repeated edges to work.
    s.bloom = {true, 0.5f, 1.0f, 16.0f, 2};
    cases.push_back({"blur wider than the grid", s});
    s = Everything();
    s.bloom.enabled = false;
    cases.push_back({"television only", s});
    // In the reference filter, -1 and 4 are the ends of the accepted ranges for sharpness and
    // saturation.
    s.tv.sharpness = -1.0f, s.tv.saturation = 4.0f, s.tv.staticMagnitude = 2.0f;
    s.tv.dirtMagnitude = 1.0f;
    cases.push_back({"extreme television", s});
    s = Everything();
    s.bloom.enabled = false;
    s.tv.television = s.tv.compositeSignal = s.tv.staticNoise = false;
    cases.push_back({"scanlines and aberration", s});
    s.tv.chromaticAberration = s.tv.scanlines = false;
    s.tv.compositeSignal = true;
    cases.push_back({"composite alone", s});
    s.tv.compositeSignal = false;
    // With a static magnitude of 0 the reference skips its noise step, specks included, so dirt
    // shows only as the sideways slide of the tracking band.
    s.tv.staticNoise = true, s.tv.staticMagnitude = 0.0f, s.tv.dirtMagnitude = 0.8f;
    cases.push_back({"dirt without grain", s});
    s.tv.staticMagnitude = 0.7f, s.tv.dirtMagnitude = 0.0f;
    cases.push_back({"grain without dirt", s});
    return cases;
}

}  // namespace

TEST(PostProcessingMatch, SamePixelsAsThePlainFilters) {
    // A width of 67 needs 17 glow columns, the last covering 3 pixels, and a height of 29 leaves a
    // last block of one row. At 1x1 every neighbour is the pixel itself.
    const int sizes[][2] = {{640, 360}, {64, 32}, {67, 29}, {9, 5}, {5, 9}, {3, 2}, {1, 1}};
    for (const Case& c : Cases())
        for (const auto& size : sizes)
            for (int64_t frame : {1, 77, 1234}) {
                const Framebuffer in = Picture(size[0], size[1], uint32_t(frame));
                Framebuffer fast = in, plain = in;
                ApplyPostProcessing(fast, c.settings, frame);
                velkor::test::reference::PostProcessing(plain, c.settings, frame);
                // The first mismatch in row order is kept in fx and fy while diff goes on
                // counting, so a failure reports one place per combination instead of one message
                // per pixel.
                int diff = 0, fx = -1, fy = -1;
                for (int y = 0; y < in.height(); ++y)
                    for (int x = 0; x < in.width(); ++x)
                        if (fast.Get(x, y) != plain.Get(x, y) && diff++ == 0) fx = x, fy = y;
                EXPECT_EQ(diff, 0) << c.name << " at " << size[0] << "x" << size[1] << ", frame "
                                   << frame << ": first difference at (" << fx << ", " << fy << ")";
            }
}

TEST(PostProcessingMatch, SingleEffectEntryPointsMatchToo) {
    const PostProcessSettings s = Everything();
    const Framebuffer in = Picture(83, 47, 5);
    Framebuffer fast = in, plain = in;
    ApplyBloom(fast, s.bloom);
    velkor::test::reference::Bloom(plain, s.bloom);
    EXPECT_TRUE(fast == plain) << "bloom";
    // The television filter runs on the bloomed pictures, not on fresh copies, so a mismatch in
    // bloom can make this second comparison fail as well.
    ApplyRetroTV(fast, s.tv, 9);
    velkor::test::reference::RetroTV(plain, s.tv, 9);
    EXPECT_TRUE(fast == plain) << "television";
}
