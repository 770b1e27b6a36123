/*
 * Opening shows a pop-up, raises the blocker and adds an entry; closing the last one starts the
 * blocker's fade and a routine that deactivates it afterwards. Both paths share that routine's
 * handle, so a new opening can call the hide off. The owner passed in starts and stops the
 * routine, so callers should pass the same one each time.
 */
#include "game/ui/PopUpStack.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace velkor {

namespace {

engine::Routine HideAfterFade(PopUpStack::Object blocker) {
    co_await engine::WaitRealtime{PopUpStack::kBlockerFadeTime};
    // The blocker may be gone after the wait, so the reference is read only now.
    if (engine::GameObject* b = blocker.get()) b->SetActive(false);
}

}  // namespace

bool PopUpStack::IsOpen(const engine::GameObject* popUp) const {
    return popUp && std::any_of(open_.begin(), open_.end(),
                                [popUp](const Object& o) { return o.get() == popUp; });
}

engine::GameObject* PopUpStack::top() const {
    // Entries whose object is gone stay listed, and counted, until the next close, so they are
    // passed over here.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (engine::GameObject* g = it->get()) return g;
    return nullptr;
}

bool PopUpStack::Open(engine::Component& owner, engine::GameObject* popUp) {
    if (!popUp || IsOpen(popUp)) return false;
    popUp->SetActive(true);
    ActivateTouchBlocker(owner);
    open_.emplace_back(popUp);
    return true;
}

bool PopUpStack::Close(engine::Component& owner, engine::GameObject* popUp, bool keepTouchBlocker) {
    // Entries whose object is gone are dropped on the way.
    std::erase_if(open_, [](const Object& o) { return !o; });
    auto it = std::find_if(open_.begin(), open_.end(),
                           [popUp](const Object& o) { return o.get() == popUp; });
    if (!popUp || it == open_.end()) return false;
    popUp->SetActive(false);
    // The entry is still in the list, so a size of 1 means the last pop-up is closing. Dead
    // entries had to go first: one left beside it would make the size 2 and keep the blocker up.
    if (open_.size() == 1 && !keepTouchBlocker) DeactivateTouchBlocker(owner);
    open_.erase(it);
    return true;
}

engine::Animator* PopUpStack::BlockerAnimator() {
    if (!touchBlockerAnimator)
        if (engine::GameObject* b = touchBlocker.get())
            touchBlockerAnimator = b->GetComponent<engine::Animator>();
    return touchBlockerAnimator.get();
}

void PopUpStack::StopHide(engine::Component& owner) {
    if (hide_) owner.StopCoroutine(hide_);
    hide_ = {};
}

void PopUpStack::ActivateTouchBlocker(engine::Component& owner) {
    // A pop-up opened while the blocker fades keeps it: the pending hide is called off.
    StopHide(owner);
    if (engine::GameObject* b = touchBlocker.get()) b->SetActive(true);
    if (engine::Animator* a = BlockerAnimator()) a->SetBool("fadeOut", false);
}

void PopUpStack::DeactivateTouchBlocker(engine::Component& owner) {
    if (engine::Animator* a = BlockerAnimator()) a->SetBool("fadeOut", true);
    // A hide already running is stopped before its handle is overwritten, or it could no longer be
    // called off.
    StopHide(owner);
    hide_ = owner.StartCoroutine(HideAfterFade(touchBlocker));
}

}  // namespace velkor
