/*
 * Play makes the images when there are none yet and reuses them after that, giving each piece a
 * random start, direction and speed and setting the age to 0. Update then moves and fades the
 * pieces until the age reaches the lifetime, when it deactivates them.
 */
#include "game/ui/UIConfetti.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace velkor {

void UIConfetti::Play() {
    // Once the pieces exist, a change to count, colours or pieceSize has no effect on them.
    if (pieces_.empty()) {
        for (int i = 0; i < count; ++i) {
            engine::Color c = colours.empty() ? engine::Color::white()
                                              : colours[static_cast<size_t>(i) % colours.size()];
            engine::Image* image = engine::DefaultControls::CreateImage(
                transform(), "Confetti", c, {0, 0}, {pieceSize, pieceSize});
            image->raycastTarget = false;
            pieces_.push_back({image, {}, {}});
        }
    }
    constexpr float kDegrees = 3.14159265f / 180;
    for (Piece& p : pieces_) {
        // Straight up is 90 degrees, so a spread of 110 gives angles from 35 to 145.
        const float angle = (90 + engine::Random::Range(-spread / 2, spread / 2)) * kDegrees;
        const float speed = engine::Random::Range(speedMin, speedMax);
        p.position = {engine::Random::Range(-120.0f, 120.0f), 0};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        if (p.image) p.image->gameObject().SetActive(true);
    }
    age_ = 0;
    Update();
}

void UIConfetti::Update() {
    if (pieces_.empty() || age_ >= lifetime) return;
    const float dt = engine::Time::deltaTime();
    age_ += dt;
    const bool done = age_ >= lifetime;
    // Opaque for the first 60% of the lifetime, then fading to 0: with 2.5 s the fade starts at
    // 1.5 s and is at half by 2 s.
    const float fade = 1 - engine::Mathf::Clamp01((age_ - lifetime * 0.6f) / (lifetime * 0.4f));
    for (Piece& p : pieces_) {
        if (!p.image) continue;
        if (done) {
            p.image->gameObject().SetActive(false);
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.velocity.x *= 1 - engine::Mathf::Clamp01(dt * 1.5f);  // air slows the sideways drift
        // The position itself stays unrounded, so movements under one unit a frame still add up.
        p.position = p.position + p.velocity * dt;
        // Whole canvas units: no sub-pixel drawing.
        engine::RectTransform::Of(p.image->gameObject())
            .SetAnchoredPosition({std::round(p.position.x), std::round(p.position.y)});
        p.image->color.a = fade;
    }
}

}  // namespace velkor
