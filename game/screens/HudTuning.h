#pragma once
#include "engine/core/Math.h"

namespace velkor {

// The run notices' and meet cards' timings, in seconds, and the meet-enemy strips' offsets in
// canvas units. Notices hide on game time; the meet card moves on real time.
struct HudTuning {
    float bonusStartTextTime = 2;
    float bonusCollectPixelsTextTime = 3;
    float lavaStartTextTime = 2;
    float distanceMarkTime = 2.5f;
    float newHighscoreTime = 3;
    float watchFloppiesTextTime = 3;
    float kittTextTime = 2.5f;
    float shakePhoneTextTime = 3;
    engine::Vector3 defaultMeetBgSpritePos{-672, 0, 0};
    engine::Vector3 defaultMeetBgTextPos{672, 0, 0};
    engine::Vector3 meetMoveInPos{0, 0, 0};
    float timeforMoveInOut = 0.3f;
    float meetEnemyHoldTime = 2.5f;  // real time from the card's opening to its slide out
};

}  // namespace velkor
