#pragma once
// The tutorial's powerup, cage, friend and friend-page low runner: places, pools and colours.
// The companions are the run's (RunCompanions.h) with two changes: the friend waits 1 unit
// behind the hero, where it joins, and the dog runs behind the friend.
#include "engine/core/Math.h"
#include "game/scenes/RunCompanions.h"
#include "game/scenes/RunEnemies.h"

namespace velkor {

struct TutorialFriendsTuning {
    FriendsTuning companions = [] {
        FriendsTuning f;
        f.rolling.distanceStore = -1;
        f.dog.distance = -2.2f;
        return f;
    }();
    // The low runner's speed and body, as in the run.
    EnemiesTuning enemies{};
    int lowrunPoolSize = 1;
    // Page 11: the pickup lies on the floor this far into the segment, and lasts as long.
    float pickupLead = 14;
    float pickupHeight = 0.3f;  // above the floor's top
    float dogShieldLength = 6;
    // Page 13: the cage falls from this height above the floor, this far into the segment, and
    // has settled long before the hero (at a tenth of its speed) comes by.
    float cageLead = 16;
    float cageDropHeight = 1.5f;
    // Page 14: the low runner starts this far ahead of the segment's start, as a death puts it.
    float bikeyMikeLead = 16;
    // The meet card's caption, under the 96 x 112 card.
    engine::Vector2 cardCaptionAt{0, -66};
    engine::Vector2 cardCaptionSize{180, 14};
};

}  // namespace velkor
