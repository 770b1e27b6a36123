#pragma once
// A headless runtime with the input and UI services, and helpers to build and poke a canvas.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Framebuffer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {

class UITest : public HeadlessTest {
  protected:
    engine::InputSystem& input() { return runtime().Service<engine::InputSystem>(); }
    engine::UISystem& ui() { return runtime().Service<engine::UISystem>(); }

    // A tap at a screen point: down on the next frame, up on the one after.
    void tap(engine::Vector2 p, int finger = 1) {
        int64_t next = engine::Time::frameCount() + 1;
        input().script().At(next).BeginTouch(finger, p).At(next + 1).EndTouch(finger, p);
        tick(2);
    }

    // Lit pixels of `fb` inside `r` that differ from `background`.
    static int CountDiffering(const engine::Framebuffer& fb, engine::RectInt r,
                              engine::Pixel background) {
        int n = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) n += fb.Get(x, y) != background;
        return n;
    }
};

}  // namespace velkor::test
