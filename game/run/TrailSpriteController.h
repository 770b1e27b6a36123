#pragma once
// A fading trail sprite: it shrinks and fades on game time and is destroyed once nearly clear.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace velkor {

class TrailSpriteController : public engine::Component {
  public:
    static constexpr float kShrinkPerSecond = 0.2f;
    static constexpr float kFadePerSecond = 2.5f;
    static constexpr float kGoneAlpha = 0.01f;

    void Awake() override;
    void Update() override;

  private:
    engine::Ref<engine::SpriteRenderer> sprite_;
};

}  // namespace velkor
