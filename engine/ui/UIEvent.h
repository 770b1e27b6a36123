#pragma once
// A list of things to call, as buttons and scene builders wire them:
//   button->onClick.AddListener(guiButtons, &GUIButtons::PauseButton);
//   button->onClick.AddListener(guiButtons, &GUIButtons::HideGenericPopUp, Ref<GameObject>(menu));
// A listener whose component is gone is skipped; one that throws is logged and the rest still run.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class UIEvent {
  public:
    void AddListener(std::function<void()> fn) {
        listeners_.push_back({[] { return true; }, std::move(fn)});
    }
    template <class C>
    void AddListener(C* target, void (C::*method)()) {
        Ref<C> ref(target);
        listeners_.push_back(
            {[ref] { return static_cast<bool>(ref); }, [ref, method] { (ref.get()->*method)(); }});
    }
    template <class C, class P, class A>
    void AddListener(C* target, void (C::*method)(P), A argument) {
        Ref<C> ref(target);
        listeners_.push_back({[ref] { return static_cast<bool>(ref); },
                              [ref, method, argument] { (ref.get()->*method)(argument); }});
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke() {
        // Listeners may rewire the event while it runs.
        auto copy = listeners_;
        for (auto& l : copy)
            if (l.alive()) Runtime::Guard("UI event listener", l.call);
    }

  private:
    struct Listener {
        std::function<bool()> alive;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
};

}  // namespace engine
