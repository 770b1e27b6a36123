#include "game/scenes/SceneTable.h"

#include "engine/core/GameObject.h"
#include "game/scenes/ApartmentScene.h"
#include "game/scenes/InvadersScenes.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/RunScene.h"
#include "game/scenes/StartScene.h"
#include "game/scenes/TutorialScene.h"
#include "game/state/GlobalSceneController.h"

namespace velkor {

std::vector<engine::SceneDefinition> SceneTable() {
    return {
        // The first scene keeps the persistent services and plays the logo show.
        {"StartScene", [] { BuildStartScene(); }},
        {"Apartment_1", [] { BuildApartmentScene(); }},
        LoadingScene(),
        {"Endless_1", [] { BuildRunScene(0); }},
        {"Endless_2", [] { BuildRunScene(1); }},
        {"Tutorial_1", [] { BuildTutorialScene(); }},
        IntroScene(),
        {"InvadersGameStart", [] { BuildInvadersGameStart(); }},
        {"InvadersGamePlay", [] { BuildInvadersGamePlay(); }},
        {"InvadersGameOver", [] { BuildInvadersGameOver(); }},
    };
}

void InstallSceneTable() {
    engine::SceneManager::SetBuildTable(SceneTable());
}

}  // namespace velkor
