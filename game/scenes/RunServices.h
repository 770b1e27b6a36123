#pragma once
// The run scene's part of the platform services: the screenshot sharing on the run controller's
// object, photographing through the scene's main camera.
#include <string>
#include <vector>

#include "game/scenes/RunBuild.h"
#include "game/services/ShareScreenshot.h"

namespace velkor {

// Call after the camera and the run controller are made.
void BuildRunServices(RunBuild& build, const ShareScreenshotTuning& share);

// The web address goes into every shared text.
std::vector<std::string> CheckShareScreenshotTuning(const ShareScreenshotTuning& t);

}  // namespace velkor
