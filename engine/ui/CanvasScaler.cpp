/*
 * Computes the canvas scale, falling back to 1 for unusable settings.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(int w, int h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return std::isfinite(scaleFactor) && scaleFactor > 0 ? scaleFactor : 1.0f;
    // The negated comparisons also refuse NaN.
    if (w <= 0 || h <= 0 || !(referenceResolution.x > 0) || !(referenceResolution.y > 0))
        return 1.0f;
    const float m = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
    const float logW = std::log2(static_cast<float>(w) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(h) / referenceResolution.y);
    // At 1280x360 against 640x360 with m = 0.5, the logs 1 and 0 blend to 0.5, giving about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logW, logH, m));
}

}  // namespace engine
