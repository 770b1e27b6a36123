#pragma once
// Every value the run scenes author, in one place. The hero's numbers are tuned together: with
// mass 1 and gravity 3 g a jump of 600 (a one-step force, so 12 units/s up) rises 2.45 units and
// stays 0.82 s in the air, about 6.5 units at the start speed: it clears the 4-unit gaps of a
// row, and a double jump (4.9 units) climbs the 2.9 units from one row to the next.
#include <cstdint>

#include "engine/render/PostProcessing.h"

namespace velkor {

struct RunTuning {
    // Hero.
    float moveSpeedSet = 8;           // units per second at the start of a normal run
    float hcMoveSpeedSet = 10;        // hardcore and rage
    float moveSpeedIncrease = 0.05f;  // units per second, per second of play
    float dampTime = 0.15f;
    float jumpForce = 600;
    float jumpCooldown = 0.25f;
    float heroMass = 1;
    float heroGravityScale = 3;

    // Run controller.
    float minDistanceToBonus = 300;
    float maxDistanceToBonus = 600;
    float minTimeBetweenSpecialEvents = 20;
    float lastSpecialEventTimestamp = 0;
    float randomLavaFloorTreshold = 25;
    float hcSkipTime = 30;

    // Camera.
    float orthographicSize = 7.5f;
    float cameraDampTime = 0.15f;
    float fadeSpeed = 1.5f;
    float heightTresholdY = -3.5f;  // a hero below this gets the raised camera
    // The look of play: a soft glow on the neon and the television's smear and scanlines. The
    // screens' looks switch it once the camera has its presets.
    engine::PostProcessSettings look = [] {
        engine::PostProcessSettings s;
        s.bloom = {true, 0.25f, 0.15f, 2.0f, 2};
        s.tv.enabled = true;
        s.tv.compositeSignal = true;
        s.tv.scanlines = true;
        return s;
    }();

    // Course rows (the y of a standing hero's feet) and length.
    float floorTop = -4.75f;
    float middleTop = -1.85f;
    float upperTop = 1.05f;
    float platformThickness = 0.4f;
    float segmentLength = 64;
    int segments = 14;
};

}  // namespace velkor
