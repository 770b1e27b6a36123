/*
 * Builds the SDL events that tests hand to the input service, so that keys, pads, mouse, fingers
 * and window focus can be driven without a window or a device. Each helper zeroes an SDL_Event,
 * sets its type, fills the union member belonging to that type and returns the event by value.
 * Nothing goes onto SDL's own queue: the caller passes the event on, and the order of those calls
 * is the order of the input.
 */
#pragma once
// SDL events as a window would deliver them, for feeding the input service in tests.
#include <SDL.h>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace velkor::test {

inline SDL_Event KeyEvent(engine::KeyCode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    // The number is carried over unchanged, so a KeyCode must equal the SDL keycode of its key.
    // The scancode stays zero.
    e.key.keysym.sym = static_cast<SDL_Keycode>(key);
    return e;
}

inline SDL_Event PadButtonEvent(int controller, engine::GamepadButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = controller;
    e.cbutton.button = static_cast<uint8_t>(b);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event PadAxisEvent(int controller, engine::GamepadAxis a, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = controller;
    e.caxis.axis = static_cast<uint8_t>(a);
    // Raw signed 16-bit reading, with no scaling or dead zone applied here.
    e.caxis.value = value;
    return e;
}

inline SDL_Event PadRemovedEvent(int controller) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = controller;
    return e;
}

// Window pixels, origin top left.
inline SDL_Event MouseButtonEvent(int x, int y, bool down, uint8_t button = SDL_BUTTON_LEFT,
                                  uint32_t which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // Passing SDL_TOUCH_MOUSEID marks the event as one SDL made up from a finger.
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event MouseMotionEvent(int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    // Only the position is set; xrel and yrel stay zero.
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Normalised window coordinates, as SDL reports fingers.
inline SDL_Event FingerEvent(uint32_t type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event FocusLostEvent() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

}  // namespace velkor::test
