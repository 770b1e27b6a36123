// Event frames far past any whole number are refused, not cast (a cast would be undefined).
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

namespace {

TEST(ControllerNumbers, EventFramesOutOfRangeAreRefused) {
    for (const char* frame : {"1e30", "-1e30", "3000000000"}) {
        SCOPED_TRACE(frame);
        engine::LogCapture capture;
        const std::string text = std::string(R"({"states": [{"name": "A", "events": [{"frame": )") +
                                 frame + R"(, "function": "f"}]}]})";
        EXPECT_FALSE(engine::AnimatorController::FromJson(text, "bad"));
        EXPECT_TRUE(capture.Contains("has an event off its frames", engine::LogLevel::Error));
    }
    EXPECT_TRUE(engine::AnimatorController::FromJson(
        R"({"states": [{"name": "A", "events": [{"frame": 2, "function": "f"}]}]})", "ok"));
}

}  // namespace
