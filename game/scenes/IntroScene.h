#pragma once
// The intro comic scene, "IntroScene": its values in one place and its builder.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace velkor {

inline constexpr const char* kIntroSceneName = "IntroScene";

struct IntroTuning {
    enum class Kind { Plain, Shock, Last };
    struct Frame {
        std::string sprite;  // in Art/Intro/comic
        engine::Vector2 start, target;
        Kind kind = Kind::Plain;
        bool veryLastFrame = false;
    };
    // Pages of frames in showing order (canvas units at 640x360), at 60 frames per second.
    std::vector<Frame> frames{
        {"page1_city", {-760, 72}, {-206, 72}},
        {"page1_desk", {0, -520}, {0, -44}},
        {"page1_screen", {760, 72}, {206, 72}},
        {"page2_bark", {-760, 10}, {-106, 10}},
        {"page2_shock", {760, 10}, {106, 10}, Kind::Shock},
        {"page3_pulled", {0, 520}, {0, 10}, Kind::Last, true},
    };
    std::vector<int> sceneFramesCount{3, 2, 1};
    std::vector<float> sceneDelays{2.5f, 6, 6};
    std::vector<float> frameDelays{0.4f, 1, 1, 0.6f, 1.2f, 0.6f};
    float cameraFadeSpeed = 0.8f;  // opacity per second
    engine::Color background = engine::Color::FromHex(0x0b0a1f);
    engine::Vector2 tapToSkipAt{0, -160}, loadingAt{0, -160};
};

engine::SceneDefinition IntroScene(IntroTuning tuning = {});

}  // namespace velkor
