#pragma once
// The system mouse cursor. Phones have none, so the game hides it over its window; headless runs
// have no window and only keep the state. Reached as Runtime::Current().Service<Cursor>().
#include "engine/core/Subsystem.h"

namespace engine {

class Cursor : public Subsystem {
  public:
    void SetVisible(bool visible);
    bool visible() const { return visible_; }
    // How many times it was shown or hidden (tests read it).
    int changes() const { return changes_; }

  private:
    bool visible_ = true;
    int changes_ = 0;
};

}  // namespace engine
