#pragma once
// The small burst where a pixel is picked up, one pool per pixel size, and the pickup sound
// (the sound service's coin ladder).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

class PixelVFXGenerator : public engine::Component {
  public:
    // Scene-authored.
    engine::Ref<ObjectPooler> singlePixelVfxPool, doublePixelVfxPool, triplePixelVfxPool;
    // Centres the burst on the pixel's art rather than its pivot.
    engine::Vector3 adjustmentVector{-0.3f, 0.1f, 0};

    // pixelType 1, 2 or 3 (single, double, triple); anything else shows and plays nothing.
    void PixelPickedUp(engine::Vector3 position, int pixelType);
};

}  // namespace velkor
