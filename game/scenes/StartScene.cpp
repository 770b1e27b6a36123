#include "game/scenes/StartScene.h"

#include "engine/core/GameObject.h"
#include "game/audio/GlobalSoundController.h"
#include "game/progression/QuestDefinitions.h"
#include "game/progression/QuestManager.h"
#include "game/scenes/RunSound.h"
#include "game/scenes/SkinFigures.h"
#include "game/services/GPGHandler.h"
#include "game/state/GlobalGameController.h"
#include "game/state/GlobalSceneController.h"
#include "game/state/InitializationController.h"
#include "game/state/LocalizationManager.h"

namespace velkor {

void BuildStartScene() {
    using engine::GameObject;
    // The loader and the games-service handler live as long as the record: they ride on its
    // object, which the record keeps across scene loads.
    GameObject* recordObject = GameObject::Create("GlobalGameController");
    auto* record = recordObject->AddComponent<GlobalGameController>();
    record->initializationController = recordObject->AddComponent<InitializationController>();
    // The language table, read at its start, before any scene after this one is built.
    recordObject->AddComponent<LocalizationManager>();
    auto* handler =
        GameObject::Create("GPGHandler", &recordObject->transform())->AddComponent<GPGHandler>();
    record->gPGHandler = handler;
    record->cloudSave = handler;
    AddServiceSounds(*recordObject->AddComponent<GlobalSoundController>());
    GameObject::Create("GlobalSceneController")->AddComponent<GlobalSceneController>();
    GameObject::Create("QuestDefinitions")->AddComponent<QuestDefinitions>();
    record->questService = GameObject::Create("QuestManager")->AddComponent<QuestManager>();
    BuildSkinCatalogue(handler);
}

}  // namespace velkor
