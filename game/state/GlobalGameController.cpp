#include "game/state/GlobalGameController.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"

namespace velkor {

engine::Ref<GlobalGameController> GlobalGameController::control;

void GlobalGameController::Awake() {
    if (control && control.get() != this) {
        // A later scene brought its own copy; the first one keeps the state.
        engine::Destroy(&gameObject());
        return;
    }
    control = this;
    engine::DontDestroyOnLoad(&gameObject());
    questData.clear();
    skinData.clear();
    deviceId = engine::Device::UniqueIdentifier();
    SetUpPlatform();
}

void GlobalGameController::SetUpPlatform() {
    platform = engine::Device::Platform();
}

int64_t GlobalGameController::ConvertToInt64(float value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exact in float; anything at or past it cannot be converted.
    constexpr float kLimit = 9223372036854775808.0f;
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
    // The default rounding mode is to nearest, halves to even.
    return static_cast<int64_t>(std::nearbyint(value));
}

void PlayHaptic(engine::HapticCue cue) {
    GlobalGameController* c = Record();
    if (c && c->vibrationEnabled == 1) engine::Runtime::Current().Service<engine::Haptics>().Play(cue);
}

}  // namespace velkor
