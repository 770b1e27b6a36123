/*
 * Flies an icon along a curve in canvas units. OnEnable turns the hero's screen position into the
 * start point and resets the clock, Update advances along CurvePoint, and Park hides the icon and
 * switches it off. Payment sits in OnDisable, so a finished and a cut-short flight both reach it
 * through Park.
 */
#include "game/run/PixelFlyingVFXController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/run/CameraController.h"
#include "game/run/ScoreManager.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {}  // namespace

void PixelFlyingVFXController::Awake() {
    myRectTransform_ = &engine::RectTransform::Of(gameObject());
    mySpriteRenderer_ = GetComponent<engine::Graphic>();
}

void PixelFlyingVFXController::ShowSprite(bool on) {
    spriteEnabled = on;
    if (mySpriteRenderer_) mySpriteRenderer_->SetEnabled(on);
}

void PixelFlyingVFXController::OnEnable() {
    GlobalGameController* c = Record();
    if (!c || !c->gameStarted) return;
    engine::Vector3 hero{};
    if (CameraController* cam = c->theCameraController.get())
        hero = cam->ReturnPlayerPosInScreenPoint();
    float scale = 1;
    // A missing canvas or a factor of 0 leaves the scale at 1, which keeps the divisions below
    // valid.
    if (auto* canvas = GetComponentInParent<engine::Canvas>(); canvas && canvas->scaleFactor() > 0)
        scale = canvas->scaleFactor();
    float aspect = c->cameraAspect;
    engine::Vector3 fix = aspect > 1.65f                     ? posCorrectionVector
                          : aspect > 1.55f && aspect < 1.65f ? posCorrectionVector1610
                                                             : posCorrectionVector43;
    // Screen pixels become canvas units: 600 at a scale of 2 is 300, before the correction.
    startPosition = engine::Vector3{hero.x / scale, hero.y / scale, 0} + fix;

    ShowSprite(false);
    normalizedAnimTime = 0;
    frameCounter = 0;
}

// A cubic Bezier whose control points are rebuilt from start and end on each call. The inner
// points sit 100 to the left, so the path bows that way: with both ends at x 95, t 0.5 gives 20.
engine::Vector3 PixelFlyingVFXController::CurvePoint(float t) {
    p0 = startPosition;
    p1 = startPosition + engine::Vector3{-100, 30, 0};
    p2 = endPosition + engine::Vector3{-100, 0, 0};
    p3 = endPosition;
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void PixelFlyingVFXController::Park() {
    ShowSprite(false);
    if (myRectTransform_)
        myRectTransform_->SetAnchoredPosition({defaultPosition.x, defaultPosition.y});
    gameObject().SetActive(false);
}

void PixelFlyingVFXController::Update() {
    engine::Vector3 at = CurvePoint(normalizedAnimTime);
    if (myRectTransform_) myRectTransform_->SetAnchoredPosition({at.x, at.y});
    // Hidden for its first frame, until it has left the hero's spot on the canvas.
    if (!spriteEnabled && ++frameCounter > 1) ShowSprite(true);
    if (normalizedAnimTime < 1) {
        // The clock runs in seconds, so a full flight lasts about one.
        normalizedAnimTime += engine::Time::deltaTime();
    } else {
        Park();
        return;
    }
    GlobalGameController* c = Record();
    if (c && (c->bonusLevelActive || c->playerDead)) Park();
}

void PixelFlyingVFXController::OnDisable() {
    GlobalGameController* c = Record();
    // Nothing is paid when the icon is switched off outside play.
    if (!c || !c->gameStarted) return;
    if (ScoreManager* score = c->theScoreManager.get()) {
        score->AddShowCoin(moneyToGive);
        score->AddShowScoreCoin(scoreToGive);
        score->onShakeMoneyText.Emit();
    }
}

}  // namespace velkor
