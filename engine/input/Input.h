#pragma once
// What game code reads: named axes and buttons, keys, touches, the mouse and the motion
// sensors, for the current frame. Everything is read from the current runtime's InputSystem;
// with no runtime every query answers "nothing pressed".
//
// Action inputs ("Fire1", "Jump", "Friend", "Pause", "Cancel") are read with GetAxisRaw and
// an in-use flag, or with GetButtonDown, so that a held key acts once.
#include <string_view>

#include "engine/input/InputSystem.h"

namespace engine {

class Input {
  public:
    // -1..1; keys and buttons give whole steps, sticks give their position.
    static float GetAxisRaw(std::string_view name);
    // As GetAxisRaw, but keys ease in and out ("Horizontal", "Vertical").
    static float GetAxis(std::string_view name);
    // The axis's positive keys or buttons: held / pressed this frame / released this frame.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Whether an axis or button of that name is set up (unknown names read 0 and log once).
    static bool HasAxis(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom left; follows the first finger too.
    static Vector3 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);

    // Units of gravity; at rest (0, 0, -1).
    static Vector3 acceleration();
    static Gyroscope& gyro();

    static void ResetInputAxes();

  private:
    static InputSystem* System();
};

}  // namespace engine
