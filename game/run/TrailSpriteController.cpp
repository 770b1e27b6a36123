/*
 * Shrinks and fades its sprite every frame and destroys the object below kGoneAlpha: from alpha 1
 * that takes about 0.99 / 2.5 = 0.4 s, in which the scale loses about 0.08.
 */
#include "game/run/TrailSpriteController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace velkor {

void TrailSpriteController::Awake() {
    sprite_ = GetComponent<engine::SpriteRenderer>();
}

void TrailSpriteController::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Vector3 scale = transform().localScale();
    scale.x -= kShrinkPerSecond * dt;
    scale.y -= kShrinkPerSecond * dt;
    transform().SetLocalScale(scale);
    engine::SpriteRenderer* s = sprite_.get();
    if (!s) return;
    s->color.a -= kFadePerSecond * dt;
    if (s->color.a < kGoneAlpha) engine::Destroy(&gameObject());
}

}  // namespace velkor
