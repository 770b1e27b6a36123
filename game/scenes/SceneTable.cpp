#include "game/scenes/SceneTable.h"

#include "engine/core/GameObject.h"
#include "game/scenes/InvadersScenes.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/RunScene.h"
#include "game/scenes/StartScene.h"

namespace velkor {

std::vector<engine::SceneDefinition> SceneTable() {
    auto empty = [] {};
    return {
        // The first scene keeps the persistent services; its logo show comes later.
        {"StartScene", BuildStartScene},
        {"Apartment_1", empty},
        LoadingScene(),
        {"Endless_1", [] { BuildRunScene(0); }},
        {"Endless_2", [] { BuildRunScene(1); }},
        {"Tutorial_1", empty},
        {"IntroScene", empty},
        {"InvadersGameStart", [] { BuildInvadersGameStart(); }},
        {"InvadersGamePlay", [] { BuildInvadersGamePlay(); }},
        {"InvadersGameOver", [] { BuildInvadersGameOver(); }},
    };
}

void InstallSceneTable() {
    engine::SceneManager::SetBuildTable(SceneTable());
}

}  // namespace velkor
