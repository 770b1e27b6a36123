#pragma once
// Calls the run makes into components that live in other libraries (the run screens, the sound
// service and the scene sound controller, the generators, the dog, the environment). Those
// libraries fill the slots they serve once per process; an empty slot does nothing, so a run
// scene plays with whatever has been built.
#include <functional>

#include "engine/core/Math.h"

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

    // Scene routing.
    Call levelLoaded;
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
};

// Runs a slot when it is filled.
inline void Fire(const RunLinks::Call& call) {
    if (call) call();
}

}  // namespace velkor
