#pragma once
// A platform service that takes part in the frame (input, physics, animation, drawing, sound).

namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void PollInput() {}
    // One physics step of `step` seconds, after FixedUpdate.
    virtual void PhysicsStep(float /*step*/) {}
    // Contact callbacks buffered by the step.
    virtual void DispatchContacts() {}
    virtual void Animate() {}
    // Cameras draw here; then the GUI pass (OnGUI) runs; then PostRender (filters, present).
    virtual void Render() {}
    virtual void PostRender() {}
    virtual void EndOfFrame() {}
    // The active scene is about to be unloaded / a new one has woken.
    virtual void SceneUnloading() {}
    virtual void SceneLoaded() {}
};

}  // namespace engine
