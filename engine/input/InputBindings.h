#pragma once
// The named axes and buttons and what drives them. Default() is the game's controls table
// (README.md in this folder lists it).
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct AnalogBinding {
    GamepadAxis axis = GamepadAxis::LeftX;
    // SDL's stick y grows downwards; inverted axes read +1 when pushed up.
    bool invert = false;
    // Below this the stick reads 0; above it the range is stretched back to 0..1.
    float deadZone = 0.2f;
};

struct InputAxis {
    std::string name;
    std::vector<KeyCode> positiveKeys;
    std::vector<KeyCode> negativeKeys;
    std::vector<GamepadButton> positiveButtons;
    std::vector<GamepadButton> negativeButtons;
    std::vector<AnalogBinding> analog;
    // GetAxis eases digital input at these rates (units per second); 0 means at once.
    float sensitivity = 0;
    float gravity = 0;
    // Reversing direction starts from 0 instead of easing through it.
    bool snap = true;
};

struct InputBindings {
    std::vector<InputAxis> axes;
    // Keys and buttons that stand in for shaking the phone.
    std::vector<KeyCode> shakeKeys;
    std::vector<GamepadButton> shakeButtons;

    const InputAxis* Find(std::string_view name) const;

    static InputBindings Default();
};

}  // namespace engine
