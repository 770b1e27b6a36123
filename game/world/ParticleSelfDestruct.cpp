/*
 * Reads the particle settings once, at start, so later changes to them do not move the removal
 * time.
 */
#include "game/world/ParticleSelfDestruct.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"

namespace velkor {

void ParticleSelfDestruct::Start() {
    auto* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    // A duration of 2 and a start lifetime of 0.5 give a delay of 2.5 seconds.
    engine::Destroy(&gameObject(), particles->main.duration + particles->main.startLifetime);
}

}  // namespace velkor
