#pragma once
// The small scene every routed move passes through: the loading controller and its bar.
#include "engine/core/Scene.h"

namespace velkor {

inline constexpr const char* kLoadingSceneName = "LoadingScene";
inline constexpr float kMinTimeToLoad = 1.5f;

// The build-table entry for "LoadingScene".
engine::SceneDefinition LoadingScene(float minTimeToLoad = kMinTimeToLoad);

}  // namespace velkor
