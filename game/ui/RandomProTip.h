#pragma once
// Shows one tip of its list, drawn at random when it first appears, and hides the others.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace velkor {

class RandomProTip : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> tipTextList;

    void Start() override;

    // The tip shown, or -1 before one is chosen (or with no tips).
    int tipSelector() const { return tipSelector_; }

  private:
    int tipSelector_ = -1;
};

}  // namespace velkor
