/*
 * Recomputes the camera's normalised viewport from its target's size on each LateUpdate, so
 * changes to the target or the settings are picked up, and restores the full viewport when
 * disabled.
 */
#include "engine/render/LetterboxCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void LetterboxCamera::Apply() {
    Camera* cam = GetComponent<Camera>();
    if (!cam) return;
    if (!letterbox || !(targetAspect > 0)) {
        cam->rect = {0, 0, 1, 1};
        return;
    }
    float target = float(cam->targetWidth()) / float(cam->targetHeight());
    if (target > targetAspect) {
        float w = targetAspect / target;  // pillarbox: bars left and right
        cam->rect = {(1 - w) / 2, 0, w, 1};
    } else {
        // A 4:3 target with a 16:9 aspect gives h = 0.75, so each bar takes 0.125.
        float h = target / targetAspect;  // letterbox: bars top and bottom
        cam->rect = {0, (1 - h) / 2, 1, h};
    }
    if (!cam->targetTexture) RenderSystem::Get().clearColor = barColor;
}

void LetterboxCamera::LateUpdate() {
    Apply();
}

void LetterboxCamera::OnDisable() {
    if (Camera* cam = GetComponent<Camera>()) cam->rect = {0, 0, 1, 1};
}

}  // namespace engine
