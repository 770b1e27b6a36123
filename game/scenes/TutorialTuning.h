#pragma once
// Every value the tutorial scene authors, in one place. The course is 16 segments of 40 units,
// one per page: at 8 units a second a segment takes 5 s at full speed, and a page waiting at
// a tenth of that leaves the player ample real time to read and act.
#include <vector>

#include "game/scenes/RunEnvironment.h"
#include "game/scenes/RunTuning.h"
#include "game/scenes/TutorialEnemiesTuning.h"
#include "game/scenes/TutorialFriendsTuning.h"
#include "game/tutorial/TutorialCameraController.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPlayerController.h"

namespace velkor {

struct TutorialTuning {
    TutorialHeroTuning hero{};
    float heroMass = 1;
    float heroGravityScale = 3;
    TutorialCameraTuning camera{};
    float orthographicSize = 7.5f;
    float heightTresholdY = -3.5f;
    RunEnvironmentTuning skyline{};  // the rows' places and scroll speeds
    // The hero's voice lines just over the tutorial hero, as in a run.
    SubtitlesTuning subtitle{.heightDamping = 6,
                             .posCorrectionVector = {7, 44, 0},
                             .posCorrectionVector1610 = {7, 40, 0},
                             .posCorrectionVector43 = {7, 38, 0},
                             .hideDelay = 2};

    // The course: rows just below the placement heights (-4.7, -1.78, 1.15), so a placed hero
    // lands at once.
    float floorTop = -4.75f;
    float middleTop = -1.85f;
    float upperTop = 1.05f;
    float platformThickness = 0.4f;
    float firstGate = 20;
    float segmentLength = 40;
    float dashPickupLead = 12;  // how far into pages 9 and 10 their dash pickups lie
    TutorialEnemiesTuning enemies{};
    TutorialFriendsTuning friends{};
    TutorialManagerTuning manager{[this] {
        std::vector<float> xs;
        for (int i = 0; i < TutorialManager::kSteps; ++i)
            xs.push_back(firstGate + segmentLength * static_cast<float>(i));
        return xs;
    }()};
};

}  // namespace velkor
