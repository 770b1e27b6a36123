#pragma once
// One afterimage of a dash: it steps through five ever fainter colours over timeToFade and then
// goes back to its pool; the bonus level clears it at once.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace velkor {

class DashVFXController : public engine::Component {
  public:
    float timeToFade = 0.5f;  // authored with the template
    std::array<engine::Color, 5> colors{{{1, 1, 1, 1},
                                         {1, 1, 1, 204.0f / 255},
                                         {1, 1, 1, 153.0f / 255},
                                         {1, 1, 1, 102.0f / 255},
                                         {1, 1, 1, 51.0f / 255}}};

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    float fadingTime() const { return fadingTime_; }
    int currentColor() const { return currentColor_; }

  private:
    engine::Ref<engine::SpriteRenderer> sprite_;
    float timeToSwitchColor_ = 0.1f;
    float fadingTime_ = 0;
    int frames_ = 0;
    int currentColor_ = 0;
};

}  // namespace velkor
