/*
 * Turns the route flags and the tutorial state into one destination scene and loads it in the
 * background. Start makes the choice, LoadLevel holds the loaded scene back until the minimum time
 * is over, and Update advances the clock that LoadLevel waits on while filling the bar.
 */
#include "game/state/LoadingSceneManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/state/GlobalGameController.h"
#include "game/state/GlobalSceneController.h"

namespace velkor {

void LoadingSceneManager::Awake() {
    engine::Application::SetTargetFrameRate(10);
}

void LoadingSceneManager::Start() {
    engine::Time::SetTimeScale(1);
    // The arcade keeps its objects across its own scenes; they end here.
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Invaders"))
        engine::Destroy(g);
    if (GlobalGameController::control) GlobalGameController::control->justLaunched = false;

    const GlobalSceneController* s = GlobalSceneController::scenes.get();
    const int tutorialPassed =
        GlobalGameController::control ? GlobalGameController::control->tutorialPassed : 0;
    const bool toRun = s && (s->goToEndless1 || s->goToEndless2);
    // The order of the tests matters. A run with tutorialPassed 1 loads its own scene, with 0 it
    // becomes the tutorial, and with another value such as 2 it reaches the later fallback, unless
    // an apartment or arcade flag is set as well. A missing game-state record counts as 0.
    if (s && s->goToEndless1 && tutorialPassed == 1) {
        StartCoroutine(&LoadingSceneManager::LoadEndless1);
    } else if (s && s->goToEndless2 && tutorialPassed == 1) {
        StartCoroutine(&LoadingSceneManager::LoadEndless2);
    } else if (toRun && tutorialPassed == 0) {
        StartCoroutine(&LoadingSceneManager::LoadTutorial1);
    } else if (s && s->goToApartment1) {
        StartCoroutine(&LoadingSceneManager::LoadApartment1);
    } else if (s && s->goToInvaders) {
        StartCoroutine(&LoadingSceneManager::InvadersGameStart);
    } else if (toRun) {
        // Neither the run nor the tutorial fits; the hub at least lets the player go on.
        engine::Log::Warning("Loading scene asked for a run with tutorialPassed " +
                             std::to_string(tutorialPassed) +
                             " (neither 0 nor 1); going to Apartment_1");
        StartCoroutine(&LoadingSceneManager::LoadApartment1);
    } else {
        // Staying here would strand the player on a loading screen.
        engine::Log::Warning("Loading scene started without a destination; going to Apartment_1");
        StartCoroutine(&LoadingSceneManager::LoadApartment1);
    }
}

void LoadingSceneManager::Update() {
    timeSinceStart_ += engine::Time::deltaTime();
    if (progressBar && loading_) {
        // A held load stops at 0.9; the bar fills as the minimum time runs out too.
        float loaded = std::min(loading_->progress / 0.9f, 1.0f);
        // With the load held at 0.9 and 0.75 of 1.5 seconds gone, loaded is 1 and waited is 0.5,
        // so the bar shows 0.5. A minimum of zero counts as fully waited, which avoids dividing by
        // it.
        float waited = minTimeToLoad > 0 ? std::min(timeSinceStart_ / minTimeToLoad, 1.0f) : 1.0f;
        progressBar->value = std::min(loaded, waited);
    }
}

engine::Routine LoadingSceneManager::LoadEndless1() {
    return LoadLevel("Endless_1");
}
engine::Routine LoadingSceneManager::LoadEndless2() {
    return LoadLevel("Endless_2");
}
engine::Routine LoadingSceneManager::LoadTutorial1() {
    return LoadLevel("Tutorial_1");
}
engine::Routine LoadingSceneManager::LoadApartment1() {
    return LoadLevel("Apartment_1");
}
engine::Routine LoadingSceneManager::InvadersGameStart() {
    return LoadLevel("InvadersGameStart");
}

// The name is taken by value because the coroutine outlives the caller's temporary string. For an
// unknown scene destination_ is still set, but loading_ stays empty and Update leaves the bar
// alone.
engine::Routine LoadingSceneManager::LoadLevel(std::string scene) {
    destination_ = scene;
    if (engine::SceneManager::BuildIndexOf(scene) < 0) {
        engine::Log::Error("Scene '" + scene + "' is not in the build table");
        co_return;
    }
    loading_ = engine::SceneManager::LoadSceneAsync(scene);
    // Without this the destination could take over as soon as it had loaded, cutting the minimum
    // time short.
    loading_->allowSceneActivation = false;
    co_await engine::WaitWhile{[this] { return timeSinceStart_ < minTimeToLoad; }};
    // The hold must be lifted before the load is awaited, since a held load never completes.
    loading_->allowSceneActivation = true;
    co_await loading_;
}

}  // namespace velkor
