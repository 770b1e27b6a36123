#pragma once
// The engine loop: owns every object, the phase lists, delayed calls, routines, scenes and time.
// One Runtime exists at a time; the static facades (Time, SceneManager, ...) reach it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/MethodKey.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

class GameObject;
class Subsystem;

class Runtime {
  public:
    explicit Runtime(std::unique_ptr<Clock> clock);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // Runs one frame: samples the clock once, then every phase in order.
    void RunFrame();

    Clock& clock() { return *clock_; }
    TimeState& time() { return time_; }

    // Subsystems take part in the frame by their order(); the caller keeps ownership.
    void AddSubsystem(Subsystem* s);
    void RemoveSubsystem(Subsystem* s);
    // The runtime's own instance of a service subsystem, made on first use and destroyed after
    // every object (so components can still reach it from OnDestroy).
    template <class S>
    S& Service() {
        for (auto& owned : services_)
            if (auto* s = dynamic_cast<S*>(owned.get())) return *s;
        auto made = std::make_unique<S>();
        S* raw = made.get();
        services_.push_back(std::move(made));
        AddSubsystem(raw);
        return *raw;
    }
    template <class S>
    S* FindService() {
        for (auto& owned : services_)
            if (auto* s = dynamic_cast<S*>(owned.get())) return s;
        return nullptr;
    }

    // Calls OnGUI on every started, active and enabled component (the drawing pass does this).
    void CallOnGUI();
    // Delivers an application pause or focus change to every live component.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Runs a hook, catching and logging anything it throws.
    static void Guard(const char* what, const std::function<void()>& fn);

    void ForEachLiveObject(const std::function<void(GameObject&)>& fn);
    size_t liveObjectCount() const;
    size_t pendingInvokeCount() const { return invokes_.size(); }
    size_t routineCount() const;

    // Internal API for GameObject, Component and SceneManager.
    GameObject* NewObject(std::string name);
    void Register(Component* c, uint8_t phases);
    void Awaken(Component* c);  // Awake then OnEnable when enabled
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }
    void OnBecameActive(GameObject& g);
    void OnBecameInactive(GameObject& g);
    void DeliverEnable(Component* c);
    void DeliverDisable(Component* c);
    void DestroyObject(GameObject* g);
    void DestroyComponent(Component* c);
    void DestroyLater(Object* o, bool isObject, float delay);
    void ScheduleInvoke(Component* c, MethodKey key, std::function<void()> fn, float delay,
                        float rate);
    void CancelInvokes(Component* c, const MethodKey* key);
    bool IsInvoking(const Component* c, const MethodKey* key) const;
    RoutineHandle StartRoutine(Component* c, MethodKey key, Routine routine);
    void StopRoutine(RoutineHandle h);
    void StopRoutines(Component* c, const MethodKey* key);

    // Scenes.
    std::vector<SceneDefinition>& buildTable() { return buildTable_; }
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    void RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> op);
    int AddSceneLoadedListener(std::function<void(Scene&)> l);
    void RemoveSceneLoadedListener(int id);
    // Loads a scene now (tests and start-up use this outside the frame).
    void LoadSceneNow(int buildIndex);

  private:
    struct Invoke {
        Component* target;
        MethodKey key;
        std::function<void()> fn;
        float rate;
    };
    struct RoutineEntry {
        uint64_t id;
        Component* owner;
        MethodKey key;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };
    struct LaterDestroy {
        double due;
        Object* target;
        std::shared_ptr<Object::Life> life;
        bool isObject;
    };
    enum class Pass { Update, Fixed, EndOfFrame };

    std::vector<Subsystem*> Subsystems() const;
    void RunStarts();
    void RunPhase(int phase, void (Component::*hook)());
    void RunInvokes();
    void RunRoutines(Pass pass);
    bool AdvanceRoutine(size_t index, Pass pass);
    bool WaitReady(const WaitState& w, Pass pass);
    void CompactRoutines();
    void FreeDestroyed();
    void ProcessLaterDestroys();
    void PerformPendingLoad();
    void UnloadScene(Scene& s);
    void Unlist(Component* c);
    // Hooks, cancellations and the dead mark of one component being destroyed.
    void TearDown(Component* c);

    std::unique_ptr<Clock> clock_;
    double lastClock_ = 0;
    double startClock_ = 0;
    TimeState time_;
    std::vector<Subsystem*> subsystems_;
    std::vector<std::unique_ptr<Subsystem>> services_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    bool anyDestroyed_ = false;
    std::vector<Component*> phaseLists_[4];
    bool phaseDirty_[4] = {};
    std::vector<Component*> startQueue_;
    int constructionDepth_ = 0;
    std::vector<Component*> constructed_;

    std::map<std::pair<double, uint64_t>, Invoke> invokes_;
    uint64_t invokeSeq_ = 0;

    std::vector<RoutineEntry> routines_;
    uint64_t routineSeq_ = 0;

    std::vector<LaterDestroy> laterDestroys_;

    std::vector<SceneDefinition> buildTable_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    int pendingLoad_ = -1;
    std::shared_ptr<AsyncOperation> pendingOp_;
    std::map<int, std::function<void(Scene&)>> sceneListeners_;
    int nextListener_ = 1;
};

}  // namespace engine
