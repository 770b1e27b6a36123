/*
 * Gathers SDL events, script steps and queued requests, and turns them once per frame into the
 * state that game code queries. HandleEvent only queues most events; PollInput converts them to
 * InputOps, applies these in order, then derives axes, touches and acceleration from what is held.
 * At most one change per key, button or finger is applied in a frame, and the rest is carried to
 * the next. Queries read the finished state, so answers stay the same between polls unless
 * ResetInputAxes blanks them.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Picks by distance from zero and keeps the sign: Larger(0.3, -0.8) is -0.8. On a tie the first
// argument wins, so Larger(1, -1) is 1 and the order of the arguments matters.
float Larger(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
float StickValue(int16_t raw) {
    return Mathf::Clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// SDL numbers the middle button before the right one, so its numbers can't be used with an offset.
// Other buttons give -1, and ConvertEvent drops them.
int MouseIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

InputSystem::InputSystem() : bindings_(InputBindings::Default()) {}

// The pads and the sensor opened here are owned by this object, and closing them needs SDL to be
// still running.
InputSystem::~InputSystem() {
    for (auto& [id, pad] : openPads_)
        if (pad) SDL_GameControllerClose(pad);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
}

// With no current runtime the event is dropped, not kept for later.
void InputSystem::Forward(const SDL_Event& event) {
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->Service<InputSystem>().HandleEvent(event);
}

// Device arrival is dealt with at once; all other events wait in events_ for PollInput, so game
// code doesn't see state change in the middle of a frame.
void InputSystem::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // Controllers send nothing until opened; `which` is a device index here.
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // Opening a controller that is already open gives the same one with a raised reference
            // count, so this close gives back the extra reference and leaves the first in use.
            if (openPads_.count(id)) {
                SDL_GameControllerClose(pad);
            } else {
                openPads_[id] = pad;
                Log::Info(std::string("Game controller connected: ") +
                          (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
            }
        } else {
            Log::Warning(std::string("Cannot open game controller: ") + SDL_GetError());
        }
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // For a removal, `which` is an instance id, the same key openPads_ uses. The event is
        // still queued afterwards, because ConvertEvent has to release what the pad held.
        auto it = openPads_.find(event.cdevice.which);
        if (it != openPads_.end()) {
            SDL_GameControllerClose(it->second);
            openPads_.erase(it);
        }
    }
    events_.push_back(event);
}

void InputSystem::OpenSensors() {
    // Calling again once a sensor is open does nothing. Without SDL's sensor subsystem no sensor
    // is looked for.
    if (accelerometer_ || !SDL_WasInit(SDL_INIT_SENSOR)) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            // A sensor that fails to open is passed over and the next accelerometer is tried.
            accelerometer_ = SDL_SensorOpen(i);
            if (accelerometer_) return;
        }
    }
}

void InputSystem::SetBindings(InputBindings bindings) {
    bindings_ = std::move(bindings);
    // Axis states are rebuilt by the next PollInput; until then lookups find none and read 0.
    // Names already warned about may be logged again, since the new table can differ.
    axes_.clear();
    warnedNames_.clear();
}

void InputSystem::PressButton(std::string name) {
    InputOp op;
    op.kind = InputOp::Kind::PressButton;
    op.name = std::move(name);
    Apply(std::move(op));
}

void InputSystem::ReleaseButton(std::string name) {
    InputOp op;
    op.kind = InputOp::Kind::ReleaseButton;
    op.name = std::move(name);
    Apply(std::move(op));
}

void InputSystem::SetVirtualAxis(std::string name, float value) {
    InputOp op;
    op.kind = InputOp::Kind::SetAxis;
    op.name = std::move(name);
    op.value = value;
    Apply(std::move(op));
}

void InputSystem::Shake() {
    InputOp op;
    op.kind = InputOp::Kind::Shake;
    Apply(std::move(op));
}

// Maps window pixels, y down, to screen pixels, y up. With a 1280x720 viewport at the origin and a
// 640x360 screen, (320, 180) becomes x = 320 * 640 / 1280 = 160 and y = 360 - 180 * 360 / 720 =
// 270.
Vector2 InputSystem::WindowToScreen(float x, float y) const {
    const float sw = static_cast<float>(std::max(1, mapping_.screenWidth));
    const float sh = static_cast<float>(std::max(1, mapping_.screenHeight));
    // A custom mapper replaces the viewport arithmetic, but its result is still taken as y down
    // and flipped here.
    if (pointerMapper_) {
        Vector2 p = pointerMapper_(x, y);
        return {p.x, sh - p.y};
    }
    Rect vp = mapping_.viewport;
    // An unset viewport would divide by zero below, so the whole window stands in, or the screen
    // size if the window size is unknown too.
    if (vp.width <= 0 || vp.height <= 0) {
        vp = {0, 0, mapping_.windowWidth > 0 ? static_cast<float>(mapping_.windowWidth) : sw,
              mapping_.windowHeight > 0 ? static_cast<float>(mapping_.windowHeight) : sh};
    }
    return {(x - vp.x) * sw / vp.width, sh - (y - vp.y) * sh / vp.height};
}

// Gives the lowest free id, so ids stay small and are reused: with 1 and 3 taken it returns 2. The
// loop ends because the map holds finitely many fingers.
int InputSystem::AllocateFinger() const {
    // Finger 0 is the mouse.
    for (int id = 1;; ++id) {
        bool used = false;
        for (auto& [sdl, ours] : sdlFingers_) used = used || ours == id;
        if (!used) return id;
    }
}

// Turns one event into zero or more ops without applying them. Only the bookkeeping that later
// events in the same batch depend on, the finger ids and the left button flag, changes here, along
// with the sensor reading.
void InputSystem::ConvertEvent(const SDL_Event& e, std::vector<InputOp>& out) {
    InputOp op;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press.
            if (e.key.repeat) return;
            op.kind = e.type == SDL_KEYDOWN ? InputOp::Kind::PressKey : InputOp::Kind::ReleaseKey;
            op.key = static_cast<KeyCode>(e.key.keysym.sym);
            out.push_back(op);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                op.kind = InputOp::Kind::ReleaseAllKeys;
                out.push_back(op);
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The button later indexes a pad's button array, so a number past the known ones must
            // stop here.
            if (e.cbutton.button >= static_cast<int>(GamepadButton::Count)) return;
            op.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? InputOp::Kind::PressPad
                                                         : InputOp::Kind::ReleasePad;
            op.id = e.cbutton.which;
            op.button = static_cast<GamepadButton>(e.cbutton.button);
            out.push_back(op);
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis >= static_cast<int>(GamepadAxis::Count)) return;
            op.kind = InputOp::Kind::SetPadAxis;
            op.id = e.caxis.which;
            op.padAxis = static_cast<GamepadAxis>(e.caxis.axis);
            op.value = StickValue(e.caxis.value);
            out.push_back(op);
            return;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Let go of everything it held.
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) return;
            // Releases go out for all buttons, held or not, since releasing one that is up changes
            // nothing. The pad's entry stays in pads_ with everything at rest.
            for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
                op.kind = InputOp::Kind::ReleasePad;
                op.id = e.cdevice.which;
                op.button = static_cast<GamepadButton>(b);
                out.push_back(op);
            }
            for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a) {
                op.kind = InputOp::Kind::SetPadAxis;
                op.padAxis = static_cast<GamepadAxis>(a);
                op.value = 0;
                out.push_back(op);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // touches arrive on their own
            op.kind = InputOp::Kind::MouseMove;
            op.position =
                WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            op.hasPosition = true;
            out.push_back(op);
            // The left button also acts as finger 0, so code that reads touches works with a
            // mouse. The op is reused with its position already filled in.
            if (convertMouseLeft_) {
                op.kind = InputOp::Kind::MoveTouch;
                op.id = 0;
                out.push_back(op);
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int index = MouseIndex(e.button.button);
            if (index < 0) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            op.position =
                WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            op.hasPosition = true;
            // The move goes first so that mousePosition_ is already at the click point when the
            // button changes.
            op.kind = InputOp::Kind::MouseMove;
            out.push_back(op);
            op.kind = down ? InputOp::Kind::MouseDown : InputOp::Kind::MouseUp;
            op.id = index;
            out.push_back(op);
            // The flag follows the events as converted, not mouseHeld_, which can lag behind when
            // an op is carried over. Comparing with it stops a repeated down or up from starting
            // or ending the touch twice.
            if (index == 0 && down != convertMouseLeft_) {
                convertMouseLeft_ = down;
                op.kind = down ? InputOp::Kind::BeginTouch : InputOp::Kind::EndTouch;
                op.id = 0;
                out.push_back(op);
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as 0..1 of the window, so they are scaled to window
            // pixels before the usual mapping.
            const float ww = static_cast<float>(mapping_.windowWidth > 0 ? mapping_.windowWidth
                                                                         : mapping_.screenWidth);
            const float wh = static_cast<float>(mapping_.windowHeight > 0 ? mapping_.windowHeight
                                                                          : mapping_.screenHeight);
            op.position = WindowToScreen(e.tfinger.x * ww, e.tfinger.y * wh);
            op.hasPosition = true;
            auto it = sdlFingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A second down for a finger already tracked is ignored, and below so is a move or
                // up for one never seen.
                if (it != sdlFingers_.end()) return;
                op.kind = InputOp::Kind::BeginTouch;
                op.id = AllocateFinger();
                sdlFingers_[e.tfinger.fingerId] = op.id;
            } else {
                if (it == sdlFingers_.end()) return;
                op.id = it->second;
                if (e.type == SDL_FINGERUP) {
                    op.kind = InputOp::Kind::EndTouch;
                    // The id is free at once, so a new finger in the same batch may get it. Its
                    // BeginTouch then counts as a second change to that touch and waits a frame,
                    // which keeps the two touches apart.
                    sdlFingers_.erase(it);
                } else {
                    op.kind = InputOp::Kind::MoveTouch;
                }
            }
            out.push_back(op);
            return;
        }
        case SDL_SENSORUPDATE:
            if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
                // SDL reports m/s^2 with gravity pointing up off the screen; we use units of
                // gravity pointing into the ground, as phone games expect.
                restAcceleration_ = {-e.sensor.data[0] / SDL_STANDARD_GRAVITY,
                                     -e.sensor.data[1] / SDL_STANDARD_GRAVITY,
                                     -e.sensor.data[2] / SDL_STANDARD_GRAVITY};
            }
            return;
        default:
            return;
    }
}

// Names the thing an op acts on, so PollInput can order changes to it. Press and release share a
// name, as do all the ops of one finger, for example "touch:0". Kinds that have no held state to
// flip give an empty name and are applied at once.
std::string InputSystem::SourceOf(const InputOp& op) {
    using K = InputOp::Kind;
    switch (op.kind) {
        case K::PressButton:
        case K::ReleaseButton:
            return "button:" + op.name;
        case K::PressKey:
        case K::ReleaseKey:
            return "key:" + std::to_string(static_cast<int32_t>(op.key));
        case K::PressPad:
        case K::ReleasePad:
            return "pad:" + std::to_string(op.id) + ":" +
                   std::to_string(static_cast<int>(op.button));
        case K::BeginTouch:
        case K::MoveTouch:
        case K::EndTouch:
        case K::CancelTouch:
            return "touch:" + std::to_string(op.id);
        case K::MouseDown:
        case K::MouseUp:
            return "mouse:" + std::to_string(op.id);
        default:
            return {};
    }
}

// Tells whether the op would flip held state as it stands now, after the ops applied before it. A
// repeated press or a stray release says false and doesn't use up the frame's one change.
// MoveTouch is false too, so a finger can move many times in a frame.
bool InputSystem::Changes(const InputOp& op) const {
    using K = InputOp::Kind;
    auto slot = [&](int id) {
        return std::find_if(slots_.begin(), slots_.end(), [&](const TouchSlot& s) {
                   return s.fingerId == id && !s.ended && !s.canceled;
               }) != slots_.end();
    };
    switch (op.kind) {
        case K::PressButton:
            return !virtualHeld_.count(op.name);
        case K::ReleaseButton:
            return virtualHeld_.count(op.name) > 0;
        case K::PressKey:
            return !keysHeld_.count(static_cast<int32_t>(op.key));
        case K::ReleaseKey:
            return keysHeld_.count(static_cast<int32_t>(op.key)) > 0;
        case K::PressPad:
        case K::ReleasePad: {
            auto it = pads_.find(op.id);
            bool held = it != pads_.end() && it->second.buttons[static_cast<size_t>(op.button)];
            return (op.kind == K::PressPad) != held;
        }
        case K::BeginTouch:
            return !slot(op.id);
        case K::EndTouch:
        case K::CancelTouch:
            return slot(op.id);
        case K::MouseDown:
        case K::MouseUp:
            return op.id >= 0 && op.id < 3 && (op.kind == K::MouseDown) != mouseHeld_[op.id];
        default:
            return false;
    }
}

// Changes the held state and marks the edges for this frame. It does no ordering of its own and
// relies on PollInput to hold back a second change.
void InputSystem::ApplyNow(const InputOp& op) {
    using K = InputOp::Kind;
    auto findSlot = [&](int id) -> TouchSlot* {
        for (auto& s : slots_)
            if (s.fingerId == id && !s.ended && !s.canceled) return &s;
        return nullptr;
    };
    auto follow = [&](const TouchSlot& s) {
        // The mouse position follows the first finger, as on a phone.
        for (auto& t : slots_)
            if (!t.ended && !t.canceled) {
                if (&t == &s) mousePosition_ = s.position;
                return;
            }
    };
    switch (op.kind) {
        case K::PressButton:
            virtualHeld_.insert(op.name);
            break;
        case K::ReleaseButton: {
            auto it = virtualHeld_.find(op.name);
            if (it != virtualHeld_.end()) virtualHeld_.erase(it);
            break;
        }
        case K::SetAxis: {
            // NaN and infinity count as 0. A zero removes the entry, so a released axis leaves
            // nothing behind in the map.
            float v = std::isfinite(op.value) ? Mathf::Clamp(op.value, -1.0f, 1.0f) : 0.0f;
            if (v == 0) {
                auto it = virtualAxes_.find(op.name);
                if (it != virtualAxes_.end()) virtualAxes_.erase(it);
            } else {
                virtualAxes_[op.name] = v;
            }
            break;
        }
        case K::PressKey: {
            const auto code = static_cast<int32_t>(op.key);
            // insert reports true only for a key that was up, so a repeated press doesn't count as
            // a new one in GetKeyDown.
            if (keysHeld_.insert(code).second) keysDown_.insert(code);
            const auto& sk = bindings_.shakeKeys;
            if (std::find(sk.begin(), sk.end(), op.key) != sk.end())
                shakeFramesLeft_ = kShakeFrames;
            break;
        }
        case K::ReleaseKey: {
            const auto code = static_cast<int32_t>(op.key);
            if (keysHeld_.erase(code)) keysUp_.insert(code);
            break;
        }
        case K::ReleaseAllKeys:
            // Each key still gets its release edge, so code waiting for GetKeyUp hears of it when
            // the focus goes.
            for (int32_t code : keysHeld_) keysUp_.insert(code);
            keysHeld_.clear();
            break;
        case K::PressPad:
        case K::ReleasePad: {
            bool down = op.kind == K::PressPad;
            auto& held = pads_[op.id].buttons[static_cast<size_t>(op.button)];
            // The shake starts on the press edge alone; holding the button and pressing it again
            // in the records doesn't restart it.
            if (down && !held) {
                const auto& sb = bindings_.shakeButtons;
                if (std::find(sb.begin(), sb.end(), op.button) != sb.end())
                    shakeFramesLeft_ = kShakeFrames;
            }
            held = down;
            break;
        }
        case K::SetPadAxis:
            pads_[op.id].axes[static_cast<size_t>(op.padAxis)] =
                std::isfinite(op.value) ? Mathf::Clamp(op.value, -1.0f, 1.0f) : 0.0f;
            break;
        case K::BeginTouch:
            // A begin for a finger that is still live is ignored, so there is at most one live
            // slot per id.
            if (!findSlot(op.id)) {
                TouchSlot s;
                s.fingerId = op.id;
                s.position = s.framePosition = op.position;
                s.began = true;
                slots_.push_back(s);
                follow(slots_.back());
            }
            break;
        case K::MoveTouch:
            if (TouchSlot* s = findSlot(op.id)) {
                s->position = op.position;
                follow(*s);
            }
            break;
        case K::EndTouch:
        case K::CancelTouch:
            if (TouchSlot* s = findSlot(op.id)) {
                if (op.hasPosition) s->position = op.position;
                // This must come before the slot is marked as finished, because follow skips
                // finished slots and would miss the final position.
                follow(*s);
                (op.kind == K::EndTouch ? s->ended : s->canceled) = true;
            }
            break;
        case K::MouseMove:
            mousePosition_ = op.position;
            break;
        case K::MouseDown:
        case K::MouseUp:
            if (op.id >= 0 && op.id < 3) {
                bool down = op.kind == K::MouseDown;
                // The edge is recorded before mouseHeld_ is overwritten, since it is the
                // difference between the two that makes an edge.
                if (mouseHeld_[op.id] != down) (down ? mouseDown_ : mouseUp_)[op.id] = true;
                mouseHeld_[op.id] = down;
            }
            break;
        case K::Shake:
            shakeFramesLeft_ = kShakeFrames;
            break;
    }
}

// Runs one frame of input, and is meant to be called once per frame: a second call would wipe the
// down and up edges before game code could read them.
void InputSystem::PollInput() {
    const int64_t frame = Time::frameCount();
    const float dt = Time::unscaledDeltaTime();
    suppressed_ = false;
    keysDown_.clear();
    keysUp_.clear();
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    // Touches that ended last frame are gone; the rest start this frame where they are.
    std::erase_if(slots_, [](const TouchSlot& s) { return s.ended || s.canceled; });
    // The start position is noted before any op is applied, so the difference in UpdateTouches
    // covers all of this frame's moves together.
    for (auto& s : slots_) {
        s.began = false;
        s.framePosition = s.position;
    }

    std::vector<InputOp> ops;
    // Ops left from earlier frames go first, so newer input for the same thing can't overtake
    // them. The swap also empties carried_, which the loop below fills again.
    ops.swap(carried_);
    for (auto& op : script_.TakeDue(frame)) ops.push_back(std::move(op));
    for (auto& op : pending_) ops.push_back(std::move(op));
    pending_.clear();
    std::vector<SDL_Event> events;
    events.swap(events_);
    for (const auto& e : events) ConvertEvent(e, ops);

    // A key pressed and released between two frames must still be seen held for one frame,
    // so a second change to the same thing waits for the next frame (and so does all that
    // follows it for that thing, keeping the order).
    std::set<std::string> changed, blocked;
    // For a key going down, up, down within one frame: the first down is applied, the up is a
    // second change and is carried, and the last down follows it as the key is now blocked. The
    // next frame applies the up and carries the down, which lands in the third. Other keys are not
    // delayed.
    for (auto& op : ops) {
        std::string source = SourceOf(op);
        if (!source.empty()) {
            if (blocked.count(source)) {
                carried_.push_back(std::move(op));
                continue;
            }
            if (Changes(op)) {
                if (!changed.insert(source).second) {
                    blocked.insert(source);
                    carried_.push_back(std::move(op));
                    continue;
                }
            }
        }
        ApplyNow(op);
    }

    // Axes and touches are worked out after all ops are in, so they see the final held state of
    // the frame.
    UpdateAxes(dt);
    UpdateTouches(dt);

    Vector3 jolt;
    if (shakeFramesLeft_ > 0) {
        // The sign flips with each frame as the count runs down, giving a back and forth jolt
        // instead of a steady push.
        jolt.x = (shakeFramesLeft_ % 2 == 0 ? kShakeStrength : -kShakeStrength);
        --shakeFramesLeft_;
    }
    // The jolt is added to gravity for the accelerometer, while the gyro reports the two apart.
    acceleration_ = restAcceleration_ + jolt;
    gyro_.gravity = restAcceleration_;
    gyro_.userAcceleration = jolt;
}

bool InputSystem::PadHeld(GamepadButton b) const {
    for (const auto& [id, pad] : pads_)
        if (pad.buttons[static_cast<size_t>(b)]) return true;
    return false;
}

// Returns the strongest deflection over all pads, so an idle pad can't mute one in use. With a
// dead zone of 0.2, a stick at 0.6 reads (0.6 - 0.2) / 0.8 = 0.5, and one at 0.2 reads 0; the
// output starts from 0 with no jump at the edge.
float InputSystem::PadAnalog(const AnalogBinding& a) const {
    float best = 0;
    for (const auto& [id, pad] : pads_) {
        float v = pad.axes[static_cast<size_t>(a.axis)];
        if (a.invert) v = -v;
        // The upper limit of 0.99 keeps 1 - dz above zero for the division.
        const float dz = Mathf::Clamp(a.deadZone, 0.0f, 0.99f);
        float mag = std::fabs(v);
        v = mag <= dz ? 0.0f : std::copysign((mag - dz) / (1 - dz), v);
        best = Larger(best, v);
    }
    return best;
}

// Combines keys, pads and virtual input for each bound axis. It compares with the last frame's
// state, so it has to run once per poll.
void InputSystem::UpdateAxes(float dt) {
    for (const auto& axis : bindings_.axes) {
        AxisState& st = axes_[axis.name];
        auto anyKey = [&](const std::vector<KeyCode>& keys) {
            for (KeyCode k : keys)
                if (keysHeld_.count(static_cast<int32_t>(k))) return true;
            return false;
        };
        auto anyPad = [&](const std::vector<GamepadButton>& buttons) {
            for (GamepadButton b : buttons)
                if (PadHeld(b)) return true;
            return false;
        };
        // A virtual press counts as the positive side only; the negative side of an axis is
        // reached through SetAxis instead.
        const bool pos = anyKey(axis.positiveKeys) || anyPad(axis.positiveButtons) ||
                         virtualHeld_.count(axis.name) > 0;
        const bool neg = anyKey(axis.negativeKeys) || anyPad(axis.negativeButtons);
        // Both sides together cancel to 0, yet the button still reads as held, since held looks at
        // the positive side alone.
        const float digital = static_cast<float>(pos) - static_cast<float>(neg);
        float analog = 0;
        for (const auto& a : axis.analog) analog = Larger(analog, PadAnalog(a));
        auto va = virtualAxes_.find(axis.name);
        const float virt = va != virtualAxes_.end() ? va->second : 0.0f;

        // The strongest source wins and nothing is summed, so a key plus a stick can't go past 1.
        // If a key gives 1 and the stick -1, the key is kept.
        st.raw = Larger(Larger(digital, analog), virt);
        // down and up compare with the held of the previous frame, so held must be updated after
        // them.
        st.down = pos && !st.held;
        st.up = !pos && st.held;
        st.held = pos;

        if (axis.sensitivity <= 0) {
            st.smooth = digital;
        } else if (digital != 0) {
            // With smooth at 0.6, a turn to -1, a sensitivity of 3 and a dt of 0.1, snapping gives
            // 0 and then -0.3. Without it the same frame would give 0.3, still the old direction.
            if (axis.snap && st.smooth * digital < 0) st.smooth = 0;
            st.smooth = Mathf::MoveTowards(st.smooth, digital, axis.sensitivity * dt);
        } else {
            st.smooth = axis.gravity > 0 ? Mathf::MoveTowards(st.smooth, 0, axis.gravity * dt) : 0;
        }
        // Only the digital part is eased; stick and virtual values come in as they are, so they
        // respond at once.
        st.value = Larger(Larger(st.smooth, analog), virt);
    }
}

void InputSystem::UpdateTouches(float dt) {
    touches_.clear();
    for (const auto& s : slots_) {
        Touch t;
        t.fingerId = s.fingerId;
        t.position = s.position;
        // A new touch has no earlier position to compare with, so its delta is 0 even if it moved
        // within its first frame.
        t.deltaPosition = s.began ? Vector2{} : s.position - s.framePosition;
        t.deltaTime = dt;
        // Began is tested first, and the end of a quick tap has been carried over by PollInput, so
        // the tap shows Began in one frame and Ended in the next.
        if (s.began)
            t.phase = TouchPhase::Began;
        else if (s.ended)
            t.phase = TouchPhase::Ended;
        else if (s.canceled)
            t.phase = TouchPhase::Canceled;
        else if (s.position != s.framePosition)
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        touches_.push_back(t);
    }
}

// Gives nullptr for anything that must read as 0, which the getters below turn into 0 or false. A
// name that is set up but has no state yet, as before the first poll, gives nullptr without a log
// entry.
const InputSystem::AxisState* InputSystem::Lookup(std::string_view name) const {
    auto it = axes_.find(name);
    if (it != axes_.end()) return suppressed_ ? nullptr : &it->second;
    if (!HasAxis(name)) {
        // insert succeeds once per name, so a query made every frame doesn't fill the log.
        if (warnedNames_.insert(std::string(name)).second)
            Log::Error("Input axis " + std::string(name) + " is not set up");
    }
    return nullptr;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    const AxisState* s = Lookup(name);
    return s ? s->raw : 0.0f;
}

float InputSystem::GetAxis(std::string_view name) const {
    const AxisState* s = Lookup(name);
    return s ? s->value : 0.0f;
}

bool InputSystem::GetButton(std::string_view name) const {
    const AxisState* s = Lookup(name);
    return s && s->held;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    const AxisState* s = Lookup(name);
    return s && s->down;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    const AxisState* s = Lookup(name);
    return s && s->up;
}

bool InputSystem::GetKey(KeyCode key) const {
    return !suppressed_ && keysHeld_.count(static_cast<int32_t>(key));
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    return !suppressed_ && keysDown_.count(static_cast<int32_t>(key));
}

bool InputSystem::GetKeyUp(KeyCode key) const {
    return !suppressed_ && keysUp_.count(static_cast<int32_t>(key));
}

// Counts keys and the three mouse buttons; controller buttons, named buttons held by a script and
// touches don't count, except that a mouse press is both.
bool InputSystem::anyKey() const {
    if (suppressed_) return false;
    return !keysHeld_.empty() || mouseHeld_[0] || mouseHeld_[1] || mouseHeld_[2];
}

bool InputSystem::anyKeyDown() const {
    if (suppressed_) return false;
    return !keysDown_.empty() || mouseDown_[0] || mouseDown_[1] || mouseDown_[2];
}

bool InputSystem::GetMouseButton(int b) const {
    // The range is tested before the array is read, so an unknown button number answers false.
    return !suppressed_ && b >= 0 && b < 3 && mouseHeld_[b];
}

bool InputSystem::GetMouseButtonDown(int b) const {
    return !suppressed_ && b >= 0 && b < 3 && mouseDown_[b];
}

bool InputSystem::GetMouseButtonUp(int b) const {
    return !suppressed_ && b >= 0 && b < 3 && mouseUp_[b];
}

// An index out of range gets a default touch that lives for the whole run, so the reference stays
// valid. A reference to a real touch lasts until the next poll refills the list.
const Touch& InputSystem::GetTouch(int index) const {
    static const Touch kNone{};
    if (index < 0 || index >= static_cast<int>(touches_.size())) return kNone;
    return touches_[index];
}

// Blanks keys, mouse buttons and named axes until the next PollInput lifts the suppression. Held
// state is kept on purpose: a key that stays down reads as held again next frame but not as newly
// pressed. Easing restarts from 0, and GetTouch is not affected.
void InputSystem::ResetInputAxes() {
    suppressed_ = true;
    for (auto& [name, st] : axes_) {
        st.raw = st.value = st.smooth = 0;
        st.down = st.up = false;
    }
    keysDown_.clear();
    mouseDown_.fill(false);
}

}  // namespace engine
