/*
 * Applies bloom and then an old-television look to a picture in place, giving the exact pixels
 * that other filters are measured against. Bloom averages the picture into coarse blocks, keeps
 * what exceeds a threshold, blurs that and adds it back. RetroTV takes each row apart into integer
 * channels, bends them step by step and packs them again, with noise hashed from frame and
 * position. The rounding, the shifts and the order of steps all belong to the result, so a tidier
 * but unequal formula changes the expected pixels.
 */
#pragma once
// The image effects written plainly, one pixel at a time and on one thread. The engine's fast
// filters must give exactly these pixels; the tests compare the two on many pictures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/PostProcessing.h"

namespace velkor::test::reference {

using namespace engine;

// Shifts with xor and multiplications by odd numbers can all be undone in 32 bits, so two
// different inputs never share a result. An input of 0 gives 0.
inline uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
// The arguments are folded in from c outwards, so their order matters. The constant added to c
// keeps c = 0 from hashing to 0.
inline uint32_t Hash3(uint32_t a, uint32_t b, uint32_t c) {
    return Hash(a * 0x9E3779B1u ^ Hash(b * 0x85EBCA77u ^ Hash(c + 0x165667B1u)));
}

inline int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Box blur of radius r along one axis of a w x h RGB float buffer (edges repeat).
inline void BoxBlur(std::vector<float>& buf, std::vector<float>& tmp, int w, int h, int r,
                    bool horizontal) {
    // A radius of 0 leaves buf as it is.
    if (r <= 0) return;
    tmp.resize(buf.size());
    const int lines = horizontal ? h : w, len = horizontal ? w : h;
    // One loop serves both directions. In a grid 16 cells wide, the next value of a channel is 3
    // floats away going right and 48 going down.
    const size_t step = horizontal ? 3 : size_t(w) * 3;
    const float inv = 1.0f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        const size_t base = horizontal ? size_t(l) * w * 3 : size_t(l) * 3;
        const float* in = &buf[base];
        float* out = &tmp[base];
        auto at = [&](int i) { return size_t(std::clamp(i, 0, len - 1)) * step; };
        float sum[3] = {0, 0, 0};
        // The first window is centred on cell 0. With r = 2 the positions -2 and -1 are clamped,
        // so cell 0 counts three times.
        for (int i = -r; i <= r; ++i)
            for (int c = 0; c < 3; ++c) sum[c] += in[at(i) + c];
        for (int i = 0; i < len; ++i) {
            size_t o = size_t(i) * step, add = at(i + r + 1), sub = at(i - r);
            for (int c = 0; c < 3; ++c) {
                // The sum covers i - r to i + r when it is written, and only then slides on by one
                // cell. Output goes to a separate buffer because cells behind i are still read
                // when they leave the window.
                out[o + c] = sum[c] * inv;
                sum[c] += in[add + c] - in[sub + c];
            }
        }
    }
    // The result ends up in buf without copying; tmp is left with the old values.
    buf.swap(tmp);
}

inline void Bloom(engine::Framebuffer& fb, const BloomSettings& s) {
    if (!s.enabled || s.intensity <= 0) return;
    // The glow is made at a quarter of the resolution: cheap, and soft enough to read as light.
    constexpr int kDown = 4;
    const int w = fb.width(), h = fb.height();
    // Rounds up so that leftover pixels get a block of their own: a width of 67 gives 17 blocks.
    const int bw = (w + kDown - 1) / kDown, bh = (h + kDown - 1) / kDown;
    thread_local std::vector<float> glow, tmp;
    glow.assign(size_t(bw) * bh * 3, 0.0f);
    const float t = Mathf::Clamp01(s.threshold);
    // Stretches the range from threshold to 1 back to 0 to 1: with t = 0.5 an average of 0.75
    // gives 0.5. The lower limit of 0.001 avoids dividing by zero when the threshold is 1.
    const float knee = 1.0f / std::max(1e-3f, 1.0f - t);
    std::vector<float>& glowOut = glow;
    [&, w, h](int b0, int b1) {
        for (int by = b0; by < b1; ++by)
            for (int bx = 0; bx < bw; ++bx) {
                // n counts the pixels really present, so a block cut off by the right or bottom
                // edge is averaged over fewer pixels rather than darkened.
                int sum[3] = {0, 0, 0}, n = 0;
                for (int y = by * kDown; y < std::min(h, by * kDown + kDown); ++y) {
                    const Pixel* row = fb.row(y);
                    for (int x = bx * kDown; x < std::min(w, bx * kDown + kDown); ++x, ++n) {
                        Pixel p = row[x];
                        sum[0] += PixelR(p), sum[1] += PixelG(p), sum[2] += PixelB(p);
                    }
                }
                float* g = &glowOut[(size_t(by) * bw + bx) * 3];
                for (int c = 0; c < 3; ++c) g[c] = std::max(0.0f, sum[c] / (255.0f * n) - t) * knee;
            }
    }(0, bh);
    int radius = std::clamp(static_cast<int>(std::lround(s.blurSize)), 0, 16);
    int iterations = std::clamp(s.blurIterations, 1, 8);
    // A horizontal pass followed by a vertical one makes a square blur, and repeating the pair
    // brings it closer to a smooth bell shape.
    for (int i = 0; i < iterations; ++i) {
        BoxBlur(glow, tmp, bw, bh, radius, true);
        BoxBlur(glow, tmp, bw, bh, radius, false);
    }
    // Add back with bilinear upsampling in fixed point: weights per column once, then one
    // vertically blended glow row per output row.
    const float gain = s.intensity * 255.0f * 256.0f;
    thread_local std::vector<int32_t> fixedGlow;
    thread_local std::vector<int> col0, col1, colW;
    fixedGlow.resize(glow.size());
    for (size_t i = 0; i < glow.size(); ++i)
        fixedGlow[i] = static_cast<int32_t>(std::min(glow[i] * gain, 65535.0f));
    col0.resize(w), col1.resize(w), colW.resize(w);
    for (int x = 0; x < w; ++x) {
        // Compares pixel centres with block centres. Pixel 4 gives 4.5 / 4 - 0.5 = 0.625, so it
        // blends blocks 0 and 1 with a weight of 160 out of 256. Pixel 0 gives -0.375, and the
        // clamps below leave it block 0 alone.
        float fx = (x + 0.5f) / kDown - 0.5f;
        int x0 = std::clamp(int(std::floor(fx)), 0, bw - 1);
        col0[x] = x0 * 3;
        col1[x] = std::min(x0 + 1, bw - 1) * 3;
        colW[x] = static_cast<int>(std::clamp(fx - x0, 0.0f, 1.0f) * 256.0f);
    }
    const std::vector<int32_t>& glowIn = fixedGlow;
    const std::vector<int>&c0 = col0, &c1 = col1, &cw = colW;
    [&](int yBegin, int yEnd) {
        thread_local std::vector<int32_t> line;
        line.resize(size_t(bw) * 3);
        for (int y = yBegin; y < yEnd; ++y) {
            float fy = (y + 0.5f) / kDown - 0.5f;
            int y0 = std::clamp(int(std::floor(fy)), 0, bh - 1), y1 = std::min(y0 + 1, bh - 1);
            int wy = static_cast<int>(std::clamp(fy - y0, 0.0f, 1.0f) * 256.0f);
            const int32_t* a = &glowIn[size_t(y0) * bw * 3];
            const int32_t* b = &glowIn[size_t(y1) * bw * 3];
            for (int i = 0; i < bw * 3; ++i)
                line[i] =
                    static_cast<int32_t>((int64_t(a[i]) * (256 - wy) + int64_t(b[i]) * wy) >> 8);
            Pixel* row = fb.row(y);
            for (int x = 0; x < w; ++x) {
                const int32_t* l = &line[c0[x]];
                const int32_t* r = &line[c1[x]];
                int wx = cw[x];
                // The glow has 8 fraction bits and the weights add 8 more, so adding half of 65536
                // rounds to the nearest level: a glow of 384, or 1.5 levels, becomes 2.
                int ar = (l[0] * (256 - wx) + r[0] * wx + (1 << 15)) >> 16;
                int ag = (l[1] * (256 - wx) + r[1] * wx + (1 << 15)) >> 16;
                int ab = (l[2] * (256 - wx) + r[2] * wx + (1 << 15)) >> 16;
                if ((ar | ag | ab) == 0) continue;
                Pixel p = row[x];
                row[x] = PackRGBA(Clamp255(PixelR(p) + ar), Clamp255(PixelG(p) + ag),
                                  Clamp255(PixelB(p) + ab), PixelA(p));
            }
        }
    }(0, h);
}

inline void RetroTV(engine::Framebuffer& fb, const RetroTVSettings& s, int64_t frame) {
    if (!s.enabled) return;
    const int w = fb.width(), h = fb.height();
    const uint32_t f = static_cast<uint32_t>(frame);
    const bool tv = s.television;
    // Saturation and sharpness in 1/256 steps.
    const int sat =
        tv ? static_cast<int>(std::lround(std::clamp(s.saturation, 0.0f, 4.0f) * 256)) : 256;
    // The neutral values are 0 here and 256 for saturation. Both are used when television is off,
    // and the pixel loop skips the step for them.
    const int sharp =
        tv ? static_cast<int>(std::lround(std::clamp(s.sharpness, -1.0f, 4.0f) * 256)) : 0;
    const int noiseAmp =
        s.staticNoise
            ? static_cast<int>(std::lround(std::clamp(s.staticMagnitude, 0.0f, 4.0f) * 48.0f))
            : 0;
    const float dirt = s.staticNoise ? Mathf::Clamp01(s.dirtMagnitude) : 0.0f;
    // A rolling band of bad tracking, its place moving with the frame.
    const int bandH = 10 + static_cast<int>(dirt * 30);
    // The band moves three rows per frame and starts above the picture. With 360 rows and dirt at
    // 0.5 it is 25 rows high, so its top runs from -25 to 359 before it wraps round.
    const int bandY = static_cast<int>((f * 3u) % uint32_t(h + bandH)) - bandH;

    auto rows = [&](int yBegin, int yEnd) {
        // The channels are plain integers so that values below 0 or above 255 survive between
        // steps; they are clamped only when packed.
        thread_local std::vector<int> R, G, B, Y, I, Q;
        R.resize(w), G.resize(w), B.resize(w), Y.resize(w), I.resize(w), Q.resize(w);
        for (int y = yBegin; y < yEnd; ++y) {
            Pixel* row = fb.row(y);
            // Tracking error: the band's rows slide sideways.
            int shift = 0;
            // The hash picks 1 to 8 eighths of the largest slide for each row. At full dirt a pick
            // of 4 gives 6 * 4 / 8 = 3 pixels.
            if (dirt > 0 && y >= bandY && y < bandY + bandH)
                shift = static_cast<int>(dirt * 6.0f * float((Hash3(f, uint32_t(y), 7) & 7) + 1) /
                                         8.0f);
            for (int x = 0; x < w; ++x) {
                // The whole row is read out before any of it is written, so a slide never picks up
                // finished pixels.
                Pixel p = row[std::clamp(x - shift, 0, w - 1)];
                R[x] = PixelR(p), G[x] = PixelG(p), B[x] = PixelB(p);
            }
            if (s.chromaticAberration) {
                // Red lands one pixel left, blue one pixel right.
                for (int x = 0; x < w - 1; ++x) R[x] = R[x + 1];
                // Blue is moved from right to left and red from left to right, so each step reads
                // a neighbour that has not been overwritten. The other direction would drag one
                // value across the row.
                for (int x = w - 1; x > 0; --x) B[x] = B[x - 1];
            }
            if (s.compositeSignal) {
                // Luma stays sharp, chroma smears over five pixels, and edges ring faintly.
                for (int x = 0; x < w; ++x) {
                    // The weights add up to 256, so a grey pixel keeps its exact value and has no
                    // chroma.
                    Y[x] = (77 * R[x] + 150 * G[x] + 29 * B[x]) >> 8;
                    I[x] = R[x] - Y[x];
                    Q[x] = B[x] - Y[x];
                }
                int si = 0, sq = 0;
                auto cl = [&](int i) { return std::clamp(i, 0, w - 1); };
                // Fills the five-pixel window for x = 0. At the end of each step below, x + 3
                // enters and x - 2 leaves.
                for (int i = -2; i <= 2; ++i) si += I[cl(i)], sq += Q[cl(i)];
                for (int x = 0; x < w; ++x) {
                    int ci = si / 5, cq = sq / 5;
                    // An eighth of the luma change over two pixels is added: a step from 100 to
                    // 180 overshoots by 10 on its first two pixels.
                    int yl = Y[x] + ((Y[x] - Y[cl(x - 2)]) >> 3);
                    int r = yl + ci, b = yl + cq;
                    // Solves the luma formula for green, so that red, green and blue together
                    // still give the luma yl, up to rounding.
                    int g = yl - ((77 * ci + 29 * cq) / 150);
                    R[x] = r, G[x] = g, B[x] = b;  // written behind the running sums' read window
                    si += I[cl(x + 3)] - I[cl(x - 2)];
                    sq += Q[cl(x + 3)] - Q[cl(x - 2)];
                }
            }
            const bool scan = s.scanlines && (y & 1);
            int prevR = R[0], prevG = G[0], prevB = B[0];
            for (int x = 0; x < w; ++x) {
                int r = R[x], g = G[x], b = B[x];
                if (sharp != 0) {
                    int nx = std::min(x + 1, w - 1);
                    // Compares a pixel with both neighbours as they were before sharpening. With
                    // sharp = 128, a 140 between two 100s gains 128 * 80 / 512 = 20; with -256 it
                    // loses 40 and falls to their average.
                    r += (sharp * (2 * r - prevR - R[nx])) >> 9;
                    g += (sharp * (2 * g - prevG - G[nx])) >> 9;
                    b += (sharp * (2 * b - prevB - B[nx])) >> 9;
                    prevR = R[x], prevG = G[x], prevB = B[x];
                }
                if (sat != 256) {
                    int l = (77 * r + 150 * g + 29 * b) >> 8;
                    r = l + (((r - l) * sat) >> 8);
                    g = l + (((g - l) * sat) >> 8);
                    b = l + (((b - l) * sat) >> 8);
                }
                if (noiseAmp > 0) {
                    // Multiplying y by 2048 gives every pixel its own input in pictures up to 2048
                    // wide.
                    uint32_t hsh = Hash((f * 0x9E3779B1u) ^ (uint32_t(y) * 2048u + uint32_t(x)));
                    int n = static_cast<int>(hsh & 0xff) - 128;
                    // Separate hash bits are used so that the choices do not follow each other:
                    // the low 8 for grain, the next 16 for whether a speck appears, bit 24 for
                    // light or dark. At dirt 0.5 about 20 pixels in 65536 become specks.
                    int d = (n * noiseAmp) >> 7;
                    // Specks of dirt: a few pixels forced light or dark.
                    if (dirt > 0 && ((hsh >> 8) & 0xffff) < uint32_t(dirt * 40.0f))
                        d = (hsh >> 24) & 1 ? 200 : -200;
                    r += d, g += d, b += d;
                }
                // Dimming comes before clamping, so an overdriven 300 ends at 225 and not at 191.
                if (scan) r = (r * 3) >> 2, g = (g * 3) >> 2, b = (b * 3) >> 2;
                // Alpha is taken from the pixel's own place, so it does not slide with the
                // colours.
                row[x] = PackRGBA(Clamp255(r), Clamp255(g), Clamp255(b), PixelA(row[x]));
            }
        }
    };
    rows(0, h);
}

inline void PostProcessing(Framebuffer& fb, const PostProcessSettings& s, int64_t frame) {
    // Bloom goes first so that the television effects act on the glow as well.
    Bloom(fb, s.bloom);
    RetroTV(fb, s.tv, frame);
}

}  // namespace velkor::test::reference
