/*
 * Turns pointer events into a pressed flag, a tint and a click call. IsInteractable gates presses
 * and clicks and also picks the tint.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const GameObject* g = &gameObject(); g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
        auto* group = g->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        // Read before ignoreParentGroups, so a group that cuts off its parents can still disable
        // the button itself.
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

void Button::Awake() {
    ApplyTint();
}

void Button::OnDisable() {
    // Clears the press in case no pointer-up arrives while disabled.
    pressed_ = false;
    ApplyTint();
}

void Button::LateUpdate() {
    // Groups above can change without notifying the button, so the tint is refreshed here.
    ApplyTint();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (!g) return;
    // Disabled wins over pressed. Channels are clamped after multiplying: 0.78 * 2 becomes 1.
    Color c = !IsInteractable() ? colors.disabledColor
              : pressed_        ? colors.pressedColor
                                : colors.normalColor;
    const float m = colors.colorMultiplier;
    g->SetTransitionTint({Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m),
                          Mathf::Clamp01(c.a * m)});
}

}  // namespace engine
