#pragma once
// Every value the run scenes author, in one place. The hero's numbers are tuned together: with
// mass 1 and gravity 3 g a jump of 600 (a one-step force, so 12 units/s up) rises 2.45 units and
// stays 0.82 s in the air, about 6.5 units at the start speed: it clears the 4-unit gaps of a
// row, and a double jump (4.9 units) climbs the 2.9 units from one row to the next.
#include <cstdint>

#include "engine/render/PostProcessing.h"
#include "game/audio/SoundController.h"
#include "game/run/CameraController.h"
#include "game/run/GameManager.h"
#include "game/run/KittControler.h"
#include "game/run/PlayerController.h"
#include "game/run/ScoreManager.h"
#include "game/run/StartSliders.h"
#include "game/screens/SubtitleFollow.h"
#include "game/scenes/RunUIEffects.h"
#include "game/screens/HudTuning.h"
#include "game/services/ShareScreenshot.h"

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
    // Sound: a line on about a third of kills and sightings, a bark now and then.
    SoundControllerTuning sound{
        .killEnemyVoiceTreshold = 33,
        .spotShooterVoiceTreshold = 33,
        .spotEnemyVoiceTreshold = 30,
        .dogBarkingTresholdLarge = 25,
        .dogBarkingTresholdSmall = 35,
        .catMeowingTreshold = 20,
        .randomBarkingProb = 5,
    };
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

    // Speech subtitles, fitted to this canvas (640 x 360 units) and camera: a world unit is 24
    // canvas units on wide screens and about 20 on narrower ones, so the hero (1.58 units) and
    // the dog stand about 38 and 16 units tall there. Each line sits just over its speaker's head
    // (the dog's a little behind, clear of the hero), and its height eases in about a third of a
    // second.
    SubtitlesTuning heroSubtitles{.heightDamping = 6,
                                  .posCorrectionVector = {7, 44, 0},
                                  .posCorrectionVector1610 = {7, 40, 0},
                                  .posCorrectionVector43 = {7, 38, 0},
                                  .hideDelay = 2};
    SubtitlesTuning dogSubtitles{.heightDamping = 6,
                                 .posCorrectionVector = {-12, 22, 0},
                                 .posCorrectionVector1610 = {-12, 20, 0},
                                 .posCorrectionVector43 = {-12, 19, 0},
                                 .hideDelay = 1};
    RunUIEffectsTuning uiEffects;
    // The shared score text ends with the game's web page.
    ShareScreenshotTuning share{.webAddress = "https://velkor.game/"};  // ours; ends the share text

    // Props. Laid 10 units behind the hero, the car passes it in under two seconds and is gone
    // 26 units ahead about six seconds after it came.
    KittControlerTuning kitt{.speedDifference = 6};
    StartSlidesTuning startSlides{};
};

}  // namespace velkor
