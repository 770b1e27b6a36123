/*
 * Adds screenshot sharing to the run controller's object and wires it up: a shared score's text
 * starts a capture, and the capture's two signals tell the screens when to make ready and when it
 * is over. The build record's pointers are read once, so a part that is not made by then stays
 * unconnected.
 */
#include "game/scenes/RunServices.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "game/run/GameManager.h"
#include "game/screens/GUIManager.h"
#include "game/scenes/SceneValidator.h"

namespace velkor {

void BuildRunServices(RunBuild& build, const ShareScreenshotTuning& share) {
    if (!build.manager) return;
    auto* shot = build.manager->gameObject().AddComponent<ShareScreenshot>();
    shot->tuning = share;
    if (build.camera) shot->mainCamera = build.camera->GetComponent<engine::Camera>();
    build.share = shot;
    // One address for the whole share: the score's text ends with the one the picture goes with.
    build.manager->webPageAddress = share.webAddress;
    build.manager->onShareScore.Connect(
        *shot, [shot](std::string text) { shot->SaveAndShareScreenshot(text); });
    if (GUIManager* gui = build.gui) {
        shot->onPrepareForScreenshot.Connect(gui, &GUIManager::PrepareForScreenshot);
        shot->onScreenshotDone.Connect(gui, &GUIManager::ScreenshotDone);
    }
}

std::vector<std::string> CheckShareScreenshotTuning(const ShareScreenshotTuning& t) {
    SceneValidator v;
    const std::string& a = t.webAddress;
    // The scheme alone is 8 characters, so at least a ninth has to follow it.
    const bool https = a.rfind("https://", 0) == 0 && a.size() > 8;
    // The character is taken as unsigned because isspace and iscntrl are undefined for the
    // negative values a plain char can hold.
    const bool blank = std::any_of(a.begin(), a.end(), [](unsigned char c) {
        return std::isspace(c) || std::iscntrl(c);
    });
    v.Need(https && !blank, "ShareScreenshot", "tuning.webAddress",
           "must be an https address without spaces, is \"" + a + "\"");
    return v.problems();
}

}  // namespace velkor
