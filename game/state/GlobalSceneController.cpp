/*
 * Records a requested destination as flags, which LoadingSceneManager::Start reads to pick the
 * scene to load. A request first passes through BeginRoute, which clears the flags of the one
 * before, so the newest request wins. LevelLoaded ends the route by clearing them again and
 * signalling the music to stop.
 */
#include "game/state/GlobalSceneController.h"

#include "engine/core/GameObject.h"

namespace velkor {

engine::Ref<GlobalSceneController> GlobalSceneController::scenes;

void GlobalSceneController::Awake() {
    if (scenes && scenes.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    scenes = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void GlobalSceneController::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the reference to
    // the surviving instance.
    if (scenes.get() == this) scenes.reset();
}

void GlobalSceneController::BeginRoute() {
    onStartLoadingMusic.Emit();
    ResetDestinationBools();
}

void GlobalSceneController::GoToEndless1() {
    BeginRoute();
    goToEndless1 = true;
}
void GlobalSceneController::GoToEndless2() {
    BeginRoute();
    goToEndless2 = true;
}
void GlobalSceneController::GoToApartment1() {
    BeginRoute();
    goToApartment1 = true;
}
void GlobalSceneController::GoToCustomize() {
    BeginRoute();
    // The loading scene tests goToApartment1 but not goToCustomize, so the second flag alone would
    // count as having no destination. The other routes into the apartment set both for the same
    // reason.
    goToApartment1 = true;
    goToCustomize = true;
}
void GlobalSceneController::GoToUpgrades() {
    BeginRoute();
    goToApartment1 = true;
    goToUpgrades = true;
}
void GlobalSceneController::GoToPixelUpgrades() {
    BeginRoute();
    goToApartment1 = true;
    goToUpgrades = true;
    goToPixelUpgrades = true;
}
void GlobalSceneController::GoToStats() {
    BeginRoute();
    goToApartment1 = true;
    goToStats = true;
}
void GlobalSceneController::GoHome() {
    BeginRoute();
    goToApartment1 = true;
    goHome = true;
}
void GlobalSceneController::GoToInvaders() {
    BeginRoute();
    goToInvaders = true;
}

void GlobalSceneController::LevelLoaded() {
    ResetDestinationBools();
    onStopLoadingMusic.Emit();
}

void GlobalSceneController::ResetDestinationBools() {
    goToEndless1 = goToEndless2 = goToApartment1 = false;
    goToCustomize = goToUpgrades = goToPixelUpgrades = goToStats = goHome = false;
    goToInvaders = false;
}

}  // namespace velkor
