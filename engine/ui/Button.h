#pragma once
// A pressable element: tints its target graphic by state and calls onClick on a click.
// It needs a ray-cast target on its object or below it (usually its Image) to be hit.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
  public:
    bool interactable = true;
    ColorBlock colors;
    // Tinted by state; the Graphic on this object when not set.
    Ref<Graphic> targetGraphic;
    UIEvent onClick;

    // Its own flag and every CanvasGroup above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

  private:
    void ApplyTint();
    bool pressed_ = false;
};

}  // namespace engine
