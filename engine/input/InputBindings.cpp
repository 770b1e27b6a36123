/*
 * Builds the table that turns physical input into named axes: each entry lists the keys,
 * controller buttons and sticks that push a name towards +1 or -1. Default() fills a fresh table
 * and returns it by value, and Find() looks a name up by scanning.
 */
#include "engine/input/InputBindings.h"

namespace engine {

// The first entry with the name wins. The pointer aims into axes, so adding or removing entries
// can make it stale; an unknown name gives nullptr.
const InputAxis* InputBindings::Find(std::string_view name) const {
    for (const auto& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

InputBindings InputBindings::Default() {
    using K = KeyCode;
    using B = GamepadButton;
    using X = GamepadAxis;
    InputBindings b;
    auto action = [&](std::string name, std::vector<K> keys, std::vector<B> buttons) {
        InputAxis a;
        a.name = std::move(name);
        a.positiveKeys = std::move(keys);
        a.positiveButtons = std::move(buttons);
        b.axes.push_back(std::move(a));
    };
    auto move = [&](std::string name, std::vector<K> neg, std::vector<K> pos, std::vector<B> negB,
                    std::vector<B> posB, std::vector<AnalogBinding> analog) {
        InputAxis a;
        a.name = std::move(name);
        a.negativeKeys = std::move(neg);
        a.positiveKeys = std::move(pos);
        a.negativeButtons = std::move(negB);
        a.positiveButtons = std::move(posB);
        a.analog = std::move(analog);
        // From rest, a held key takes 1/3 of a second to ease GetAxis to 1, and as long to fall
        // back. Entries made by action leave both rates at 0, so they jump at once.
        a.sensitivity = 3;
        a.gravity = 3;
        b.axes.push_back(std::move(a));
    };

    action("Fire1", {K::X, K::LeftControl}, {B::X});
    action("Fire2", {K::C, K::RightControl}, {B::RightShoulder});
    action("Friend", {K::F, K::LeftShift}, {B::Y});
    action("Pause", {K::P}, {B::Start});
    action("Cancel", {K::Escape, K::AndroidBack, K::Backspace}, {B::B});
    action("Exit", {K::Q}, {B::Back});

    // Up jumps, down drops through: one axis so the hero reads its sign.
    InputAxis jump;
    jump.name = "Jump";
    // Up and W also drive Vertical below, so one press moves both axes.
    jump.positiveKeys = {K::UpArrow, K::W, K::Space};
    jump.negativeKeys = {K::DownArrow, K::S};
    jump.positiveButtons = {B::A, B::DPadUp};
    jump.negativeButtons = {B::DPadDown};
    // A wide dead zone so a stick pushed sideways does not jump.
    jump.analog = {{X::LeftY, true, 0.5f}};
    b.axes.push_back(std::move(jump));

    move("Horizontal", {K::LeftArrow, K::A}, {K::RightArrow, K::D}, {B::DPadLeft}, {B::DPadRight},
         {{X::LeftX, false, 0.2f}});
    move("Vertical", {K::DownArrow, K::S}, {K::UpArrow, K::W}, {B::DPadDown}, {B::DPadUp},
         {{X::LeftY, true, 0.2f}});
    move("Horizontal2", {K::J}, {K::L}, {}, {}, {{X::RightX, false, 0.2f}});
    move("Vertical2", {K::K}, {K::I}, {}, {}, {{X::RightY, true, 0.2f}});

    b.shakeKeys = {K::Z};
    b.shakeButtons = {B::LeftShoulder};
    return b;
}

}  // namespace engine
