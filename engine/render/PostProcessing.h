#pragma once
// Image effects on the finished framebuffer: bloom and the retro-television filter.
// One parameter struct; presets fill it. All noise is hashed from the frame number, so a headless
// run draws the same pixels every time and never touches the game's random numbers.
#include <cstdint>

#include "engine/render/Framebuffer.h"

namespace engine {

struct BloomSettings {
    bool enabled = false;
    float threshold = 0.25f;  // brightness (0..1) above which pixels glow
    float intensity = 0.15f;  // how much glow is added back
    float blurSize = 2.0f;    // blur radius in quarter-resolution pixels
    int blurIterations = 2;
};

struct RetroTVSettings {
    bool enabled = false;
    bool staticNoise = false;
    float staticMagnitude = 0.1f;  // 0..~2: grain strength
    float dirtMagnitude = 0.0f;    // 0..1: rolling bands and specks
    bool compositeSignal = false;  // chroma smear and ringing of a composite picture
    bool television = false;
    float saturation = 1.0f;  // 1 = unchanged
    float sharpness = 0.0f;   // >0 sharpens, <0 softens
    bool chromaticAberration = false;
    bool scanlines = false;
};

struct PostProcessSettings {
    BloomSettings bloom;
    RetroTVSettings tv;
    bool any() const { return bloom.enabled || tv.enabled; }
};

// Applies the enabled effects in place; `frame` seeds the noise.
void ApplyPostProcessing(Framebuffer& fb, const PostProcessSettings& s, int64_t frame);
void ApplyBloom(Framebuffer& fb, const BloomSettings& s);
void ApplyRetroTV(Framebuffer& fb, const RetroTVSettings& s, int64_t frame);

}  // namespace engine
