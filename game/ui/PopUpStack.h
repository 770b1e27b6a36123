#pragma once
// The pop-up stack both the run screens and the hub keep: open pop-ups in opening order over a
// touch blocker, which fades ("fadeOut") and goes 0.34 s of real time after the last one closes,
// so it also goes while the time scale is 0. The owner's routines run the delayed hide.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}  // namespace engine

namespace velkor {

class PopUpStack {
  public:
    using Object = engine::Ref<engine::GameObject>;
    static constexpr float kBlockerFadeTime = 0.34f;  // real seconds

    // The blocker and, when it has one, its animator (fetched once on first use, or set).
    Object touchBlocker;
    engine::Ref<engine::Animator> touchBlockerAnimator;

    // Shows and pushes the pop-up. One already open is not pushed again: a second entry would
    // leave the blocker up behind nothing after one close. False when nothing was opened.
    bool Open(engine::Component& owner, engine::GameObject* popUp);
    // Hides and removes the pop-up; the blocker goes with the last one unless kept. A pop-up
    // that is not open is ignored (false), so closing twice is harmless.
    bool Close(engine::Component& owner, engine::GameObject* popUp, bool keepTouchBlocker);
    void ActivateTouchBlocker(engine::Component& owner);
    void DeactivateTouchBlocker(engine::Component& owner);

    bool IsOpen(const engine::GameObject* popUp) const;
    engine::GameObject* top() const;
    int count() const { return static_cast<int>(open_.size()); }
    const std::vector<Object>& open() const { return open_; }

  private:
    engine::Animator* BlockerAnimator();
    void StopHide(engine::Component& owner);

    std::vector<Object> open_;
    engine::RoutineHandle hide_;
};

}  // namespace velkor
