/*
 * Captures a finished frame into tempScreenshot, in memory, and sends copies of it to the share
 * sheet. The immediate path can announce the capture so that controls hide, and Restore announces
 * its end; the delayed path only waits and reads. Both use capturing_ to refuse a capture while
 * another is under way. ShareTempScreenshot needs an earlier capture to have finished.
 */
#include "game/services/ShareScreenshot.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/GUI.h"
#include "engine/render/RenderSystem.h"

namespace velkor {

using engine::Log;

void ShareScreenshot::Start() {
    const int index = engine::SceneManager::GetActiveScene().buildIndex();
    apartmentScene = index == kApartmentBuildIndex;
    // Excluding the apartment first keeps the two flags from both being true, even if its index
    // lay inside the run range.
    endlessScene = !apartmentScene && index >= kFirstRunBuildIndex && index <= kLastRunBuildIndex;
    // The run scene's builder hands its camera over; elsewhere the scene's main camera.
    if (!mainCamera) mainCamera = engine::Camera::main();
}

void ShareScreenshot::SaveAndShareScreenshot(const std::string& message) {
    const std::string leftover = engine::Files::PersistentDataPath() + "/" + screenshotName;
    // The new picture is not written to this path, so a failed delete is only logged and the
    // capture goes on.
    if (engine::Files::Exists(leftover) && !engine::Files::Remove(leftover))
        Log::Warning("Could not delete the old screenshot " + leftover);
    StartCoroutine(&ShareScreenshot::TakeAndShareScreenshotFromRam, true, message);
}

void ShareScreenshot::ShareScreenshotWithoutSaving() {
    StartCoroutine(&ShareScreenshot::TakeAndShareScreenshotFromRam, true, std::string());
}

void ShareScreenshot::TakeTempScreenshotWithoutSharing() {
    if (endlessScene)
        StartCoroutine(&ShareScreenshot::TakeDelayedScreenshot);
    else
        StartCoroutine(&ShareScreenshot::TakeAndShareScreenshotFromRam, false, std::string());
}

void ShareScreenshot::ShareTempScreenshot(const std::string& text) {
    // Share dereferences the texture without a test of its own, so this check has to come first.
    if (!tempScreenshot) {
        Log::Info("No screenshot taken yet: nothing to share");
        return;
    }
    Share(text);
}

engine::Routine ShareScreenshot::TakeAndShareScreenshotFromRam(bool share, std::string message) {
    // A second press while the first picture is still being taken would hide the controls twice
    // and share twice.
    if (capturing_) {
        Log::Info("A screenshot is already being taken");
        co_return;
    }
    capturing_ = true;
    if (screensTakePart()) {
        // Remembers that the prepare signal went out, so Restore sends exactly one matching done
        // signal.
        hidden_ = true;
        onPrepareForScreenshot.Emit();
    }
    auto shot = std::make_shared<engine::RenderTexture>(engine::Screen::width(),
                                                        engine::Screen::height());
    // The frame's own pass draws the camera, the screens over it; read once it is finished.
    co_await engine::WaitEndOfFrame{};
    ReadPixels(shot);
    // Replaced only after the pixels are read, so a share during the wait still gets the previous
    // complete picture.
    tempScreenshot = std::move(shot);  // the previous capture goes
    capturing_ = false;
    if (share) Share(message);
    // Whatever the share sheet said: the controls must not stay hidden.
    Restore();
}

void ShareScreenshot::Restore() {
    if (!hidden_) return;
    // Cleared before the signal, so a listener that leads back here does not send it twice.
    hidden_ = false;
    onScreenshotDone.Emit();
}

void ShareScreenshot::OnDisable() {
    // A capture cut short by the disable would otherwise leave this set, and later requests would
    // be refused.
    capturing_ = false;
    Restore();
}

engine::Routine ShareScreenshot::TakeDelayedScreenshot() {
    if (capturing_) {
        Log::Info("A screenshot is already being taken");
        co_return;
    }
    capturing_ = true;
    // Spread over a few frames so the run does not stutter; nothing is hidden or shared.
    auto shot = std::make_shared<engine::RenderTexture>(engine::Screen::width(),
                                                        engine::Screen::height());
    // Together the waits last at least three times kDelayedStep; the picture shows the frame at
    // their end, not the one of the request.
    co_await engine::WaitSeconds{kDelayedStep};
    co_await engine::WaitSeconds{kDelayedStep};
    co_await engine::WaitSeconds{kDelayedStep};
    co_await engine::WaitEndOfFrame{};
    ReadPixels(shot);
    tempScreenshot = std::move(shot);
    capturing_ = false;
}

void ShareScreenshot::ReadPixels(const engine::RenderTexturePtr& into) {
    engine::Camera* cam = mainCamera.get();
    // A camera that draws into its own texture is read from there; without a camera or such a
    // texture the render system's framebuffer is the source.
    const engine::Framebuffer& source = cam && cam->targetTexture
                                            ? cam->targetTexture->framebuffer()
                                            : engine::RenderSystem::Get().framebuffer();
    engine::BlitOptions copy;
    // Opaque makes the frame replace the new texture's pixels instead of mixing with them.
    copy.blend = engine::BlendMode::Opaque;
    into->framebuffer().Blit(source, {0, 0, into->width(), into->height()}, 0, 0, copy);
}

bool ShareScreenshot::Share(const std::string& text) {
    const engine::Framebuffer& fb = tempScreenshot->framebuffer();
    auto image = std::make_shared<engine::ShareImage>();
    image->width = fb.width();
    image->height = fb.height();
    // The sheet gets its own copy, so a later capture cannot change a picture being shared.
    // Widening to size_t before multiplying keeps the pixel count out of int arithmetic.
    image->pixels.assign(fb.pixels(), fb.pixels() + static_cast<size_t>(fb.width()) * fb.height());
    engine::SharePayload payload;
    payload.AddText(text);
    payload.AddImage(std::move(image));
    const bool ok = engine::Runtime::Current().Service<engine::ShareSheet>().Send(std::move(payload));
    if (!ok) Log::Warning("Screenshot not shared");
    return ok;
}

}  // namespace velkor
