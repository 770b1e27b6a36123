/*
 * Spawns the skin catalogue's two objects and tags figures with the index of the skin they wear.
 */
#include "game/scenes/SkinFigures.h"

#include "engine/core/GameObject.h"
#include "game/progression/ReSkin.h"
#include "game/progression/SkinDefinitions.h"
#include "game/progression/SkinManager.h"
#include "game/services/GPGHandler.h"

namespace velkor {

void BuildSkinCatalogue(GPGHandler* handler) {
    engine::GameObject::Create("SkinDefinitions")->AddComponent<SkinDefinitions>();
    auto* manager = engine::GameObject::Create("SkinManager")->AddComponent<SkinManager>();
    // A null handler only skips this connection; both objects are still created.
    if (handler) manager->onCheckSkinsAchievement.Connect(handler, &GPGHandler::AchievementSkins);
}

void AddSkinToFigure(engine::GameObject& g, int whom) {
    // The index is assigned after AddComponent returns, so code that runs during the add can't see
    // it yet.
    g.AddComponent<ReSkinAnimation>()->whomToReskin = whom;
}

}  // namespace velkor
