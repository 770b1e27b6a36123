#include "engine/render/PostProcessing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

// The effects run row by row on one thread: bloom adds its glow to a row and the television
// filter reworks it while it is still in the cache. Every loop over a row is a plain loop over
// int arrays without branches, so the compiler turns it into vector code. The arithmetic is the
// exact integer (and, for the glow, float) arithmetic of the effects, step by step in the same
// order, so the pixels never depend on how the work is split.

namespace {

// On x86 the row kernels also come in an AVX2 build picked at load time: integer arithmetic gives
// the same pixels on any instruction set, and 8 lanes with native 32-bit multiplies are much
// faster than the SSE2 baseline.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VELKOR_ROW_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define VELKOR_ROW_KERNEL
#endif

inline uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
inline uint32_t Hash3(uint32_t a, uint32_t b, uint32_t c) {
    return Hash(a * 0x9E3779B1u ^ Hash(b * 0x85EBCA77u ^ Hash(c + 0x165667B1u)));
}

inline int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// The glow is made at a quarter of the resolution: cheap, and soft enough to read as light.
constexpr int kDown = 4;

// Scratch rows kept between frames so a frame allocates nothing.
struct Scratch {
    // Television: one row as planar channels; the padded ones repeat their edge pixels.
    std::vector<int> r, g, b, y, i, q, rp, gp, bp;
    // Bloom: column sums, the glow grid, one blurred line, one upsampled row.
    std::vector<int> colR, colG, colB, blockSum;
    std::vector<float> blockCells;
    std::vector<float> glow, tmp, line, sum;
    std::vector<int32_t> fixedR, fixedG, fixedB, vR, vG, vB, hR, hG, hB;
    std::vector<int> col0, col1, colW;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Bloom

// One box blur of radius r along the rows (horizontal) or the columns of a w x h RGB float grid,
// edges repeated. The running sums are kept exactly as a straightforward blur keeps them.
void BoxBlur(Scratch& s, int w, int h, int r, bool horizontal) {
    if (r <= 0) return;
    std::vector<float>& buf = s.glow;
    std::vector<float>& out = s.tmp;
    out.resize(buf.size());
    const float inv = 1.0f / float(2 * r + 1);
    if (horizontal) {
        // Each row padded by its edge pixels, so the loop reads without clamping.
        const int len = w, padded = len + 2 * r + 1;
        s.line.resize(size_t(padded) * 3);
        float* p = s.line.data();
        for (int l = 0; l < h; ++l) {
            const float* in = &buf[size_t(l) * w * 3];
            float* o = &out[size_t(l) * w * 3];
            for (int j = 0; j < padded; ++j) {
                // Only the padding clamps; the middle is a straight copy.
                const int at = j < r ? 0 : (j - r < len ? j - r : len - 1);
                p[j * 3] = in[at * 3], p[j * 3 + 1] = in[at * 3 + 1], p[j * 3 + 2] = in[at * 3 + 2];
            }
            float s0 = 0, s1 = 0, s2 = 0;
            for (int j = 0; j <= 2 * r; ++j) s0 += p[j * 3], s1 += p[j * 3 + 1], s2 += p[j * 3 + 2];
            const float* add = p + size_t(2 * r + 1) * 3;
            for (int i = 0; i < len; ++i) {
                o[i * 3] = s0 * inv, o[i * 3 + 1] = s1 * inv, o[i * 3 + 2] = s2 * inv;
                s0 += add[i * 3] - p[i * 3];
                s1 += add[i * 3 + 1] - p[i * 3 + 1];
                s2 += add[i * 3 + 2] - p[i * 3 + 2];
            }
        }
    } else {
        // Down the columns: all columns of a row at once.
        const int n = w * 3;
        s.sum.assign(size_t(n), 0.0f);
        float* sum = s.sum.data();
        auto rowAt = [&](int i) { return &buf[size_t(std::clamp(i, 0, h - 1)) * n]; };
        for (int i = -r; i <= r; ++i) {
            const float* in = rowAt(i);
            for (int e = 0; e < n; ++e) sum[e] += in[e];
        }
        for (int i = 0; i < h; ++i) {
            float* o = &out[size_t(i) * n];
            const float* add = rowAt(i + r + 1);
            const float* sub = rowAt(i - r);
            for (int e = 0; e < n; ++e) {
                o[e] = sum[e] * inv;
                sum[e] += add[e] - sub[e];
            }
        }
    }
    buf.swap(out);
}

VELKOR_ROW_KERNEL void AddColumns(const Pixel* __restrict row, int* __restrict cr,
                                  int* __restrict cg, int* __restrict cb, int w) {
    for (int x = 0; x < w; ++x) {
        cr[x] += int(row[x] & 0xff);
        cg[x] += int((row[x] >> 8) & 0xff);
        cb[x] += int((row[x] >> 16) & 0xff);
    }
}

// The size of the glow grid; its cells live in the scratch rows.
struct Glow {
    int bw = 0, bh = 0;
};

// Builds s.fixedR/G/B (bw x bh) and the column tables; false when nothing is to be added.
bool MakeGlow(const Framebuffer& fb, const BloomSettings& bs, Scratch& s, Glow& g) {
    if (!bs.enabled || bs.intensity <= 0) return false;
    const int w = fb.width(), h = fb.height();
    const int bw = (w + kDown - 1) / kDown, bh = (h + kDown - 1) / kDown;
    g.bw = bw, g.bh = bh;
    s.glow.resize(size_t(bw) * bh * 3);
    const float t = Mathf::Clamp01(bs.threshold);
    const float knee = 1.0f / std::max(1e-3f, 1.0f - t);
    s.colR.resize(w), s.colG.resize(w), s.colB.resize(w);
    // Pixels per block column; with the block's rows they make the pixel count of each cell.
    s.blockSum.resize(size_t(bw) * 3), s.blockCells.resize(size_t(bw) * 3);
    for (int bx = 0; bx < bw; ++bx)
        for (int c = 0; c < 3; ++c)
            s.blockCells[bx * 3 + c] = float(std::min(w, bx * kDown + kDown) - bx * kDown);
    int *cr = s.colR.data(), *cg = s.colG.data(), *cb = s.colB.data();
    for (int by = 0; by < bh; ++by) {
        // Column sums over the block's rows, then sums of kDown columns.
        const int y0 = by * kDown, y1 = std::min(h, y0 + kDown);
        std::fill(cr, cr + w, 0), std::fill(cg, cg + w, 0), std::fill(cb, cb + w, 0);
        for (int y = y0; y < y1; ++y) AddColumns(fb.row(y), cr, cg, cb, w);
        int* sums = s.blockSum.data();
        for (int bx = 0; bx < bw; ++bx) {
            const int x0 = bx * kDown, x1 = std::min(w, x0 + kDown);
            int sum[3] = {0, 0, 0};
            for (int x = x0; x < x1; ++x) sum[0] += cr[x], sum[1] += cg[x], sum[2] += cb[x];
            sums[bx * 3] = sum[0], sums[bx * 3 + 1] = sum[1], sums[bx * 3 + 2] = sum[2];
        }
        // Brightness above the threshold; a plain loop so the divisions run side by side.
        const float rows = float(y1 - y0);
        const float* cells = s.blockCells.data();
        float* out = &s.glow[size_t(by) * bw * 3];
        for (int e = 0; e < bw * 3; ++e)
            out[e] = std::max(0.0f, sums[e] / (255.0f * (cells[e] * rows)) - t) * knee;
    }
    const int radius = std::clamp(static_cast<int>(std::lround(bs.blurSize)), 0, 16);
    const int iterations = std::clamp(bs.blurIterations, 1, 8);
    for (int i = 0; i < iterations; ++i) {
        BoxBlur(s, bw, bh, radius, true);
        BoxBlur(s, bw, bh, radius, false);
    }
    // Fixed point, planar so that the upsampling loops run over plain arrays.
    const float gain = bs.intensity * 255.0f * 256.0f;
    const size_t cells = size_t(bw) * bh;
    s.fixedR.resize(cells), s.fixedG.resize(cells), s.fixedB.resize(cells);
    for (size_t i = 0; i < cells; ++i) {
        s.fixedR[i] = static_cast<int32_t>(std::min(s.glow[i * 3] * gain, 65535.0f));
        s.fixedG[i] = static_cast<int32_t>(std::min(s.glow[i * 3 + 1] * gain, 65535.0f));
        s.fixedB[i] = static_cast<int32_t>(std::min(s.glow[i * 3 + 2] * gain, 65535.0f));
    }
    // Bilinear weights per column in 1/256 steps.
    s.col0.resize(w), s.col1.resize(w), s.colW.resize(w);
    for (int x = 0; x < w; ++x) {
        float fx = (x + 0.5f) / kDown - 0.5f;
        int x0 = std::clamp(int(std::floor(fx)), 0, bw - 1);
        s.col0[x] = x0;
        s.col1[x] = std::min(x0 + 1, bw - 1);
        s.colW[x] = static_cast<int>(std::clamp(fx - x0, 0.0f, 1.0f) * 256.0f);
    }
    s.vR.resize(bw), s.vG.resize(bw), s.vB.resize(bw);
    s.hR.resize(w), s.hG.resize(w), s.hB.resize(w);
    return true;
}

// Horizontal interpolation of one channel of a vertically blended glow line into `out`.
// Away from the edges the four columns of block k read cells k-1, k and k+1 with weights that are
// the same for every block, so the middle runs as one branch-free loop; the edge columns, where
// the cells clamp, use the tables.
VELKOR_ROW_KERNEL void Upsample(const int32_t* __restrict v, int32_t* __restrict out, int w, int bw,
                                const Scratch& s) {
    static_assert(kDown == 4, "the middle loop spreads each cell over four columns");
    const int* c0 = s.col0.data();
    const int* c1 = s.col1.data();
    const int* cw = s.colW.data();
    auto one = [&](int x) {
        out[x] = (v[c0[x]] * (256 - cw[x]) + v[c1[x]] * cw[x] + (1 << 15)) >> 16;
    };
    // Blocks 1 .. bw-2 are away from both edges (every index and weight unclamped).
    const int k0 = 1, k1 = bw - 1, x0 = k0 * kDown;
    const bool regular =
        k1 > k0 && c0[x0] == k0 - 1 && c0[x0 + 1] == k0 - 1 && c0[x0 + 2] == k0 && c0[x0 + 3] == k0;
    if (!regular) {
        for (int x = 0; x < w; ++x) one(x);
        return;
    }
    for (int x = 0; x < x0; ++x) one(x);
    const int w0 = cw[x0], w1 = cw[x0 + 1], w2 = cw[x0 + 2], w3 = cw[x0 + 3];
    for (int k = k0; k < k1; ++k) {
        const int32_t l = v[k - 1], m = v[k], r = v[k + 1];
        int32_t* o = out + k * kDown;
        o[0] = (l * (256 - w0) + m * w0 + (1 << 15)) >> 16;
        o[1] = (l * (256 - w1) + m * w1 + (1 << 15)) >> 16;
        o[2] = (m * (256 - w2) + r * w2 + (1 << 15)) >> 16;
        o[3] = (m * (256 - w3) + r * w3 + (1 << 15)) >> 16;
    }
    for (int x = k1 * kDown; x < w; ++x) one(x);
}

VELKOR_ROW_KERNEL void AddGlow(Pixel* __restrict row, const int32_t* __restrict ar,
                               const int32_t* __restrict ag, const int32_t* __restrict ab, int w) {
    for (int x = 0; x < w; ++x) {
        const Pixel p = row[x];
        const int r = std::min(255, int(p & 0xff) + ar[x]);
        const int gg = std::min(255, int((p >> 8) & 0xff) + ag[x]);
        const int b = std::min(255, int((p >> 16) & 0xff) + ab[x]);
        row[x] = uint32_t(r) | (uint32_t(gg) << 8) | (uint32_t(b) << 16) | (p & 0xff000000u);
    }
}

// Values stay below 2^24, so the blend fits 32 bits.
VELKOR_ROW_KERNEL void BlendLines(const int32_t* __restrict a, const int32_t* __restrict b,
                                  int32_t* __restrict out, int wy, int n) {
    for (int i = 0; i < n; ++i) out[i] = (a[i] * (256 - wy) + b[i] * wy) >> 8;
}

// Adds the glow to row y.
void AddGlowRow(Pixel* row, int y, int w, const Glow& g, Scratch& s) {
    const int bw = g.bw, bh = g.bh;
    float fy = (y + 0.5f) / kDown - 0.5f;
    int y0 = std::clamp(int(std::floor(fy)), 0, bh - 1), y1 = std::min(y0 + 1, bh - 1);
    int wy = static_cast<int>(std::clamp(fy - y0, 0.0f, 1.0f) * 256.0f);
    const int32_t* planes[3] = {s.fixedR.data(), s.fixedG.data(), s.fixedB.data()};
    int32_t* lines[3] = {s.vR.data(), s.vG.data(), s.vB.data()};
    int32_t* full[3] = {s.hR.data(), s.hG.data(), s.hB.data()};
    for (int c = 0; c < 3; ++c) {
        BlendLines(planes[c] + size_t(y0) * bw, planes[c] + size_t(y1) * bw, lines[c], wy, bw);
        Upsample(lines[c], full[c], w, bw, s);
    }
    AddGlow(row, full[0], full[1], full[2], w);
}

// ---------------------------------------------------------------------------------------------
// Television

struct TvParams {
    bool enabled = false;
    uint32_t f = 0;
    int sat = 256, sharp = 0, noiseAmp = 0;
    uint32_t speckLimit = 0;  // hash values below it become specks of dirt
    float dirt = 0;
    int bandY = 0, bandH = 0;
    bool chroma = false, composite = false, scanlines = false;
};

TvParams MakeTv(const RetroTVSettings& s, int h, int64_t frame) {
    TvParams p;
    p.enabled = s.enabled;
    if (!s.enabled) return p;
    p.f = static_cast<uint32_t>(frame);
    const bool tv = s.television;
    // Saturation and sharpness in 1/256 steps.
    p.sat = tv ? static_cast<int>(std::lround(std::clamp(s.saturation, 0.0f, 4.0f) * 256)) : 256;
    p.sharp = tv ? static_cast<int>(std::lround(std::clamp(s.sharpness, -1.0f, 4.0f) * 256)) : 0;
    p.noiseAmp =
        s.staticNoise
            ? static_cast<int>(std::lround(std::clamp(s.staticMagnitude, 0.0f, 4.0f) * 48.0f))
            : 0;
    p.dirt = s.staticNoise ? Mathf::Clamp01(s.dirtMagnitude) : 0.0f;
    p.speckLimit = p.dirt > 0 ? uint32_t(p.dirt * 40.0f) : 0;
    // A rolling band of bad tracking, its place moving with the frame.
    p.bandH = 10 + static_cast<int>(p.dirt * 30);
    p.bandY = static_cast<int>((p.f * 3u) % uint32_t(p.bandH + h)) - p.bandH;
    p.chroma = s.chromaticAberration;
    p.composite = s.compositeSignal;
    p.scanlines = s.scanlines;
    return p;
}

// The last stage: sharpen, saturation, grain, scanline, clamp and pack. rp/gp/bp hold the row
// and have one repeated edge pixel on each side. Sharpness 0 and saturation 256 are exact no-ops in
// this arithmetic, so they need no branch.
template <bool kNoise>
inline __attribute__((always_inline)) void FinishRow(Pixel* __restrict row,
                                                     const int* __restrict rp,
                                                     const int* __restrict gp,
                                                     const int* __restrict bp, int w, int y,
                                                     const TvParams& p) {
    const int sharp = p.sharp, sat = p.sat, amp = p.noiseAmp;
    const uint32_t seed = p.f * 0x9E3779B1u, base = uint32_t(y) * 2048u, speck = p.speckLimit;
    const bool scan = p.scanlines && (y & 1);
    // A darkened scanline keeps (3 * v) >> 2, other rows (4 * v) >> 2 = v: one branch-free form.
    const int scanMask = scan ? -1 : 0;
    for (int x = 0; x < w; ++x) {
        int r = rp[x], g = gp[x], b = bp[x];
        r += (sharp * (2 * r - rp[x - 1] - rp[x + 1])) >> 9;
        g += (sharp * (2 * g - gp[x - 1] - gp[x + 1])) >> 9;
        b += (sharp * (2 * b - bp[x - 1] - bp[x + 1])) >> 9;
        const int l = (77 * r + 150 * g + 29 * b) >> 8;
        r = l + (((r - l) * sat) >> 8);
        g = l + (((g - l) * sat) >> 8);
        b = l + (((b - l) * sat) >> 8);
        if constexpr (kNoise) {
            const uint32_t hsh = Hash(seed ^ (base + uint32_t(x)));
            int d = ((static_cast<int>(hsh & 0xff) - 128) * amp) >> 7;
            // Specks of dirt: a few pixels forced light or dark.
            const int speckD = (hsh >> 24) & 1 ? 200 : -200;
            d = ((hsh >> 8) & 0xffff) < speck ? speckD : d;
            r += d, g += d, b += d;
        }
        r = (4 * r - (r & scanMask)) >> 2;
        g = (4 * g - (g & scanMask)) >> 2;
        b = (4 * b - (b & scanMask)) >> 2;
        row[x] = uint32_t(Clamp255(r)) | (uint32_t(Clamp255(g)) << 8) |
                 (uint32_t(Clamp255(b)) << 16) | (row[x] & 0xff000000u);
    }
}

// The row kernels below take __restrict pointers: their rows never overlap, and saying so lets
// the compiler vectorise without run-time overlap checks (there are too many for it otherwise).

VELKOR_ROW_KERNEL void Unpack(const Pixel* __restrict row, int* __restrict R, int* __restrict G,
                              int* __restrict B, int w) {
    for (int x = 0; x < w; ++x) {
        const Pixel px = row[x];
        R[x] = int(px & 0xff), G[x] = int((px >> 8) & 0xff), B[x] = int((px >> 16) & 0xff);
    }
}

// Luma stays sharp, chroma smears over five pixels, and edges ring faintly. Y, I and Q have room
// for two repeated edge pixels on the left and three on the right.
VELKOR_ROW_KERNEL void Composite(int* __restrict R, int* __restrict G, int* __restrict B,
                                 int* __restrict Y, int* __restrict I, int* __restrict Q, int w) {
    for (int x = 0; x < w; ++x) {
        Y[x] = (77 * R[x] + 150 * G[x] + 29 * B[x]) >> 8;
        I[x] = R[x] - Y[x];
        Q[x] = B[x] - Y[x];
    }
    for (int k = 1; k <= 3; ++k) {
        if (k <= 2) Y[-k] = Y[0], I[-k] = I[0], Q[-k] = Q[0];
        Y[w - 1 + k] = Y[w - 1], I[w - 1 + k] = I[w - 1], Q[w - 1 + k] = Q[w - 1];
    }
    for (int x = 0; x < w; ++x) {
        const int si = I[x - 2] + I[x - 1] + I[x] + I[x + 1] + I[x + 2];
        const int sq = Q[x - 2] + Q[x - 1] + Q[x] + Q[x + 1] + Q[x + 2];
        const int ci = si / 5, cq = sq / 5;
        const int yl = Y[x] + ((Y[x] - Y[x - 2]) >> 3);
        R[x] = yl + ci;
        B[x] = yl + cq;
        G[x] = yl - ((77 * ci + 29 * cq) / 150);
    }
}

VELKOR_ROW_KERNEL void FinishNoisyRow(Pixel* __restrict row, const int* __restrict rp,
                                      const int* __restrict gp, const int* __restrict bp, int w,
                                      int y, const TvParams& p) {
    FinishRow<true>(row, rp, gp, bp, w, y, p);
}
VELKOR_ROW_KERNEL void FinishCleanRow(Pixel* __restrict row, const int* __restrict rp,
                                      const int* __restrict gp, const int* __restrict bp, int w,
                                      int y, const TvParams& p) {
    FinishRow<false>(row, rp, gp, bp, w, y, p);
}

void TvRow(Pixel* row, int w, int y, const TvParams& p, Scratch& s) {
    int* R = s.rp.data() + 1;
    int* G = s.gp.data() + 1;
    int* B = s.bp.data() + 1;
    // Tracking error: the band's rows slide sideways.
    int shift = 0;
    if (p.dirt > 0 && y >= p.bandY && y < p.bandY + p.bandH)
        shift =
            static_cast<int>(p.dirt * 6.0f * float((Hash3(p.f, uint32_t(y), 7) & 7) + 1) / 8.0f);
    if (shift == 0) {
        Unpack(row, R, G, B, w);
    } else {
        for (int x = 0; x < w; ++x) {
            const Pixel px = row[std::clamp(x - shift, 0, w - 1)];
            R[x] = int(px & 0xff), G[x] = int((px >> 8) & 0xff), B[x] = int((px >> 16) & 0xff);
        }
    }
    if (p.chroma) {
        // Red lands one pixel left, blue one pixel right.
        std::copy(R + 1, R + w, R);
        std::copy_backward(B, B + w - 1, B + w);
    }
    if (p.composite) Composite(R, G, B, s.y.data() + 2, s.i.data() + 2, s.q.data() + 2, w);
    R[-1] = R[0], G[-1] = G[0], B[-1] = B[0];
    R[w] = R[w - 1], G[w] = G[w - 1], B[w] = B[w - 1];
    if (p.noiseAmp > 0)
        FinishNoisyRow(row, R, G, B, w, y, p);
    else
        FinishCleanRow(row, R, G, B, w, y, p);
}

void PrepareTv(Scratch& s, int w) {
    s.rp.resize(size_t(w) + 2), s.gp.resize(size_t(w) + 2), s.bp.resize(size_t(w) + 2);
    s.y.resize(size_t(w) + 5), s.i.resize(size_t(w) + 5), s.q.resize(size_t(w) + 5);
}

void Run(Framebuffer& fb, const BloomSettings* bloom, const RetroTVSettings* tvSettings,
         int64_t frame) {
    const int w = fb.width(), h = fb.height();
    Scratch& s = scratch();
    Glow glow;
    const bool addGlow = bloom && MakeGlow(fb, *bloom, s, glow);
    const TvParams tv = tvSettings ? MakeTv(*tvSettings, h, frame) : TvParams{};
    if (!addGlow && !tv.enabled) return;
    if (tv.enabled) PrepareTv(s, w);
    // Glow first so the television softens and scans it like the rest of the picture.
    for (int y = 0; y < h; ++y) {
        Pixel* row = fb.row(y);
        if (addGlow) AddGlowRow(row, y, w, glow, s);
        if (tv.enabled) TvRow(row, w, y, tv, s);
    }
}

}  // namespace

void ApplyBloom(Framebuffer& fb, const BloomSettings& s) {
    Run(fb, &s, nullptr, 0);
}

void ApplyRetroTV(Framebuffer& fb, const RetroTVSettings& s, int64_t frame) {
    Run(fb, nullptr, &s, frame);
}

void ApplyPostProcessing(Framebuffer& fb, const PostProcessSettings& s, int64_t frame) {
    Run(fb, &s.bloom, &s.tv, frame);
}

}  // namespace engine
