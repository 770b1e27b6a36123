#pragma once
// The apartment's furniture, shown as the player level rises; new pieces celebrated.
#include "engine/core/Component.h"

namespace velkor {

class AptFurnitureManager : public engine::Component {
  public:
    void UpdateAptFurniture();
};

}  // namespace velkor
