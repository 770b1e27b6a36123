/*
 * Keeps raw pointers to the registered particle systems and hands the active ones their frame
 * delta; the systems add and remove themselves in their enable, disable and destroy hooks.
 */
#include "engine/fx/ParticleSubsystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

void ParticleSubsystem::Animate() {
    const TimeState& t = Runtime::Current().time();
    for (ParticleSystem* p : systems_) {
        if (!p->isActiveAndEnabled()) continue;
        p->Simulate(p->main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    }
}

void ParticleSubsystem::Add(ParticleSystem* p) {
    // A second entry would simulate the system twice per frame.
    if (std::find(systems_.begin(), systems_.end(), p) == systems_.end()) systems_.push_back(p);
}

void ParticleSubsystem::Remove(ParticleSystem* p) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), p), systems_.end());
}

}  // namespace engine
