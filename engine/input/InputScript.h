#pragma once
// Input laid out in advance by frame number, for headless runs and tests:
//   script.At(10).Press("Fire1").At(12).Release("Fire1");
// A step for frame f is applied in the input step of the frame whose Time::frameCount() is f.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputOp.h"

namespace engine {

class InputScript {
  public:
    InputScript& At(int64_t frame);

    InputScript& Press(std::string button);
    InputScript& Release(std::string button);
    InputScript& SetAxis(std::string axis, float value);
    InputScript& PressKey(KeyCode key);
    InputScript& ReleaseKey(KeyCode key);
    InputScript& PressPad(GamepadButton button);
    InputScript& ReleasePad(GamepadButton button);
    InputScript& SetPadAxis(GamepadAxis axis, float value);
    // Positions are screen pixels, origin bottom left.
    InputScript& BeginTouch(int fingerId, Vector2 position);
    InputScript& MoveTouch(int fingerId, Vector2 position);
    InputScript& EndTouch(int fingerId);
    InputScript& EndTouch(int fingerId, Vector2 position);
    InputScript& CancelTouch(int fingerId);
    InputScript& Shake();
    InputScript& Add(InputOp op);

    // Reads lines of "<frame> <verb> <args>" (README.md lists the verbs); '#' starts a
    // comment. A bad line is logged and skipped. Returns the number of steps added.
    int Parse(std::string_view text);

    bool empty() const { return steps_.empty(); }
    size_t size() const { return steps_.size(); }
    // The frame of the last step still to come; 0 when none is left.
    int64_t lastFrame() const { return steps_.empty() ? 0 : steps_.rbegin()->first; }
    void Clear() { steps_.clear(); }
    // Removes and returns every step due by `frame`, in frame order, then in the order added.
    std::vector<InputOp> TakeDue(int64_t frame);

  private:
    std::multimap<int64_t, InputOp> steps_;
    int64_t frame_ = 1;
};

}  // namespace engine
