/*
 * Gives a scene's builder the one persistent record, reusing the live one when there is one and
 * otherwise creating it on a new object.
 */
#include "game/scenes/SceneServices.h"

#include "engine/core/GameObject.h"
#include "game/audio/GlobalSoundController.h"
#include "game/scenes/RunSound.h"
#include "game/scenes/SkinFigures.h"
#include "game/state/GlobalGameController.h"
#include "game/state/SkinService.h"

namespace velkor {

GlobalGameController& RecordForScene() {
    if (GlobalGameController* c = GlobalGameController::control.get()) return *c;
    engine::GameObject* g = engine::GameObject::Create("GlobalGameController");
    auto* record = g->AddComponent<GlobalGameController>();
    // The sound service and the skins are tested separately, so one already present is kept.
    if (!GlobalSoundController::sound) AddServiceSounds(*g->AddComponent<GlobalSoundController>());
    if (!SkinService::current) BuildSkinCatalogue(nullptr);
    return *record;
}

}  // namespace velkor
