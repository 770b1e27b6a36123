#pragma once
// Places what the course carries besides platforms and enemies (the car, foreground props, dash
// pickups, the last-run sign, powerups through their own spawner, friends' cages) and owns the
// friends: which friend a cage holds, the friend joining the hero, and the friend-power sequence
// that stops the game for the power's intro. Everything comes from pools its builder hands it.
// What the presentation shows (the meet card, the power's name, voices, the environment) goes out
// through signals; the friends themselves are reached through FriendPower.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/world/FriendPower.h"
#include "game/world/ObjectPooler.h"
#include "game/world/Spawners.h"

namespace velkor {

// The misc generator's scene values, assigned whole by its builder. The three colour lists tint
// the power's back, middle and front effect layers, indexed by friend kind.
struct MiscGeneratorTuning {
    bool usingForeground = true;
    std::vector<engine::Color> friendVfxColors, friendMiddleVfxColors, friendForegroundVfxColors;
};

// One layer of a friend power's effect: a clone from `pool` at `at`, every sprite in it tinted
// with the kind's colour (when the list has one), activated. Nothing without a pool.
void SpawnTintedPowerVfx(ObjectPooler* pool, const std::vector<engine::Color>& colors, int kind,
                         engine::Vector3 at, float rotationZ = 0);

class MiscGenerator : public MiscSpawner {
  public:
    static constexpr float kPowerIntroRealtime = 2.17f;  // real seconds the power's name shows
    static constexpr float kLastRunSignY = -4.75f;
    static constexpr engine::Vector3 kStartFriendOffset{-2, 1, 0};
    static constexpr engine::Vector3 kShockwaveStart{-13, 0, 0};  // local to its parent
    static constexpr engine::Vector3 kPowerVfxOffset{0, 1, 0};

    // Scene-authored.
    MiscGeneratorTuning tuning;
    std::vector<engine::Ref<ObjectPooler>> foregroundPools;
    engine::Ref<ObjectPooler> theKittPool, theLastRunSignPool, theDashPool;
    engine::Ref<PowerupSpawner> powerupGenerator;
    engine::Ref<engine::GameObject> shockWave;
    engine::Ref<ObjectPooler> friendPowerVfxPool, friendPowerMiddleVfxPool,
        friendPowerForegroundVfxPool;
    // Indexed by friend kind; the number of cage pools is the number of kinds drawn from.
    std::vector<engine::Ref<ObjectPooler>> friendCagePools, friendPools;
    engine::Ref<engine::AudioSource> friendPolaroidSound, friendPowerVfxStartSound,
        benRollingSound, joyShockwaveSound;

    // Working state.
    int foregroundSelector = 0;
    int friendSelector = 0;
    engine::Vector3 friendPosition{};
    // The friend that joined last, by kind.
    engine::Ref<FriendPower> theShockwaveFriendController, theShootingFriendController,
        theRollingFriendController;
    bool spawningFriend = false;

    // What the presentation reacts to.
    engine::Signal<> onShowKittText;
    engine::Signal<int> onMeetFriend;           // a freed friend's card (time stops there)
    engine::Signal<> onMaybeChangeEnvironment;  // a friend freed outside a lava floor
    engine::Signal<> onHideSubtitlesNow;
    engine::Signal<int> onFriendPowerVoice;
    engine::Signal<int, engine::Vector3> onFriendPowerVfxText;  // the power's name
    engine::Signal<int> onDisableFriendPowerVfxText;
    engine::Signal<int> onFriendByeVoice;         // by the friend's own kind
    engine::Signal<> onShakeCameraSmall;          // each frame of a power's intro
    engine::Signal<> onMakeInvincibleForASecond;  // the grace shield as a power is released

    void Awake() override;
    void Update() override;

    // Level generation's spawns.
    void SpawnPowerup(engine::Vector3 at) override;
    void SpawnDash(engine::Vector3 at) override;
    void SpawnKitt(engine::Vector3 at) override;
    void SpawnFriendCage(engine::Vector3 at) override;
    void SpawnForeground(engine::Vector3 at) override;
    // At run start, with the mode's last-run distance when it is not 0.
    void SpawnLastRunSign(float xPosition);

    // The friend of kind friendSelector joins at friendPosition; with `middleGame` its card shows.
    void SpawnFriend(bool middleGame);
    // An opened cage: the friend it holds joins where the cage was laid.
    void SpawnFriendFromCage(int kind, engine::Vector3 place);
    // The start-with-a-friend boost: a friend at once, without card or sound.
    void StartWithAFriend();

    // The friend's power: the intro (time stopped), the effects, then the power itself.
    void SpawnFriendPower();
    void SpawnFriendPowerVfx();
    engine::Routine InvokeRealtimeFriendPower();
    void ContinueSpawnFriendPower();

    // A friend leaving says its own bye line.
    void FriendByeVoice(int kind) { onFriendByeVoice.Emit(kind); }

    int currentFriend() const { return friendSelector; }
    // The kept friend of a kind, or null.
    FriendPower* Friend(int kind) const;

  private:
    engine::GameObject* Place(ObjectPooler* pool, engine::Vector3 at) const;
    bool ValidKind(int kind, const char* what) const;
    bool noPowerupSpawnerReported_ = false;
    bool introTimerRunning_ = false;
};

}  // namespace velkor
