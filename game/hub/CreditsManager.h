#pragma once
// Pages through the credits.
#include "engine/core/Component.h"

namespace velkor {

class CreditsManager : public engine::Component {
  public:
    void NextCreditsPage();
    void PrevCreditsPage();
};

}  // namespace velkor
