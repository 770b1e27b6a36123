#pragma once
// The input service: turns the device events of the last frame, script steps and on-screen
// controls into this frame's state in the input step (order 0, before every Update).
//
// Reach it with Runtime::Current().Service<InputSystem>(); game code reads it through Input.
// The window backend hands it every SDL event with HandleEvent (or the static Forward).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputOp.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace engine {

struct Gyroscope {
    // Desktop builds have no gyroscope: the values stay at rest whether enabled or not.
    bool enabled = false;
    Vector3 rotationRate;
    Vector3 rotationRateUnbiased;
    Vector3 gravity{0, 0, -1};
    Vector3 userAcceleration;
    float updateInterval = 1.0f / 60.0f;
};

// Where the game's screen sits in the window, so pointer events land in screen pixels.
struct DisplayMapping {
    int screenWidth = 640;
    int screenHeight = 360;
    // Window size in the units of SDL's mouse events; 0 means the same as the screen.
    int windowWidth = 0;
    int windowHeight = 0;
    // The part of the window that shows the screen (letterboxing); empty means all of it.
    Rect viewport;
};

class InputSystem : public Subsystem {
  public:
    // Accelerometer reading of a phone lying still, face up, in units of gravity.
    static constexpr Vector3 kRestingAcceleration{0, 0, -1};
    // A shake stands in as a few frames of strong side-to-side jolts.
    static constexpr int kShakeFrames = 4;
    static constexpr float kShakeStrength = 2.0f;

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    int order() const override { return 0; }
    void PollInput() override;

    // Queues an SDL event for the next input step. Opens game controllers as they arrive.
    void HandleEvent(const SDL_Event& event);
    // HandleEvent on the current runtime's input service; a plain function for callbacks.
    static void Forward(const SDL_Event& event);
    // Opens the device accelerometer when SDL's sensor subsystem is up (phones).
    void OpenSensors();

    void SetDisplayMapping(const DisplayMapping& mapping) { mapping_ = mapping; }
    // Or let the window map its pixels to framebuffer pixels (top-left origin, y down), e.g.
    // Window::WindowToFramebuffer; the mapping's screen size still sets where y flips.
    void SetPointerMapper(std::function<Vector2(float x, float y)> windowToFramebuffer) {
        pointerMapper_ = std::move(windowToFramebuffer);
    }
    const DisplayMapping& displayMapping() const { return mapping_; }

    const InputBindings& bindings() const { return bindings_; }
    void SetBindings(InputBindings bindings);

    // Steps by frame number (tests, headless runs).
    InputScript& script() { return script_; }
    // Virtual input from on-screen controls; applied in the next input step.
    void PressButton(std::string name);
    void ReleaseButton(std::string name);
    void SetVirtualAxis(std::string name, float value);
    void Shake();
    void Apply(InputOp op) { pending_.push_back(std::move(op)); }

    // This frame's state.
    bool HasAxis(std::string_view name) const { return bindings_.Find(name) != nullptr; }
    float GetAxisRaw(std::string_view name) const;
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const { return {mousePosition_.x, mousePosition_.y, 0}; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // An index outside 0..touchCount()-1 gives a cancelled touch with finger id -1.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    Vector3 acceleration() const { return acceleration_; }
    Gyroscope& gyro() { return gyro_; }
    // Every axis and button reads 0 until the next input step; held keys must be pressed again
    // to count as a new press.
    void ResetInputAxes();

  private:
    struct AxisState {
        float raw = 0;
        float value = 0;
        float smooth = 0;
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct PadState {
        std::array<bool, static_cast<size_t>(GamepadButton::Count)> buttons{};
        std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
    };
    struct TouchSlot {
        int fingerId = 0;
        Vector2 position;
        Vector2 framePosition;  // where it was when this frame began
        bool began = false;
        bool ended = false;
        bool canceled = false;
    };

    void ConvertEvent(const SDL_Event& e, std::vector<InputOp>& out);
    Vector2 WindowToScreen(float x, float y) const;
    // The state a step changes, for steps that press or release something; "" otherwise.
    static std::string SourceOf(const InputOp& op);
    bool Changes(const InputOp& op) const;
    void ApplyNow(const InputOp& op);
    void UpdateAxes(float dt);
    void UpdateTouches(float dt);
    const AxisState* Lookup(std::string_view name) const;
    bool PadHeld(GamepadButton b) const;
    float PadAnalog(const AnalogBinding& a) const;
    int AllocateFinger() const;

    InputBindings bindings_;
    DisplayMapping mapping_;
    std::function<Vector2(float, float)> pointerMapper_;
    InputScript script_;
    std::vector<InputOp> pending_;
    std::vector<InputOp> carried_;  // second changes to one key in a frame wait a frame
    std::vector<SDL_Event> events_;

    std::set<int32_t> keysHeld_, keysDown_, keysUp_;
    std::map<int, PadState> pads_;
    std::map<int, _SDL_GameController*> openPads_;
    std::set<std::string, std::less<>> virtualHeld_;
    std::map<std::string, float, std::less<>> virtualAxes_;
    std::map<std::string, AxisState, std::less<>> axes_;
    mutable std::set<std::string, std::less<>> warnedNames_;
    bool suppressed_ = false;

    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    bool convertMouseLeft_ = false;  // the left button as the event stream last said
    Vector2 mousePosition_;
    std::vector<TouchSlot> slots_;
    std::vector<Touch> touches_;
    std::map<int64_t, int> sdlFingers_;  // SDL finger id -> our finger id

    Vector3 restAcceleration_ = kRestingAcceleration;
    Vector3 acceleration_ = kRestingAcceleration;
    int shakeFramesLeft_ = 0;
    _SDL_Sensor* accelerometer_ = nullptr;
    Gyroscope gyro_;
};

}  // namespace engine
