/*
 * Passes file screenshots to the render system as a request, but copies its framebuffer at once
 * for in-memory ones.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    RenderSystem::Get().RequestScreenshot(path);
}

std::shared_ptr<Framebuffer> ScreenCapture::CaptureScreenshotAsTexture() {
    return std::make_shared<Framebuffer>(RenderSystem::Get().framebuffer());
}

}  // namespace engine
