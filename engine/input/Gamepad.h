#pragma once
// Game-controller buttons and axes; the values are SDL's game-controller numbering.

namespace engine {

enum class GamepadButton {
    A,  // bottom face button
    B,  // right
    X,  // left
    Y,  // top
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

}  // namespace engine
