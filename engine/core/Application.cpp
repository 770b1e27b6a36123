/*
 * Keeps the frame-rate target, quit request and headless flag in file-level variables behind
 * static accessors; Quit only raises a flag, which stays up until ClearQuitRequest lowers it.
 */
#include "engine/core/Application.h"

namespace engine {
namespace {
int gTargetFrameRate = -1;
bool gQuit = false;
bool gHeadless = false;
}  // namespace

int Application::targetFrameRate() {
    return gTargetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    gTargetFrameRate = fps;
}
double Application::TargetFrameSeconds() {
    // Zero and negative targets fall back to 60, so the divisor cannot be 0.
    return 1.0 / (gTargetFrameRate > 0 ? gTargetFrameRate : 60);
}
void Application::Quit() {
    gQuit = true;
}
bool Application::quitRequested() {
    return gQuit;
}
void Application::ClearQuitRequest() {
    gQuit = false;
}
bool Application::isHeadless() {
    return gHeadless;
}
void Application::SetHeadless(bool headless) {
    gHeadless = headless;
}
std::string Application::version() {
    return VELKOR_VERSION;
}

}  // namespace engine
