/*
 * Converts between key codes and their written names through one constant table that both
 * directions scan from the top. Compile-time checks tie sampled codes to SDL's own values, so a
 * mismatch in one of them stops the build instead of misreading keys at run time. There is no
 * changing state, so the two lookups can be called in any order.
 */
#include "engine/input/KeyCode.h"

#include <SDL.h>

#include <utility>

namespace engine {

// Several samples sit at the end of a run that the enum numbers implicitly, so one enumerator
// added or dropped earlier in the run shifts them and fails here. F12, for instance, must come out
// as scancode 58 + 11 = 69 with bit 30 set.
static_assert(static_cast<int32_t>(KeyCode::Return) == SDLK_RETURN);
static_assert(static_cast<int32_t>(KeyCode::Escape) == SDLK_ESCAPE);
static_assert(static_cast<int32_t>(KeyCode::Z) == SDLK_z);
static_assert(static_cast<int32_t>(KeyCode::Alpha9) == SDLK_9);
static_assert(static_cast<int32_t>(KeyCode::F12) == SDLK_F12);
static_assert(static_cast<int32_t>(KeyCode::UpArrow) == SDLK_UP);
static_assert(static_cast<int32_t>(KeyCode::LeftArrow) == SDLK_LEFT);
static_assert(static_cast<int32_t>(KeyCode::PageDown) == SDLK_PAGEDOWN);
static_assert(static_cast<int32_t>(KeyCode::KeypadEnter) == SDLK_KP_ENTER);
static_assert(static_cast<int32_t>(KeyCode::LeftControl) == SDLK_LCTRL);
static_assert(static_cast<int32_t>(KeyCode::RightAlt) == SDLK_RALT);
static_assert(static_cast<int32_t>(KeyCode::AndroidBack) == SDLK_AC_BACK);

namespace {

using Entry = std::pair<std::string_view, KeyCode>;

using K = KeyCode;
// A key added to the enum needs a row here as well, or its name is not found and its code prints
// as a number. If a name or code were entered twice, the earlier row would win.
constexpr Entry kNames[] = {
    {"Backspace", K::Backspace},
    {"Tab", K::Tab},
    {"Return", K::Return},
    {"Escape", K::Escape},
    {"Space", K::Space},
    {"Comma", K::Comma},
    {"Minus", K::Minus},
    {"Period", K::Period},
    {"Slash", K::Slash},
    {"Equals", K::Equals},
    {"Delete", K::Delete},
    {"Alpha0", K::Alpha0},
    {"Alpha1", K::Alpha1},
    {"Alpha2", K::Alpha2},
    {"Alpha3", K::Alpha3},
    {"Alpha4", K::Alpha4},
    {"Alpha5", K::Alpha5},
    {"Alpha6", K::Alpha6},
    {"Alpha7", K::Alpha7},
    {"Alpha8", K::Alpha8},
    {"Alpha9", K::Alpha9},
    {"A", K::A},
    {"B", K::B},
    {"C", K::C},
    {"D", K::D},
    {"E", K::E},
    {"F", K::F},
    {"G", K::G},
    {"H", K::H},
    {"I", K::I},
    {"J", K::J},
    {"K", K::K},
    {"L", K::L},
    {"M", K::M},
    {"N", K::N},
    {"O", K::O},
    {"P", K::P},
    {"Q", K::Q},
    {"R", K::R},
    {"S", K::S},
    {"T", K::T},
    {"U", K::U},
    {"V", K::V},
    {"W", K::W},
    {"X", K::X},
    {"Y", K::Y},
    {"Z", K::Z},
    {"F1", K::F1},
    {"F2", K::F2},
    {"F3", K::F3},
    {"F4", K::F4},
    {"F5", K::F5},
    {"F6", K::F6},
    {"F7", K::F7},
    {"F8", K::F8},
    {"F9", K::F9},
    {"F10", K::F10},
    {"F11", K::F11},
    {"F12", K::F12},
    {"Insert", K::Insert},
    {"Home", K::Home},
    {"PageUp", K::PageUp},
    {"End", K::End},
    {"PageDown", K::PageDown},
    {"RightArrow", K::RightArrow},
    {"LeftArrow", K::LeftArrow},
    {"DownArrow", K::DownArrow},
    {"UpArrow", K::UpArrow},
    {"KeypadEnter", K::KeypadEnter},
    {"LeftControl", K::LeftControl},
    {"LeftShift", K::LeftShift},
    {"LeftAlt", K::LeftAlt},
    {"RightControl", K::RightControl},
    {"RightShift", K::RightShift},
    {"RightAlt", K::RightAlt},
    {"AndroidBack", K::AndroidBack},
    {"None", K::None},
};

}  // namespace

// The match is exact and case-sensitive: "A" gives code 97, while "a" gives nullopt. "None" is a
// listed name, so it returns KeyCode::None and not nullopt.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (const auto& [n, k] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

std::string KeyCodeName(KeyCode key) {
    for (const auto& [n, k] : kNames)
        if (k == key) return std::string(n);
    // A code without a row still gets a label, such as Key33 for 33, but KeyCodeFromName does not
    // accept that form back.
    return "Key" + std::to_string(static_cast<int32_t>(key));
}

}  // namespace engine
