#pragma once
// The build table: scene names in build order, each with its builder. Scenes whose builders are
// not written yet load as empty scenes, so routing to them never fails.
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace velkor {

inline constexpr int kSceneStart = 0;
inline constexpr int kSceneApartment = 1;
inline constexpr int kSceneLoading = 2;
inline constexpr int kSceneEndless1 = 3;
inline constexpr int kSceneEndless2 = 4;
inline constexpr int kSceneTutorial = 5;

std::vector<engine::SceneDefinition> SceneTable();
// Sets SceneTable() as the runtime's build table.
void InstallSceneTable();
// Every service, in the game's order. Each takes part in every frame, headless too, so a
// headless run (a replay, the soak) is the same game.
void StartGameServices(engine::Runtime& rt);

}  // namespace velkor
