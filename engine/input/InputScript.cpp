/*
 * Stores input steps by frame number and hands them out when their frame comes. The builder calls
 * all end in Add, which files an InputOp under the frame last set by At; Parse reads the same
 * steps from text by calling those builders. TakeDue then moves out what is due, so a step is
 * delivered once. The stored steps and the current frame are the only state, and a fresh script
 * starts at frame 1.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Parse casts a name's position in this list straight to GamepadButton, so the order here must
// match the enum; a name added in the middle would shift all those after it. kPadAxes follows the
// same rule for GamepadAxis.
constexpr std::string_view kPadButtons[] = {"A",
                                            "B",
                                            "X",
                                            "Y",
                                            "Back",
                                            "Guide",
                                            "Start",
                                            "LeftStick",
                                            "RightStick",
                                            "LeftShoulder",
                                            "RightShoulder",
                                            "DPadUp",
                                            "DPadDown",
                                            "DPadLeft",
                                            "DPadRight"};
constexpr std::string_view kPadAxes[] = {"LeftX",  "LeftY",       "RightX",
                                         "RightY", "TriggerLeft", "TriggerRight"};
// Finger ids beyond this are a typo, not a hand.
constexpr int kMaxFingerId = 31;

// Carriage returns count as blanks, so text with Windows line ends reads the same. The words are
// views into the line and copy nothing, so they last only as long as the text given to Parse. A
// blank line gives an empty list.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <class T>
std::optional<T> Number(std::string_view s) {
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be a number: "12x" stops at the x and is refused, and so is a value too
    // large for T.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    // from_chars accepts "inf" and "nan" as floats. A NaN would also slip past the range test in
    // unit, since both of its comparisons would be false.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

template <size_t N>
std::optional<int> IndexOf(const std::string_view (&names)[N], std::string_view s) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == s) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

InputScript& InputScript::At(int64_t frame) {
    frame_ = frame;
    return *this;
}

InputScript& InputScript::Add(InputOp op) {
    // A multimap puts a new entry after those with an equal key, so steps of one frame keep the
    // order they were added in.
    steps_.emplace(frame_, std::move(op));
    return *this;
}

// Each step is one InputOp; designated fields keep the builders one line each.
using K = InputOp::Kind;

InputScript& InputScript::Press(std::string button) {
    return Add({.kind = K::PressButton, .name = std::move(button)});
}

InputScript& InputScript::Release(std::string button) {
    return Add({.kind = K::ReleaseButton, .name = std::move(button)});
}

InputScript& InputScript::SetAxis(std::string axis, float value) {
    return Add({.kind = K::SetAxis, .name = std::move(axis), .value = value});
}

InputScript& InputScript::PressKey(KeyCode key) {
    return Add({.kind = K::PressKey, .key = key});
}

InputScript& InputScript::ReleaseKey(KeyCode key) {
    return Add({.kind = K::ReleaseKey, .key = key});
}

InputScript& InputScript::PressPad(GamepadButton button) {
    // The id -1 gives the script a controller of its own, so its buttons are kept apart from those
    // of real pads.
    return Add({.kind = K::PressPad, .button = button, .id = -1});
}

InputScript& InputScript::ReleasePad(GamepadButton button) {
    return Add({.kind = K::ReleasePad, .button = button, .id = -1});
}

InputScript& InputScript::SetPadAxis(GamepadAxis axis, float value) {
    return Add({.kind = K::SetPadAxis, .padAxis = axis, .id = -1, .value = value});
}

InputScript& InputScript::BeginTouch(int fingerId, Vector2 position) {
    return Add({.kind = K::BeginTouch, .id = fingerId, .position = position, .hasPosition = true});
}

InputScript& InputScript::MoveTouch(int fingerId, Vector2 position) {
    return Add({.kind = K::MoveTouch, .id = fingerId, .position = position, .hasPosition = true});
}

InputScript& InputScript::EndTouch(int fingerId) {
    return Add({.kind = K::EndTouch, .id = fingerId});
}

InputScript& InputScript::EndTouch(int fingerId, Vector2 position) {
    return Add({.kind = K::EndTouch, .id = fingerId, .position = position, .hasPosition = true});
}

InputScript& InputScript::CancelTouch(int fingerId) {
    return Add({.kind = K::CancelTouch, .id = fingerId});
}

InputScript& InputScript::Shake() {
    return Add({.kind = K::Shake});
}

std::vector<InputOp> InputScript::TakeDue(int64_t frame) {
    std::vector<InputOp> out;
    // upper_bound points past the last step for this frame, so steps from frames that were skipped
    // are delivered too. With steps at 3, 5, 5 and 8, TakeDue(5) returns three and leaves the 8.
    auto end = steps_.upper_bound(frame);
    for (auto it = steps_.begin(); it != end; ++it) out.push_back(std::move(it->second));
    steps_.erase(steps_.begin(), end);
    return out;
}

int InputScript::Parse(std::string_view text) {
    int added = 0;
    int lineNo = 0;
    // Each line with a valid frame and a verb moves the current frame through At; putting it back
    // at the end lets later builder calls go on from where the caller was.
    const int64_t keepFrame = frame_;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        // Without a newline nl is npos and substr takes the rest, so a last line with no line end
        // is still read.
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        auto w = Words(line);
        if (w.empty()) continue;

        auto fail = [&](std::string_view why) {
            std::ostringstream msg;
            msg << "Input script line " << lineNo << ": " << why;
            Log::Warning(msg.str());
        };
        auto frame = Number<int64_t>(w[0]);
        if (!frame || *frame < 1) {
            fail("expected a frame number from 1");
            continue;
        }
        if (w.size() < 2) {
            fail("missing a verb");
            continue;
        }
        const std::string_view verb = w[1];
        const size_t argc = w.size() - 2;
        // arg does no bounds check of its own; the branches below test argc before they call it or
        // a helper built on it.
        auto arg = [&](size_t i) { return w[i + 2]; };
        auto finger = [&](size_t i) -> std::optional<int> {
            auto id = Number<int>(arg(i));
            if (!id || *id < 0 || *id > kMaxFingerId) return std::nullopt;
            return id;
        };
        auto point = [&](size_t i) -> std::optional<Vector2> {
            auto x = Number<float>(arg(i));
            auto y = Number<float>(arg(i + 1));
            if (!x || !y) return std::nullopt;
            return Vector2{*x, *y};
        };
        // Values out of range are refused here instead of clamped, so a slip such as 10 for 1.0 is
        // reported.
        auto unit = [&](size_t i) -> std::optional<float> {
            auto v = Number<float>(arg(i));
            if (!v || *v < -1 || *v > 1) return std::nullopt;
            return v;
        };

        At(*frame);
        // Added steps are counted by how much steps_ grows, so a branch that fails counts as 0
        // without extra bookkeeping.
        size_t before = steps_.size();
        // The name is not checked against the bindings here; any word is accepted.
        if ((verb == "press" || verb == "release") && argc == 1) {
            verb == "press" ? Press(std::string(arg(0))) : Release(std::string(arg(0)));
        } else if (verb == "axis" && argc == 2) {
            if (auto v = unit(1))
                SetAxis(std::string(arg(0)), *v);
            else
                fail("axis value must be a number from -1 to 1");
        } else if ((verb == "key-down" || verb == "key-up") && argc == 1) {
            auto key = KeyCodeFromName(arg(0));
            if (!key)
                fail("unknown key " + std::string(arg(0)));
            else if (verb == "key-down")
                PressKey(*key);
            else
                ReleaseKey(*key);
        } else if ((verb == "pad-down" || verb == "pad-up") && argc == 1) {
            auto b = IndexOf(kPadButtons, arg(0));
            if (!b)
                fail("unknown controller button " + std::string(arg(0)));
            else if (verb == "pad-down")
                PressPad(static_cast<GamepadButton>(*b));
            else
                ReleasePad(static_cast<GamepadButton>(*b));
        } else if (verb == "pad-axis" && argc == 2) {
            auto a = IndexOf(kPadAxes, arg(0));
            auto v = unit(1);
            if (!a || !v)
                fail("expected a controller axis and a value from -1 to 1");
            else
                SetPadAxis(static_cast<GamepadAxis>(*a), *v);
        } else if ((verb == "touch-begin" || verb == "touch-move") && argc == 3) {
            auto id = finger(0);
            auto p = point(1);
            if (!id || !p)
                fail("expected a finger id from 0 to 31 and a position");
            else if (verb == "touch-begin")
                BeginTouch(*id, *p);
            else
                MoveTouch(*id, *p);
        } else if (verb == "touch-end" && (argc == 1 || argc == 3)) {
            auto id = finger(0);
            // With no position given, p gets a dummy value just to pass the test below. The
            // EndTouch overload chosen then leaves hasPosition false, and the touch ends where it
            // last was.
            auto p = argc == 3 ? point(1) : std::optional<Vector2>{Vector2{}};
            if (!id || !p)
                fail("expected a finger id from 0 to 31 and an optional position");
            else if (argc == 3)
                EndTouch(*id, *p);
            else
                EndTouch(*id);
        } else if (verb == "touch-cancel" && argc == 1) {
            if (auto id = finger(0))
                CancelTouch(*id);
            else
                fail("expected a finger id from 0 to 31");
        } else if (verb == "shake" && argc == 0) {
            Shake();
        } else {
            fail("unknown step " + std::string(verb) + " with " + std::to_string(argc) +
                 " arguments");
        }
        added += static_cast<int>(steps_.size() - before);
    }
    frame_ = keepFrame;
    return added;
}

}  // namespace engine
