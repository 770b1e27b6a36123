/*
 * Chooses one of three fits at Start from the screen's width divided by its height, and sets the
 * camera size, the canvas match and the letterbox bars to suit.
 */
#include "game/run/CameraScaler.h"

#include "engine/core/GameObject.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void CameraScaler::Start() {
    engine::Camera* main = engine::Camera::main();
    thisCamera_ = GetComponent<engine::Camera>();
    engine::Camera* cam = thisCamera_ ? thisCamera_.get() : main;
    if (!cam) return;
    initialSize_ = main ? main->orthographicSize : cam->orthographicSize;

    float aspect = main ? main->aspect() : cam->aspect();
    if (GlobalGameController* c = GlobalGameController::control.get()) {
        // The first aspect measured is kept in the shared record, so later cameras use the same
        // figure.
        if (c->cameraAspect == 0) c->cameraAspect = aspect;
        aspect = c->cameraAspect;
    }
    if (aspect < kNarrowAspect) {
        // Keeps the visible width constant: size 5 at aspect 1.5 becomes 5 * 2.1 / 1.5 = 7, and 7
        // * 1.5 equals 5 * 2.1.
        cam->orthographicSize = initialSize_ * targetAspect_ / aspect;
        canvasMatch = 0;
        letterbox_ = true;
    } else if (aspect > targetAspect_) {
        cam->orthographicSize = initialSize_ * targetAspect_ / aspect;
        canvasMatch = 0;
        letterbox_ = false;
    } else {
        cam->orthographicSize = initialSize_;
        canvasMatch = 1;
        letterbox_ = false;
    }

    if (canvasScaler) canvasScaler->matchWidthOrHeight = canvasMatch;

    if (auto* bars = GetComponent<engine::LetterboxCamera>()) {
        bars->letterbox = letterbox_;
        if (letterbox_)
            bars->Apply();
        else
            engine::Destroy(bars);
    }
}

}  // namespace velkor
