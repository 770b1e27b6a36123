#pragma once
// The dead menu's buttons flicker in like a failing tube when they appear: a short sequence of
// colours and blanks on real time, ending fully lit. Only while the dead menu is shown.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace velkor {

class ButtonAppearAnimation : public engine::Component {
  public:
    // One step of the flicker: what it does to the image, then how long it waits (real seconds).
    enum class Look { Keep, NotTransparent, HalfTransparent, AlmostTransparent };
    struct Step {
        Look color;  // Keep leaves the colour
        int show;    // 1 shows the image, 0 hides it, -1 leaves it
        float thenWait;
    };
    static constexpr std::array<Step, 10> kSteps{{
        {Look::Keep, -1, 0.01f},
        {Look::NotTransparent, -1, 0.02f},
        {Look::Keep, 0, 0.03f},
        {Look::HalfTransparent, 1, 0.04f},
        {Look::Keep, 0, 0.04f},
        {Look::NotTransparent, 1, 0.01f},
        {Look::AlmostTransparent, -1, 0.02f},
        {Look::Keep, 0, 0.04f},
        {Look::AlmostTransparent, 1, 0.01f},
        {Look::NotTransparent, -1, 0},
    }};
    static constexpr engine::Color kAlmostTransparent{52 / 255.0f, 209 / 255.0f, 209 / 255.0f,
                                                      80 / 255.0f};
    static constexpr engine::Color kHalfTransparent{52 / 255.0f, 209 / 255.0f, 209 / 255.0f,
                                                    170 / 255.0f};
    static constexpr engine::Color kNotTransparent{25 / 255.0f, 209 / 255.0f, 209 / 255.0f, 1};

    void Awake() override { myImage_ = GetComponent<engine::Image>(); }
    void Start() override { myImage_ = GetComponent<engine::Image>(); }
    void OnEnable() override;
    void OnDisable() override { StopAllCoroutines(); }

  private:
    engine::Routine ButtonAnimation();
    void Apply(const Step& step);

    engine::Ref<engine::Image> myImage_;
};

}  // namespace velkor
