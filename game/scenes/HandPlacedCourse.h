#pragma once
// Stands in for level generation on the hand-placed course: as the hero reaches each wire
// stretch it tells the run controller where that stretch's middle and end lie, as the generator
// does when it lays one, so each stretch can roll for a lava floor.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace velkor {

class HandPlacedCourse : public engine::Component {
  public:
    struct Stretch {
        engine::Vector3 middle, end;
    };
    std::vector<Stretch> wireStretches;  // left to right

    void Update() override;

  private:
    size_t next_ = 0;
};

}  // namespace velkor
