#pragma once
// Photographs what the main camera shows (the finished frame, screens included) into a texture
// held in memory and hands it, with a text, to the platform's share sheet. In the hub and the
// run scenes the screens hide the controls that must not be in the picture first
// (onPrepareForScreenshot) and bring them back after every capture (onScreenshotDone), whatever
// the share sheet answers.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace velkor {

struct ShareScreenshotTuning {
    // Appended to the run's share text: the game's web page (the scene sets it).
    std::string webAddress;
};

class ShareScreenshot : public engine::Component {
  public:
    // The build table's hub and run scenes: only there do screens take part.
    static constexpr int kApartmentBuildIndex = 1;
    static constexpr int kFirstRunBuildIndex = 3;
    static constexpr int kLastRunBuildIndex = 4;
    // Seconds of game time between the slow capture's steps.
    static constexpr float kDelayedStep = 0.1f;

    ShareScreenshotTuning tuning;
    // A leftover picture of this name in the data folder is removed on each score share; the
    // picture itself is never written to a file.
    std::string screenshotName = "Velkor.png";
    bool apartmentScene = false;
    bool endlessScene = false;
    // The last capture, screen-sized; one kept at a time.
    engine::RenderTexturePtr tempScreenshot;
    engine::Ref<engine::Camera> mainCamera;

    // The screens of the hub or the run connect these in their Start.
    engine::Signal<> onPrepareForScreenshot;
    engine::Signal<> onScreenshotDone;

    void Start() override;
    // Deactivation stops a capture under way; the controls it hid come back.
    void OnDisable() override;

    // Removes the leftover file, then captures and shares with the message.
    void SaveAndShareScreenshot(const std::string& message);
    void ShareScreenshotWithoutSaving();
    // Captures for a later share: quick in the hub, the slow capture in a run scene.
    void TakeTempScreenshotWithoutSharing();
    // Shares the last capture; with nothing captured, nothing is shared (logged).
    void ShareTempScreenshot() { ShareTempScreenshot(std::string()); }
    void ShareTempScreenshot(const std::string& text);

    // Whether a capture is under way (its end of frame has not come yet).
    bool capturing() const { return capturing_; }

  private:
    engine::Routine TakeAndShareScreenshotFromRam(bool share, std::string message);
    engine::Routine TakeDelayedScreenshot();
    // The main camera's picture as it stands at the end of this frame, into a new texture.
    void ReadPixels(const engine::RenderTexturePtr& into);
    bool Share(const std::string& text);
    void Restore();
    bool screensTakePart() const { return apartmentScene || endlessScene; }

    bool capturing_ = false;
    bool hidden_ = false;  // onPrepareForScreenshot went out, onScreenshotDone not yet
};

}  // namespace velkor
