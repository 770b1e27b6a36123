#pragma once
// Screenshots of the finished frame (after post-processing), as a file or an image in memory.
#include <memory>
#include <string>

#include "engine/render/Framebuffer.h"

namespace engine {

class ScreenCapture {
  public:
    // Writes the frame as PNG at the end of the current frame; failures are logged.
    static void CaptureScreenshot(const std::string& path);
    // A copy of the framebuffer now: call it from an end-of-frame routine for the finished frame.
    static std::shared_ptr<Framebuffer> CaptureScreenshotAsTexture();
};

}  // namespace engine
