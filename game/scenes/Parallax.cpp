/*
 * Lays the copies in a row around the camera, wrapping by whole widths as it moves.
 */
#include "game/scenes/Parallax.h"

#include <cmath>

#include "engine/render/Sprite.h"

namespace velkor {

void Parallax::LateUpdate() {
    if (!camera || copies.empty() || width <= 0) return;
    float camX = camera->position().x;
    float base = camX * factor;
    // Camera 100, factor 0.5, width 10: base is 50, the floor gives 4, so the first copy lands at
    // 90.
    float first = base + std::floor((camX - base) / width - 1.0f) * width;
    for (size_t i = 0; i < copies.size(); ++i)
        if (auto* t = copies[i].get()) {
            float x = first + width * static_cast<float>(i);
            // Whole pixels: art never lands between them.
            t->SetPosition({std::round(x * engine::kPixelsPerUnit) / engine::kPixelsPerUnit, y, 1});
        }
}

}  // namespace velkor
