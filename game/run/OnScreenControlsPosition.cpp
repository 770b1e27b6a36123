/*
 * Shifts the button group once at start, by a step chosen from the aspect ratio.
 */
#include "game/run/OnScreenControlsPosition.h"

#include "engine/ui/RectTransform.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void OnScreenControlsPosition::Start() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c) return;
    float inward = 0;
    // The widest case comes first: 2.1 moves by 35, 2.0 by 28, and 16:9 (about 1.78) stays put.
    if (c->cameraAspect > 2.01f)
        inward = 35;
    else if (c->cameraAspect > 1.8f)
        inward = 28;
    if (inward == 0) return;
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    engine::Vector2 p = rect.anchoredPosition();
    rect.SetAnchoredPosition({p.x + (onTheRight ? -inward : inward), p.y});
}

}  // namespace velkor
