#pragma once
// The tutorial scene "Tutorial_1": a hand-built course of 16 segments on the run's three rows,
// the tutorial's hero, camera, sequencer and screens, with the run's sound and action buttons.
// Runs inside a scene build (a construction scope).
#include <string>
#include <vector>

#include "game/scenes/TutorialTuning.h"

namespace velkor {

class TutorialManager;
class TutorialGUIManager;
class TutorialPlayerController;
class TutorialCameraController;
class TutorialSubtitleController;

struct TutorialBuild {
    TutorialManager* manager = nullptr;
    TutorialGUIManager* gui = nullptr;
    TutorialPlayerController* hero = nullptr;
    TutorialCameraController* camera = nullptr;
    TutorialSubtitleController* subtitle = nullptr;
};

void BuildTutorialScene(const TutorialTuning& tuning = TutorialTuning{});

// The sequencer's and the camera's preconditions.
std::vector<std::string> CheckTutorialScene(const TutorialBuild& build);

}  // namespace velkor
