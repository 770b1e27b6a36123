/*
 * Turns an energy number into lit or unlit pips. Start lays the pips out and records their
 * starting state; Update then fetches the energy and passes a threshold result per pip to Set,
 * which touches an image when that pip's state changes.
 */
#include "game/run/LaserIndicatorsManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/run/PlayerController.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {
void PlaceAt(engine::Image* pip, float x) {
    if (pip) engine::RectTransform::Of(pip->gameObject()).SetAnchoredPosition({x, -16});
}
}  // namespace

engine::Image* LaserIndicatorsManager::Pip(int pip) const {
    switch (pip) {
        case 0:
            return firstShotFull.get();
        case 1:
            return secondShotFull.get();
        case 2:
            return thirdShotFull.get();
        default:
            return fourthShotFull.get();
    }
}

void LaserIndicatorsManager::OnEnable() {
    GlobalGameController* c = GlobalGameController::control.get();
    tutorial_ = c && c->tutorialActive;
}

void LaserIndicatorsManager::Start() {
    GlobalGameController* c = GlobalGameController::control.get();
    tutorial_ = c && c->tutorialActive;
    bool four = c && c->fourFloppiesActive;
    // Three pips sit centred; a fourth shifts them left to make room.
    float left = four ? -27.0f : -18.0f;
    // Three pips land at x -18, 0 and 18; with the boost they land at -27, -9 and 9, and the
    // fourth keeps its own place.
    for (int i = 0; i < 3; ++i) PlaceAt(Pip(i), left + 18.0f * static_cast<float>(i));
    if (engine::Image* fourth = Pip(3)) fourth->gameObject().SetActive(four);
    for (int i = 0; i < 3; ++i) {
        active_[i] = true;
        if (Pip(i) && fullSprite) Pip(i)->sprite = fullSprite;
    }
    active_[3] = four;
    if (Pip(3) && fullSprite) Pip(3)->sprite = fullSprite;
}

void LaserIndicatorsManager::Set(int pip, bool on) {
    // active_ must match what the image shows, since a pip already in the wanted state is skipped
    // here.
    if (active_[pip] == on) return;
    active_[pip] = on;
    engine::Image* image = Pip(pip);
    if (!image) return;
    if (fullSprite && emptySprite)
        image->sprite = on ? fullSprite : emptySprite;
    else
        image->SetEnabled(on);
}

void LaserIndicatorsManager::Update() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (tutorial_) {
        // Without a callback the last energy stays, 0 at first.
        if (tutorialLaserEnergy) laserEnergy_ = tutorialLaserEnergy();
    } else if (c && c->thePlayer) {
        laserEnergy_ = c->thePlayer->laserEnergy;
    }
    if (c && c->fourFloppiesActive) Set(3, laserEnergy_ >= 120);
    // Energy 75 lights pips 0 and 1 and leaves pip 2 unlit.
    Set(2, laserEnergy_ >= 90);
    Set(1, laserEnergy_ >= 60);
    Set(0, laserEnergy_ >= 30);
}

}  // namespace velkor
