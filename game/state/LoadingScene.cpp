/*
 * Describes the loading scene as a name and a setup function that creates the manager and its
 * progress bar and links the two.
 */
#include "game/state/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "game/state/LoadingSceneManager.h"

namespace velkor {

engine::SceneDefinition LoadingScene(float minTimeToLoad) {
    // The minimum time is captured by value because the setup function can run after LoadingScene
    // has returned.
    return {kLoadingSceneName, [minTimeToLoad] {
                auto* manager = engine::GameObject::Create("LoadingSceneManager")
                                    ->AddComponent<LoadingSceneManager>();
                manager->minTimeToLoad = minTimeToLoad;
                auto* bar =
                    engine::GameObject::Create("LoadingBar")->AddComponent<LoadingProgressBar>();
                bar->transform().SetPosition({0, -1.0f, 0});
                manager->progressBar = bar;
            }};
}

}  // namespace velkor
