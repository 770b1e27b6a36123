#include "game/scenes/SceneTable.h"

#include "engine/core/GameObject.h"
#include "game/scenes/RunScene.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

std::vector<engine::SceneDefinition> SceneTable() {
    auto empty = [] {};
    return {
        // The first scene keeps the game-state record; its logo show and loader come later.
        {"StartScene",
         [] {
             engine::GameObject::Create("GlobalGameController")
                 ->AddComponent<GlobalGameController>();
         }},
        {"Apartment_1", empty},
        {"LoadingScene", empty},
        {"Endless_1", [] { BuildRunScene(0); }},
        {"Endless_2", [] { BuildRunScene(1); }},
        {"Tutorial_1", empty},
        {"IntroScene", empty},
        {"InvadersGameStart", empty},
        {"InvadersGamePlay", empty},
        {"InvadersGameOver", empty},
    };
}

void InstallSceneTable() {
    engine::SceneManager::SetBuildTable(SceneTable());
}

}  // namespace velkor
