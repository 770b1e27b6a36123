#pragma once
// One finger on the screen (the mouse's left button is finger 0).
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    // Screen pixels, origin at the bottom left, y up.
    Vector2 position;
    // Movement since the previous frame; zero in the frame the touch began.
    Vector2 deltaPosition;
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
