#pragma once
// Progress of a background operation (a scene load). Routines can wait on it.

namespace engine {

class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;
    float progress = 0;
    bool isDone = false;
    // A scene load holds at progress 0.9 until this is true.
    bool allowSceneActivation = true;
};

}  // namespace engine
