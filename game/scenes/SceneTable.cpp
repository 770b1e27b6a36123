/*
 * Ties each scene name to the function that builds it and brings up the engine's services. Most
 * entries wrap a builder in a lambda, which runs only when the scene is built, while
 * LoadingScene() and IntroScene() supply their whole definition. InstallSceneTable hands the list
 * to SceneManager.
 */
#include "game/scenes/SceneTable.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSubsystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/ApartmentScene.h"
#include "game/scenes/InvadersScenes.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/RunScene.h"
#include "game/scenes/StartScene.h"
#include "game/scenes/TutorialScene.h"
#include "game/state/GlobalSceneController.h"

namespace velkor {

// The position in this list is the build index, so it must agree with the kScene constants:
// LoadingScene() is entry 2 and Endless_1 entry 3. An entry inserted before them would shift both.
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

void StartGameServices(engine::Runtime& rt) {
    rt.Service<engine::InputSystem>();
    rt.Service<engine::LocalGamesService>();
    rt.Service<engine::PhysicsSystem>();
    rt.Service<engine::AnimationSystem>();
    rt.Service<engine::ParticleSubsystem>();
    rt.Service<engine::RenderSystem>();
    rt.Service<engine::UISystem>();
    rt.Service<engine::AudioSystem>();
}

void InstallSceneTable() {
    engine::SceneManager::SetBuildTable(SceneTable());
}

}  // namespace velkor
