/*
 * Places a speaker's line on the canvas and decides when it disappears. ShowLine raises one
 * counter, each expired hide timer raises the other through CountHide, and the text goes when the
 * two are equal. FollowOnCamera and FollowOn feed the speaker's screen point to Follow;
 * TakeOwnParts has to run before them, since Follow returns without the rectangle.
 */
#include "game/screens/SubtitleFollow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/run/CameraController.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

engine::Vector3 SubtitleFollow::OffsetFor(float aspect, const SubtitlesTuning& t) {
    // A 1920x1080 screen gives 1.78 and takes the first offset, 1280x800 gives 1.6 and takes the
    // second.
    if (aspect > kWideAspect) return t.posCorrectionVector;
    if (aspect > kNarrowAspect && aspect < kWideAspect) return t.posCorrectionVector1610;
    return t.posCorrectionVector43;
}

void SubtitleFollow::TakeOwnParts(engine::GameObject& self) {
    myRectTransform = &engine::RectTransform::Of(self);
    subtitleText = self.GetComponent<engine::Text>();
    SetText("");
}

void SubtitleFollow::SetText(const std::string& line) {
    if (engine::Text* t = subtitleText.get()) t->text = line;
}

void SubtitleFollow::ShowLine(const std::string& line) {
    follow = true;
    SetText(line);
    ++showSubtitleCounter;
}

void SubtitleFollow::CountHide() {
    ++hideSubtitleCounter;
    // With lines shown at 0 s and 1 s and a 2 s delay, the timer at 2 s finds 1 against 2 and
    // leaves the text; the one at 3 s clears it.
    if (hideSubtitleCounter != showSubtitleCounter) return;
    SetText("");
    follow = false;
}

void SubtitleFollow::ClearNow() {
    // Left unequal, the counts would keep the next line up after its own timer.
    hideSubtitleCounter = showSubtitleCounter;
    SetText("");
    follow = false;
}

void SubtitleFollow::Follow(engine::Vector3 screenPoint, float aspect, float dt) {
    engine::RectTransform* rt = myRectTransform.get();
    if (!rt) return;
    float scale = 1;
    if (engine::Canvas* c = theCanvas.get(); c && c->scaleFactor() > 0) scale = c->scaleFactor();
    posAdjustedToScale = screenPoint / scale + OffsetFor(aspect, tuning);
    float previous = rt->anchoredPosition().y;
    // At damping 6 a frame of 1/60 s closes a tenth of the gap; the clamp keeps a long frame from
    // overshooting.
    float share = std::clamp(tuning.heightDamping * dt, 0.0f, 1.0f);
    currentHeight = previous + (posAdjustedToScale.y - previous) * share;
    rt->SetAnchoredPosition({posAdjustedToScale.x, currentHeight});
}

bool SubtitleFollow::Silenced() {
    GlobalGameController* c = Record();
    return c && (c->bonusLevelActive || c->playerDead);
}

void SubtitleFollow::FollowOnCamera(engine::Vector3 (CameraController::*point)() const) {
    GlobalGameController* c = Record();
    CameraController* cam = c ? c->theCameraController.get() : nullptr;
    if (!cam || c->playerDead) return;
    FollowOn(cam, point);
}

void SubtitleFollow::FollowOn(const CameraController* cam,
                              engine::Vector3 (CameraController::*point)() const) {
    GlobalGameController* c = Record();
    if (!follow || !cam || !c) return;
    Follow((cam->*point)(), c->cameraAspect, engine::Time::deltaTime());
}

}  // namespace velkor
