#include "game/scenes/SceneTable.h"

#include "engine/core/GameObject.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/RunScene.h"
#include "game/scenes/StartScene.h"

namespace velkor {

std::vector<engine::SceneDefinition> SceneTable() {
    auto empty = [] {};
    return {
        // The first scene keeps the persistent services and plays the logo show.
        {"StartScene", [] { BuildStartScene(); }},
        {"Apartment_1", empty},
        LoadingScene(),
        {"Endless_1", [] { BuildRunScene(0); }},
        {"Endless_2", [] { BuildRunScene(1); }},
        {"Tutorial_1", empty},
        IntroScene(),
        {"InvadersGameStart", empty},
        {"InvadersGamePlay", empty},
        {"InvadersGameOver", empty},
    };
}

void InstallSceneTable() {
    engine::SceneManager::SetBuildTable(SceneTable());
}

}  // namespace velkor
