#pragma once
// Keys by name. The values are SDL keycodes, so events map straight onto them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace keycode_detail {
// SDL marks keys without a character by setting bit 30 over their scancode.
constexpr int32_t Scan(int32_t scancode) {
    return scancode | (1 << 30);
}
}  // namespace keycode_detail

enum class KeyCode : int32_t {
    None = 0,
    Backspace = '\b',
    Tab = '\t',
    Return = '\r',
    Escape = 27,
    Space = ' ',
    Comma = ',',
    Minus = '-',
    Period = '.',
    Slash = '/',
    Alpha0 = '0',
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Equals = '=',
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    F1 = keycode_detail::Scan(58),
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Insert = keycode_detail::Scan(73),
    Home = keycode_detail::Scan(74),
    PageUp = keycode_detail::Scan(75),
    End = keycode_detail::Scan(77),
    PageDown = keycode_detail::Scan(78),
    RightArrow = keycode_detail::Scan(79),
    LeftArrow = keycode_detail::Scan(80),
    DownArrow = keycode_detail::Scan(81),
    UpArrow = keycode_detail::Scan(82),
    KeypadEnter = keycode_detail::Scan(88),
    LeftControl = keycode_detail::Scan(224),
    LeftShift = keycode_detail::Scan(225),
    LeftAlt = keycode_detail::Scan(226),
    RightControl = keycode_detail::Scan(228),
    RightShift = keycode_detail::Scan(229),
    RightAlt = keycode_detail::Scan(230),
    // The phone's back button.
    AndroidBack = keycode_detail::Scan(270),
};

// "Return", "UpArrow", "A", ... as written in this header; nullopt for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string KeyCodeName(KeyCode key);

}  // namespace engine
