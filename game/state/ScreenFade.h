#pragma once
// A full-screen fade drawn in the GUI pass: the scenes' cameras fade in from a texture with it.
#include "engine/core/Math.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/GUI.h"

namespace velkor {

// The fade's opacity after one step of `dt` at `speed` per second in direction `dir`, in 0..1.
inline float StepFade(float alpha, float dir, float speed, float dt) {
    return engine::Mathf::Clamp01(alpha + dir * speed * dt);
}

inline void DrawScreenFade(const engine::TexturePtr& texture, float alpha, int depth) {
    if (!texture) return;
    const engine::Color before = engine::GUI::color();
    engine::GUI::SetColor({1, 1, 1, alpha});
    engine::GUI::SetDepth(depth);
    engine::GUI::DrawTexture({0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())},
                             texture);
    engine::GUI::SetColor(before);
}

}  // namespace velkor
