#pragma once
// The run props' dice (smoke and fire, billboards, the bonus level's actors). They draw from a
// stream of their own so that dressing the course never shifts what level generation draws
// next; the stream starts from the run's seed, so a seeded run is dressed the same each time.
// One stream is shared by every prop of a scene: copies of one template must not draw in step.
#include <memory>

#include "engine/core/Random.h"

namespace velkor {

class PropDice {
  public:
    PropDice() : stream_(engine::Random::seed() ^ 0x9a0b5eu) {}

    // [min, max) for whole numbers (max <= min gives min).
    int Range(int min, int max) { return stream_.Range(min, max); }
    // A real number in [0, 100).
    float Percent() { return static_cast<float>(stream_.Range(0, kSteps)) * (100.0f / kSteps); }
    // A real number in [min, max].
    float Between(float min, float max) { return min + (max - min) * stream_.value(); }

  private:
    static constexpr int kSteps = 1 << 24;  // exact in a float
    engine::RandomStream stream_;
};

using PropDicePtr = std::shared_ptr<PropDice>;

// A component's dice: the scene's shared one, else a stream of its own.
inline PropDice& DiceOf(PropDicePtr& dice) {
    if (!dice) dice = std::make_shared<PropDice>();
    return *dice;
}

}  // namespace velkor
