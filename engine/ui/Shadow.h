#pragma once
// A drop shadow for the Text or Image on the same object: the graphic drawn again first, offset
// by effectDistance canvas units (x right, y up) in effectColor.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Shadow : public Component {
  public:
    Color effectColor = Color::FromHex(0xe93d82);  // magenta
    Vector2 effectDistance{1, -1};
};

}  // namespace engine
