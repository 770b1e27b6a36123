#pragma once
// Every value the run scenes author, in one place. The hero's numbers are tuned together: with
// mass 1 and gravity 3 g a jump of 600 (a one-step force, so 12 units/s up) rises 2.45 units and
// stays 0.82 s in the air, about 6.5 units at the start speed: it clears the 4-unit gaps of a
// row, and a double jump (4.9 units) climbs the 2.9 units from one row to the next.
#include <cstdint>

#include "engine/render/PostProcessing.h"
#include "game/run/CameraController.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/run/ScoreManager.h"
#include "game/screens/HudTuning.h"

namespace velkor {

struct RunTuning {
    // Hero. A floppy flies 20 units a second on top of the hero's own speed; with mass 1 a
    // one-step dash force of speed x 50 adds about the running speed again.
    PlayerControllerTuning hero{
        .moveSpeedSet = 8,
        .hcMoveSpeedSet = 10,
        .moveSpeedIncrease = 0.05f,
        .dampTime = 0.15f,
        .jumpForce = 600,
        .jumpCooldown = 0.25f,
        .laserSpeedSet = 20,
        .dashForce = 50,
    };
    float heroMass = 1;
    float heroGravityScale = 3;

    GameManagerTuning manager{
        .minDistanceToBonus = 300,
        .maxDistanceToBonus = 600,
        .minTimeBetweenSpecialEvents = 20,
        .randomLavaFloorTreshold = 25,
        .hcSkipTime = 30,
    };
    ScoreManagerTuning score{.pointsPerSecond = 10};
    HudTuning hud{};  // the notices' times and the meet-enemy card's slides

    // Camera.
    float orthographicSize = 7.5f;
    CameraControllerTuning camera{.dampTime = 0.15f, .fadeSpeed = 1.5f};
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
