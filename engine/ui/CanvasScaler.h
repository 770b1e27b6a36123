#pragma once
// Sizes a canvas for the screen: at the reference resolution one canvas unit is one pixel; on
// other screens the canvas scales by the width's ratio, the height's, or a blend of the two
// (matchWidthOrHeight 0 = width, 1 = height), averaged in log space so 2x and 0.5x balance.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{640, 360};
    float matchWidthOrHeight = 0;
    // Used by ConstantPixelSize.
    float scaleFactor = 1;

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace engine
