#pragma once
// The particle subsystem (order 250): simulates every active, enabled ParticleSystem once a
// frame in the animation step, in the order they were enabled.
#include <cstddef>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class ParticleSystem;

class ParticleSubsystem : public Subsystem {
  public:
    int order() const override { return 250; }
    void Animate() override;

    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    size_t count() const { return systems_.size(); }

  private:
    std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
