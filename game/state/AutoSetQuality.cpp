/*
 * Start queues a single delayed SetQuality, which settles the record's postProcessingActive from
 * the stored setting or from the device rating. Without a record the rating's verdict is still
 * stored; only the copy is skipped.
 */
#include "game/state/AutoSetQuality.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void AutoSetQuality::Start() {
    Invoke(&AutoSetQuality::SetQuality, kDelay);
}

// An iPhone scoring 2.85 at 2000 MHz passes by the last test alone; exactly 2400 MHz is not
// enough.
bool AutoSetQuality::Qualifies(const engine::DeviceRating& r) {
    return r.averageScore >= 2.9f || r.processorFrequencyMHz > 2400.0f ||
           (r.iPhonePlatform && r.averageScore >= 2.8f);
}

void AutoSetQuality::SetQuality() {
    GlobalGameController* c = Record();
    using engine::Settings;
    if (Settings::HasKey(kPostProcessingKey)) {
        if (c) c->postProcessingActive = Settings::GetInt(kPostProcessingKey);
        return;
    }
    if (!myDeviceRating) {
        // Without a rating the device is not known to cope: leave it off and ask again next start.
        engine::Log::Warning("AutoSetQuality has no device rating; post-processing stays off");
        if (c) c->postProcessingActive = 0;
        return;
    }
    const int on = Qualifies(*myDeviceRating) ? 1 : 0;
    if (c) c->postProcessingActive = on;
    Settings::SetInt(kPostProcessingKey, on);
}

}  // namespace velkor
