#pragma once
// A platform service that takes part in the frame (input, physics, animation, drawing, sound).

namespace engine {

// Subsystems run in ascending order(): input 0, physics 100, animation 200, particles 250,
// drawing 300, user interface 400, sound 500.
class Subsystem {
  public:
    virtual ~Subsystem() = default;
    virtual int order() const { return 0; }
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
