#pragma once
// A freed friend as the misc generator drives it. The friends' classes live in a later folder;
// the generator reaches them only through this.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace velkor {

class FriendPower : public engine::Component {
  public:
    // Friend kinds: 0 shockwave, 1 shooter, 2 rolling.
    static constexpr int kShockwave = 0, kShooter = 1, kRolling = 2;
    static constexpr int kKinds = 3;

    virtual int kind() const = 0;
    // The intro: drawn in front, the friend rises and then asks the generator for the effects.
    virtual void StartPower() = 0;
    // The intro is over: the friend's own part of the power (the rolling friend sets off, the
    // shooter fires its burst; the shockwave's friend has none, the wave is the generator's).
    virtual void ReleasePower() = 0;

    // Of the friends a spawner keeps one per kind, the one of `kind`; null for another kind.
    static FriendPower* OfKind(int kind, const engine::Ref<FriendPower>& shockwave,
                               const engine::Ref<FriendPower>& shooter,
                               const engine::Ref<FriendPower>& rolling) {
        switch (kind) {
            case kShockwave:
                return shockwave.get();
            case kShooter:
                return shooter.get();
            case kRolling:
                return rolling.get();
            default:
                return nullptr;
        }
    }
};

}  // namespace velkor
