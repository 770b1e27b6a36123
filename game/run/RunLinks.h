#pragma once
// Calls the run makes into components that live in other libraries (the run screens, the sound
// service and the scene sound controller, the generators, the dog, the environment). Those
// libraries fill the slots they serve once per process; an empty slot does nothing, so a run
// scene plays with whatever has been built.
#include <functional>

#include "engine/core/Math.h"
#include "engine/platform/Haptics.h"

namespace velkor {

// The sound service's looping-sound flags: a loop plays while its flag is set.
struct LoopSoundFlags {
    bool kittCarShouldPlay = false;
    bool lavaLoopShouldPlay = false;
    bool rainLoopShouldPlay = false;
    bool dogAlertShouldPlay = false;
    bool slidingWiresShouldPlay = false;
    bool bikeyMikeShouldPlay = false;
    bool stepShouldPlay = false;
    bool hoverboardShouldPlay = false;
    bool prismFlyingShouldPlay = false;
    bool prismChargingShouldPlay = false;
    bool dogRunningShouldPlay = false;

    void Clear() { *this = LoopSoundFlags{}; }
};

struct RunLinks {
    using Call = std::function<void()>;

    static RunLinks& Instance();
    // Empties every slot and clears the flags (tests start from nothing).
    void Clear() { *this = RunLinks{}; }

    LoopSoundFlags loops;

    // Sound service.
    Call awakeGame, audioFullVolume, startGameMusic, rewindSound, bonusLevelVolume, lavaLoopPlay,
        lavaLoopStop, pauseSound, resumeSound;
    // The run's sound controller (voice lines, bonus music).
    Call startGameVoice, startBonusMusic, endBonusMusic, viruvTime, floorIsLava;
    // Run screens.
    Call guiBeforeStart, guiStart, guiPause, guiResume, guiBeforeResume, guiCancel, guiBonusStart,
        guiBonusEnd, guiLavaFloorStart, guiPowerupsOff;
    // Run score: zeroed at scene start, counting from the start of play.
    Call resetScore, startScore;
    // Powerups, friends, explosions, lava floor, environment, dog.
    Call powerupsOff, startWithAFriend, spawnBonusExplosions, lavaFloorStart, lavaFloorEnd,
        stopRain, changeEnvironmentToRandom, setEnvironmentToLava, dogCheckScale;
    std::function<void(bool)> setDogSpriteVisible;
    // The dog runs differently while the hero slides on wires.
    std::function<void(bool)> setPlayerOnWires;
    // A looping sound ("step", "hoverboard", "slidingWires", "lava") starts or stops; its flag
    // in `loops` has already changed.
    std::function<void(const char* loop, bool play)> loopSound;
    std::function<void(engine::Vector3)> spawnBouncy;
    // Moves the level generator to a world x (keeping its y and z).
    std::function<void(float)> moveGeneratorTo;
    // Run screens and sound for the score: the new-best notice and its sound, a flying pixel
    // icon of a pixel kind (0 single, 1 double, 2 triple), the score particles at the counter,
    // the counters' shakes, and a score-particle slot (0..2) becoming free again.
    Call toggleNewHighscore, newHighscoreSound, fireScoreParticles, shakeScoreText, shakeMoneyText,
        randomDogBark;
    std::function<void(int)> startFlyingPixelsVfx;
    std::function<void(int)> scoreParticlesFree;
    // True, with the coefficient, when the run screens scale the HUD for a tall screen.
    std::function<bool(float& coefficient)> uiScaled;

    // The hero's actions. `playerDead` is the run controller's death sequence (banking the run,
    // the black hole, the dead menu); while it is empty the hero starts its own death animation.
    Call playerDead;
    // Voice line and HUD hint when a shot finds too little energy; the dash's sound; the
    // friend's power and the friend button.
    Call outOfFloppies, showWatchFloppiesText, dashSound, spawnFriendPower, hideFriendsButton;
    // Explosions and muzzle flashes at a world position.
    std::function<void(engine::Vector3)> spawnDefaultExplosion, spawnShootNormalVfx,
        spawnShootTripleVfx;
    // The scene's haptics; while empty, cues go to the haptics service when vibration is on.
    std::function<void(engine::HapticCue)> haptic;

    // What the level generator places on a platform, each at a world position: enemies (a
    // ground enemy, the low runner, the three flyers), a powerup, a dash pickup, the passing
    // car, a friend's cage and a foreground prop. An empty slot places nothing.
    std::function<void(engine::Vector3)> spawnEnemy, spawnLowrun, spawnFlying, spawnFlyingMid,
        spawnFlyingBig, spawnPowerup, spawnDash, spawnKitt, spawnFriendCage, spawnForeground;
    // The sound service's dog alert, played as a low runner is placed.
    Call dogAlertPlay;
};

// Runs a slot when it is filled.
inline void Fire(const RunLinks::Call& call) {
    if (call) call();
}

}  // namespace velkor
