#pragma once
// How the game-state record reaches scene components whose classes live in later libraries.
//
// game/state cannot see the hero, the screens or the pools (they depend on it, not the other way
// round), so each library that defines such a class registers, once per process, a binder that
// finds its component and stores it in the record's field, plus the few calls the record makes
// into them. The templates below are instantiated in that library, where the class is complete.
// StartGame, TutorialStart and ApartmentStart run the binders of their scene kind; a field with no
// binder, or whose component the scene lacks, stays empty.
//
//   auto& b = velkor::SceneBindings::Instance();
//   b.ByType("thePlayer", &GlobalGameController::thePlayer, velkor::kBindRun);
//   b.Hero(&GlobalGameController::thePlayer);
//   b.LastRunSign(&GlobalGameController::theMiscGenerator, &MiscGenerator::SpawnLastRunSign);
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

// Which scene starts a binder runs for; combine with |.
enum BindKind : uint8_t {
    kBindCreation = 1,  // the record's own creation (handlers of the first scene)
    kBindRun = 2,
    kBindTutorial = 4,
    kBindHub = 8,
};

class SceneBindings {
  public:
    using Binder = std::function<void(GlobalGameController&)>;

    static SceneBindings& Instance();

    // Registering a field again replaces its binder (and its kinds); order of first registration
    // is kept.
    void Add(const std::string& field, uint8_t kinds, Binder binder);
    void Remove(const std::string& field);
    bool Has(const std::string& field) const;
    // Runs every binder registered for `kind`, in registration order. A binder that throws is
    // logged and the others still run.
    void Bind(GlobalGameController& record, BindKind kind) const;
    // Forgets every binder and hook (tests start from nothing).
    void Clear();

    // The first active component of type T in the loaded scenes.
    template <class T>
    void ByType(const std::string& field, engine::Ref<T> GlobalGameController::*member,
                uint8_t kinds) {
        Add(field, kinds,
            [member](GlobalGameController& c) { c.*member = engine::FindObjectOfType<T>(); });
    }
    // The component of type T on the active object called `objectName`.
    template <class T>
    void ByName(const std::string& field, engine::Ref<T> GlobalGameController::*member,
                std::string objectName, uint8_t kinds) {
        Add(field, kinds, [member, objectName](GlobalGameController& c) {
            engine::GameObject* g = engine::GameObject::Find(objectName);
            c.*member = g ? g->GetComponent<T>() : nullptr;
        });
    }

    // Calls the record makes into scene components. Each reads the component from the record's
    // field, so a stale scene's component is simply skipped.
    template <class T>
    void Hero(engine::Ref<T> GlobalGameController::*member) {
        heroTransform = [member](const GlobalGameController& c) -> engine::Transform* {
            T* hero = (c.*member).get();
            return hero ? &hero->transform() : nullptr;
        };
    }
    template <class T>
    void LastRunSign(engine::Ref<T> GlobalGameController::*member, void (T::*place)(float)) {
        placeLastRunSign = [member, place](GlobalGameController& c, float x) {
            if (T* t = (c.*member).get()) (t->*place)(x);
        };
    }
    template <class T>
    void DistanceMark(engine::Ref<T> GlobalGameController::*member, void (T::*show)()) {
        showDistanceMark = [member, show](GlobalGameController& c) {
            if (T* t = (c.*member).get()) (t->*show)();
        };
    }
    template <class T>
    void NoPowerupScore(engine::Ref<T> GlobalGameController::*member, float T::*count) {
        takeNoPowerupScore = [member, count](GlobalGameController& c) -> float {
            T* t = (c.*member).get();
            if (!t) return 0;
            float v = t->*count;
            t->*count = 0;
            return v;
        };
    }

    // The hero whose x drives the run distance and the stretches.
    std::function<engine::Transform*(const GlobalGameController&)> heroTransform;
    // Places the last-run sign at a world x.
    std::function<void(GlobalGameController&, float)> placeLastRunSign;
    // Shows one distance mark on the run screens.
    std::function<void(GlobalGameController&)> showDistanceMark;
    // Returns the run score gathered since the last powerup and zeroes it.
    std::function<float(GlobalGameController&)> takeNoPowerupScore;

  private:
    struct Entry {
        std::string field;
        uint8_t kinds;
        Binder binder;
    };
    std::vector<Entry> entries_;
};

}  // namespace velkor
