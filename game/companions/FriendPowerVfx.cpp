/*
 * Straightens the object on enabling, turns it each frame and deactivates it after `lifetime`, all
 * on unscaled time, so a stopped game clock doesn't hold it.
 */
#include "game/companions/FriendPowerVfx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace velkor {

void FriendPowerVfx::OnEnable() {
    transform().SetLocalRotationZ(0);
    StartCoroutine(&FriendPowerVfx::Expire);
}

void FriendPowerVfx::Update() {
    if (spin != 0) transform().Rotate(spin * engine::Time::unscaledDeltaTime());
}

engine::Routine FriendPowerVfx::Expire() {
    co_await engine::WaitRealtime{lifetime};
    gameObject().SetActive(false);
}

}  // namespace velkor
