/*
 * Waits in a coroutine until the record exists and names a platform, then destroys the object if a
 * ticked flag disagrees with that name; with neither flag ticked it stays.
 */
#include "game/state/StoreHandlerDisabler.h"

#include "engine/core/GameObject.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void StoreHandlerDisabler::Start() {
    StartCoroutine(&StoreHandlerDisabler::WaitForPlatform);
}

engine::Routine StoreHandlerDisabler::WaitForPlatform() {
    co_await engine::WaitWhile{[] { return !Record() || Record()->platform.empty(); }};
    const std::string& platform = Record()->platform;
    if ((android && platform != "android") || (iOS && platform != "ios"))
        engine::Destroy(&gameObject());
}

}  // namespace velkor
