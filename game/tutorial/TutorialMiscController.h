#pragma once
// The tutorial's friend sequence: the caged friend joining on the cage page, its power on the
// friend page (time stands still while the friend rises and its effect plays for 2.17 s of real
// time; then the page is done) and the low runner the friend page puts in the hero's way.
// Unlike the run's misc generator it counts nothing and may start the power at any time scale.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/world/FriendPower.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

class FriendControllerShooter;
class FriendControllerRolling;

class TutorialMiscController : public engine::Component {
  public:
    static constexpr engine::Vector3 kFriendJoinOffset{-1, 0, 0};  // behind the hero

    // Scene-authored.
    engine::Ref<engine::GameObject> shockWave;
    int friendSelector = FriendPower::kRolling;
    engine::Vector3 friendPosition{};
    std::vector<engine::Ref<ObjectPooler>> friendPools;  // by friend kind
    engine::Ref<ObjectPooler> bikeyMikePool;
    engine::Vector3 bikeyMikePos{};
    engine::Ref<engine::GameObject> warningSign;
    engine::Ref<ObjectPooler> friendPowerVfxPool, friendPowerMiddleVfxPool,
        friendPowerForegroundVfxPool;
    std::vector<engine::Color> friendVfxColors, friendMiddleVfxColors, friendForegroundVfxColors;

    // Set by the code.
    engine::Ref<FriendPower> theShockwaveFriendController, theShootingFriendController,
        theRollingFriendController;
    bool spawningFriend = false;

    void SpawnFriend();
    void SpawnFriendPower();
    void SpawnFriendPowerVfx();
    engine::Routine InvokeRealtimeFriendPower();
    void ContinueSpawnFriendPower();
    void SpawnBikeyMikey();

    // The kept friend of a kind, or null.
    FriendPower* Friend(int kind) const;

  private:
    bool introTimerRunning_ = false;
};

}  // namespace velkor
