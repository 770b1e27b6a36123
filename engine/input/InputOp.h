#pragma once
// One step of input from a script, an on-screen control or a device event.
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct InputOp {
    enum class Kind {
        PressButton,  // a named button held by a script or an on-screen control
        ReleaseButton,
        SetAxis,  // a named axis held at `value` until set again (0 lets go)
        PressKey,
        ReleaseKey,
        ReleaseAllKeys,  // the window lost focus: nothing stays stuck down
        PressPad,
        ReleasePad,
        SetPadAxis,
        BeginTouch,
        MoveTouch,
        EndTouch,
        CancelTouch,
        MouseMove,
        MouseDown,
        MouseUp,
        Shake,
    };
    Kind kind = Kind::Shake;
    std::string name;
    KeyCode key = KeyCode::None;
    GamepadButton button = GamepadButton::A;
    GamepadAxis padAxis = GamepadAxis::LeftX;
    // Controller instance (scripts use -1), finger id, or mouse button index.
    int id = 0;
    Vector2 position;
    bool hasPosition = false;
    float value = 0;
};

}  // namespace engine
