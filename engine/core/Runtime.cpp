/*
 * Drives the game loop and keeps the lifetime rules that its phases rely on. RunFrame samples the
 * clock, runs queued Start hooks, then fixed steps, updates, delayed calls, routines and drawing,
 * and frees memory and swaps scenes last. Hooks may create, destroy or stop things at nearly any
 * point, so destruction first marks and unlinks, and storage goes later in FreeDestroyed and
 * CompactRoutines. For the same reason loops here use indexes and re-read sizes instead of holding
 * iterators. Exceptions from component hooks are logged at the call, so one failing component does
 * not end the frame.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
constexpr int kUpdate = 0, kFixed = 1, kLate = 2, kGUI = 3;
// Indexed by the four phase constants above, so the order here must match their values; the same
// index selects a list in phaseLists_.
constexpr uint8_t kBits[4] = {kPhaseUpdate, kPhaseFixedUpdate, kPhaseLateUpdate, kPhaseOnGUI};
// Marks a component that has no place in a given phase list.
constexpr uint32_t kNoSlot = 0xffffffffu;

void LogException(const char* what, std::exception_ptr e) {
    try {
        // Rethrowing is how the stored exception gets back its type, so that what() can be read
        // when it derives from std::exception.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Error(std::string("Exception in ") + what + ": " + ex.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + what);
    }
}
}  // namespace

// Publishes itself as the current runtime first, then sets both clock marks to the same reading,
// so realtime counts from zero and the first frame measures from here. The persistent scene and an
// empty active scene exist from the start, so activeScene_ is valid before any load.
Runtime::Runtime(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    gCurrent = this;
    startClock_ = lastClock_ = clock_->Now();
    auto persistent = std::make_unique<Scene>();
    persistent->name_ = "DontDestroyOnLoad";
    persistent->loaded_ = true;
    persistent->persistent_ = true;
    persistentScene_ = persistent.get();
    scenes_.push_back(std::move(persistent));
    auto first = std::make_unique<Scene>();
    first->name_ = "Untitled";
    first->loaded_ = true;
    activeScene_ = first.get();
    scenes_.push_back(std::move(first));
    Application::ClearQuitRequest();
}

// Tears down in dependency order: routine frames, then objects with their hooks, then services.
// gCurrent stays set until the end, so hooks that run here can still reach the runtime.
Runtime::~Runtime() {
    for (auto& r : routines_) r.stopped = true;
    CompactRoutines();
    invokes_.clear();
    laterDestroys_.clear();
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        // Roots are enough, because DestroyObject descends into the children.
        if (!g->destroyed_ && !g->transform_->parent()) DestroyObject(g);
    }
    // Repeated because OnDisable and OnDestroy hooks may have started routines or scheduled calls
    // on objects not yet torn down.
    for (auto& r : routines_) r.stopped = true;
    CompactRoutines();
    invokes_.clear();
    startQueue_.clear();
    objects_.clear();
    // Services go last, in reverse order of creation.
    while (!services_.empty()) {
        RemoveSubsystem(services_.back().get());
        services_.pop_back();
    }
    // A runtime constructed later may have taken the slot; its pointer must survive this one's
    // end.
    if (gCurrent == this) gCurrent = nullptr;
}

Runtime& Runtime::Current() {
    if (!gCurrent) {
        Log::Error("engine used with no runtime");
        std::terminate();
    }
    return *gCurrent;
}
Runtime* Runtime::CurrentOrNull() {
    return gCurrent;
}

// Turns anything fn throws into a log line, so callers can run several hooks in a row without one
// failure skipping the rest.
void Runtime::Guard(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        LogException(what, std::current_exception());
    }
}

std::vector<Subsystem*> Runtime::Subsystems() const {
    // A copy: a hook may make a new service, which inserts into the list.
    return subsystems_;
}

void Runtime::AddSubsystem(Subsystem* s) {
    // upper_bound keeps the list sorted by order() and puts equal orders in the sequence they were
    // added: with 10, 20, 30 present, a new 20 lands between the old 20 and the 30.
    auto at = std::upper_bound(subsystems_.begin(), subsystems_.end(), s,
                               [](Subsystem* a, Subsystem* b) { return a->order() < b->order(); });
    subsystems_.insert(at, s);
}
void Runtime::RemoveSubsystem(Subsystem* s) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), s), subsystems_.end());
}

// ---- the frame ----

void Runtime::RunFrame() {
    double now = clock_->Now();
    // A clock that steps backwards counts as no time passed.
    double real = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    time_.realtime = now - startClock_;
    // Caps the step after a stall. With a maximumDeltaTime of 0.1, a two second gap advances
    // unscaledTime by 0.1, while realtime still gains the full two seconds.
    float udt = static_cast<float>(std::min<double>(real, time_.maximumDeltaTime));
    time_.unscaledDeltaTime = udt;
    time_.unscaledTime += udt;
    time_.deltaTime = udt * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    for (auto* s : Subsystems()) s->PollInput();
    // Must precede the phases, since RunPhase skips components whose Start has not run.
    RunStarts();

    time_.accumulator += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    // Spends game time in whole steps and carries the rest over. With a step of 0.02 and 0.05
    // accumulated, two steps run and 0.01 remains. The small tolerance lets a step run when
    // rounding leaves the sum just short, and a step of zero or less skips the loop instead of
    // spinning forever.
    while (step > 0 && time_.accumulator + 1e-7 >= step) {
        time_.accumulator -= step;
        time_.fixedTime += step;
        time_.inFixed = true;
        RunPhase(kFixed, &Component::FixedUpdate);
        for (auto* s : Subsystems()) s->PhysicsStep(time_.fixedDeltaTime);
        for (auto* s : Subsystems()) s->DispatchContacts();
        time_.inFixed = false;
        // Runs once per step, so a routine waiting on fixed steps may advance several times in one
        // frame or not at all.
        RunRoutines(Pass::Fixed);
    }
    // The tolerance above can leave a tiny negative remainder, which is dropped here.
    if (time_.accumulator < 0) time_.accumulator = 0;

    RunPhase(kUpdate, &Component::Update);
    ProcessLaterDestroys();
    RunInvokes();
    RunRoutines(Pass::Update);
    for (auto* s : Subsystems()) s->Animate();
    RunPhase(kLate, &Component::LateUpdate);

    for (auto* s : Subsystems()) s->Render();
    CallOnGUI();
    for (auto* s : Subsystems()) s->PostRender();

    RunRoutines(Pass::EndOfFrame);
    for (auto* s : Subsystems()) s->EndOfFrame();
    // Routine frames go before the components that own them are freed, and the scene swap comes
    // last, when no phase is still walking the lists.
    CompactRoutines();
    FreeDestroyed();
    PerformPendingLoad();
}

// Keeps going until the queue stays empty, so a component enabled by another's Start gets its own
// Start in the same call. Each batch is swapped out first because those hooks push into
// startQueue_.
void Runtime::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<Component*> queue;
        queue.swap(startQueue_);
        for (Component* c : queue) {
            c->startQueued_ = false;
            // A component disabled since it was queued is dropped here with startQueued_ cleared,
            // so its next DeliverEnable queues it again.
            if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            try {
                c->Start();
            } catch (...) {
                LogException("Start", std::current_exception());
            }
        }
    }
}

// Calls one hook across a phase list. Entries appended by a hook are reached by the loop but
// skipped, as they have not started; entries removed by a hook become null and are skipped too.
void Runtime::RunPhase(int phase, void (Component::*hook)()) {
    auto& list = phaseLists_[phase];
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        try {
            (c->*hook)();
        } catch (...) {
            LogException(phase == kFixed  ? "FixedUpdate"
                         : phase == kLate ? "LateUpdate"
                         : phase == kGUI  ? "OnGUI"
                                          : "Update",
                         std::current_exception());
        }
    }
}

void Runtime::CallOnGUI() {
    RunPhase(kGUI, &Component::OnGUI);
}

void Runtime::BroadcastApplicationPause(bool paused) {
    ForEachLiveObject([&](GameObject& g) {
        for (size_t i = 0; i < g.components_.size(); ++i) {
            Component* c = g.components_[i].get();
            if (!c->destroyed_ && c->awoken_) {
                Guard("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
                // Focus is reported as the opposite of pause: pausing sends true to the first hook
                // and false to this one.
                Guard("OnApplicationFocus", [&] { c->OnApplicationFocus(!paused); });
            }
        }
    });
}

void Runtime::BroadcastApplicationQuit() {
    ForEachLiveObject([&](GameObject& g) {
        for (size_t i = 0; i < g.components_.size(); ++i) {
            Component* c = g.components_[i].get();
            if (!c->destroyed_ && c->awoken_)
                Guard("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
        }
    });
}

// ---- objects and components ----

GameObject* Runtime::NewObject(std::string name) {
    // The object is placed in objects_ before its Transform is attached, so the runtime already
    // owns it when the attach code runs. It belongs to whichever scene is active now.
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* g = owned.get();
    g->name_ = std::move(name);
    g->scene_ = activeScene_;
    objects_.push_back(std::move(owned));
    auto t = std::make_unique<Transform>();
    g->transform_ = t.get();
    g->Attach(std::move(t), 0);
    return g;
}

// Adds the component to one list per phase bit and remembers its index in each, which lets Unlist
// remove it without a search. During construction it is also recorded for EndConstruction to wake.
void Runtime::Register(Component* c, uint8_t phases) {
    c->phases_ = phases;
    for (int p = 0; p < 4; ++p) {
        c->phaseSlot_[p] = kNoSlot;
        if (phases & kBits[p]) {
            c->phaseSlot_[p] = static_cast<uint32_t>(phaseLists_[p].size());
            phaseLists_[p].push_back(c);
        }
    }
    if (constructing()) constructed_.push_back(c);
}

// Nulls the slots instead of erasing them, because RunPhase may be walking the same list and later
// indexes must not shift. The dirty flag tells FreeDestroyed to close the gaps.
void Runtime::Unlist(Component* c) {
    for (int p = 0; p < 4; ++p) {
        uint32_t slot = c->phaseSlot_[p];
        if (slot != kNoSlot && slot < phaseLists_[p].size() && phaseLists_[p][slot] == c) {
            phaseLists_[p][slot] = nullptr;
            phaseDirty_[p] = true;
        }
        c->phaseSlot_[p] = kNoSlot;
    }
}

void Runtime::Awaken(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    // Set before the hook, so an activation triggered from inside Awake cannot run it twice.
    c->awoken_ = true;
    try {
        c->Awake();
    } catch (...) {
        LogException("Awake", std::current_exception());
    }
    // Checked after Awake, which may have destroyed or disabled the component or deactivated its
    // object.
    if (!c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy_) DeliverEnable(c);
}

// enabledCalled_ pairs the hooks: OnEnable runs once until a matching OnDisable clears the flag.
// Start is queued on the first enable, not called, so it runs at a later RunStarts.
void Runtime::DeliverEnable(Component* c) {
    if (c->enabledCalled_ || c->destroyed_) return;
    c->enabledCalled_ = true;
    try {
        c->OnEnable();
    } catch (...) {
        LogException("OnEnable", std::current_exception());
    }
    if (!c->started_ && !c->startQueued_ && !c->destroyed_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
}

void Runtime::DeliverDisable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    try {
        c->OnDisable();
    } catch (...) {
        LogException("OnDisable", std::current_exception());
    }
}

// Scopes nest, and only the outermost one wakes anything. With two open scopes, the inner end
// lowers the depth from 2 to 1 and returns.
void Runtime::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    // Components wake in creation order once the whole tree exists.
    std::vector<Component*> list;
    // Taken out first, since an Awake may open its own scope and fill constructed_ again.
    // Components on inactive objects are passed over here and wake in OnBecameActive.
    list.swap(constructed_);
    for (Component* c : list)
        if (!c->awoken_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_) Awaken(c);
}

void Runtime::OnBecameActive(GameObject& g) {
    for (size_t i = 0; i < g.components_.size(); ++i) {
        Component* c = g.components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            // Inside a construction scope waking is left to EndConstruction, so no Awake sees a
            // half-built tree.
            if (!constructing()) Awaken(c);
        } else if (c->enabled_) {
            DeliverEnable(c);
        }
        // A hook may have deactivated or destroyed the object, and the remaining components must
        // then not be enabled.
        if (!g.activeInHierarchy_ || g.destroyed_) return;
    }
}

void Runtime::OnBecameInactive(GameObject& g) {
    for (size_t i = 0; i < g.components_.size(); ++i) {
        Component* c = g.components_[i].get();
        if (c->destroyed_) continue;
        DeliverDisable(c);
        // Deactivation ends routines, but delayed calls stay scheduled and still fire while the
        // object is inactive.
        if (c->liveRoutines_ > 0) StopRoutines(c, nullptr);
        if (g.activeInHierarchy_) return;  // a hook re-activated it
    }
}

void Runtime::DestroyComponent(Component* c) {
    if (c->destroyed_) return;
    if (c == c->gameObject_->transform_) {
        Log::Error("A Transform cannot be destroyed; destroy its object instead");
        return;
    }
    TearDown(c);
    anyDestroyed_ = true;
}

// Marks the component before running its hooks, so destroying it again from a hook does nothing.
// OnDisable runs only if an OnEnable is outstanding, and OnDestroy only if Awake ran. Calls and
// routines are cancelled after the hooks, which also removes delayed calls that those hooks
// scheduled. The memory stays valid until FreeDestroyed.
void Runtime::TearDown(Component* c) {
    c->destroyed_ = true;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guard("OnDisable", [c] { c->OnDisable(); });
    }
    if (c->awoken_) Guard("OnDestroy", [c] { c->OnDestroy(); });
    if (c->pendingInvokes_ > 0) CancelInvokes(c, nullptr);
    if (c->liveRoutines_ > 0) StopRoutines(c, nullptr);
    Unlist(c);
    c->MarkDead();
}

void Runtime::DestroyObject(GameObject* g) {
    if (g->destroyed_) return;
    g->destroyed_ = true;
    for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (!c->destroyed_) TearDown(c);
    }
    // An object's own components are torn down before its descendants.
    auto kids = g->transform_->children();
    for (Transform* child : kids) DestroyObject(&child->gameObject());
    g->MarkDead();
    anyDestroyed_ = true;
}

void Runtime::DestroyLater(Object* o, bool isObject, float delay) {
    // The life token lets the entry outlast its target: it can be checked without touching an
    // object that has already been freed.
    laterDestroys_.push_back({time_.time + delay, o, o->lifeToken(), isObject});
}

// Runs once per frame, after Update. A zero delay requested during Update gives a due time equal
// to the current time, which is not greater, so the target goes in the same frame.
void Runtime::ProcessLaterDestroys() {
    if (laterDestroys_.empty()) return;
    std::vector<LaterDestroy> due;
    // Pending entries stay in front in their order; due ones and those whose target is already
    // dead move to the back and leave the list. Taking them out first lets destroy hooks call
    // DestroyLater during the loop.
    auto it = std::stable_partition(
        laterDestroys_.begin(), laterDestroys_.end(),
        [&](const LaterDestroy& d) { return d.due > time_.time && d.life->alive; });
    due.assign(it, laterDestroys_.end());
    laterDestroys_.erase(it, laterDestroys_.end());
    for (auto& d : due) {
        // An earlier entry in this batch may have destroyed this target, for example as a child of
        // its object.
        if (!d.life->alive) continue;
        if (d.isObject)
            DestroyObject(static_cast<GameObject*>(d.target));
        else
            DestroyComponent(static_cast<Component*>(d.target));
    }
}

// Releases what TearDown and DestroyObject marked. Raw pointers in the queues and phase lists are
// dropped first, because testing destroyed_ needs the components still allocated. Callers run
// CompactRoutines before it.
void Runtime::FreeDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    auto dead = [](Component* c) { return c->destroyed_; };
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), dead),
                      startQueue_.end());
    constructed_.erase(std::remove_if(constructed_.begin(), constructed_.end(), dead),
                       constructed_.end());
    for (int p = 0; p < 4; ++p) {
        if (!phaseDirty_[p]) continue;
        phaseDirty_[p] = false;
        auto& list = phaseLists_[p];
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            // Each survivor slides down and has its slot updated; a stale slot would make Unlist
            // miss it.
            list[i]->phaseSlot_[p] = static_cast<uint32_t>(out);
            list[out++] = list[i];
        }
        list.resize(out);
    }
    // Detach destroyed objects from live parents, and destroyed components from live objects.
    for (auto& owned : objects_) {
        GameObject* g = owned.get();
        if (g->destroyed_) {
            Transform* p = g->transform_->parent_;
            if (p && !p->gameObject().destroyed_) {
                auto& s = p->children_;
                s.erase(std::remove(s.begin(), s.end(), g->transform_), s.end());
            }
        } else {
            auto& cs = g->components_;
            cs.erase(
                std::remove_if(cs.begin(), cs.end(),
                               [](const std::unique_ptr<Component>& c) { return c->destroyed_; }),
                cs.end());
        }
    }
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(),
                       [](const std::unique_ptr<GameObject>& g) { return g->destroyed_; }),
        objects_.end());
}

// Reads the size on every turn, so objects created by fn are visited as well.
void Runtime::ForEachLiveObject(const std::function<void(GameObject&)>& fn) {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        if (!g->destroyed_) fn(*g);
    }
}

size_t Runtime::liveObjectCount() const {
    size_t n = 0;
    for (auto& g : objects_)
        if (!g->destroyed_) ++n;
    return n;
}

// ---- delayed calls ----

void Runtime::ScheduleInvoke(Component* c, MethodKey key, std::function<void()> fn, float delay,
                             float rate) {
    if (delay < 0) delay = 0;
    // The key sorts by due time, then by sequence number, so calls due at the same moment run in
    // the order they were scheduled.
    invokes_.emplace(std::make_pair(time_.time + delay, invokeSeq_++),
                     Invoke{c, key, std::move(fn), rate});
    ++c->pendingInvokes_;
}

// A null key matches every delayed call of the component. The counter allows an early return
// without scanning the map.
void Runtime::CancelInvokes(Component* c, const MethodKey* key) {
    if (c->pendingInvokes_ <= 0) return;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (it->second.target == c && (!key || it->second.key == *key)) {
            --c->pendingInvokes_;
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
}

bool Runtime::IsInvoking(const Component* c, const MethodKey* key) const {
    if (c->pendingInvokes_ <= 0) return false;
    for (auto& [when, inv] : invokes_)
        if (inv.target == c && (!key || inv.key == *key)) return true;
    return false;
}

void Runtime::RunInvokes() {
    // Calls scheduled from here on get numbers at or above this limit and wait for the next frame,
    // so a call that reschedules itself with no delay cannot loop forever.
    const uint64_t limit = invokeSeq_;
    const double now = time_.time;
    // Each call is taken out before it runs, so a call may cancel or schedule others freely.
    for (;;) {
        auto it = invokes_.begin();
        while (it != invokes_.end() && it->first.first <= now && it->first.second >= limit) ++it;
        if (it == invokes_.end() || it->first.first > now) break;
        double due = it->first.first;
        Invoke inv = std::move(it->second);
        invokes_.erase(it);
        --inv.target->pendingInvokes_;
        std::function<void()> fn = inv.fn;
        if (inv.rate > 0) {
            // Repeats from the due time, not from now, so the rhythm does not drift. With a rate
            // of 0.1, a call due at 1.0 and run at 1.35 is next due at 1.1; the limit holds it to
            // one run per frame while it catches up. It is inserted before fn runs so that fn can
            // cancel it.
            invokes_.emplace(std::make_pair(due + inv.rate, invokeSeq_++), inv);
            ++inv.target->pendingInvokes_;
        }
        try {
            fn();
        } catch (...) {
            LogException("a delayed call", std::current_exception());
        }
    }
}

// ---- routines ----

RoutineHandle Runtime::StartRoutine(Component* c, MethodKey key, Routine routine) {
    if (!routine) return {};
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy_) {
        Log::Warning("A routine could not be started because its object '" + c->name() +
                     "' is inactive");
        return {};
    }
    // The entry takes over the coroutine handle, which CompactRoutines later destroys.
    Routine::Handle h = routine.release();
    uint64_t id = ++routineSeq_;
    routines_.push_back(RoutineEntry{id, c, key, h});
    ++c->liveRoutines_;
    size_t index = routines_.size() - 1;
    // The first stretch of the body runs now, inside this call, not on the next frame.
    bool finished = AdvanceRoutine(index, Pass::Update);
    // Fetched only after advancing, because a routine that starts another can make the vector
    // reallocate.
    RoutineEntry& e = routines_[index];
    if (finished && !e.stopped) {
        e.stopped = true;
        --e.owner->liveRoutines_;
    }
    return RoutineHandle{id};
}

// Only marks the entry, so a routine can stop itself while its frame is still executing. An empty
// handle is ignored.
void Runtime::StopRoutine(RoutineHandle h) {
    if (!h) return;
    for (auto& e : routines_)
        if (e.id == h.id && !e.stopped) {
            e.stopped = true;
            --e.owner->liveRoutines_;
        }
}

void Runtime::StopRoutines(Component* c, const MethodKey* key) {
    if (c->liveRoutines_ <= 0) return;
    for (auto& e : routines_)
        if (!e.stopped && e.owner == c && (!key || e.key == *key)) {
            e.stopped = true;
            --c->liveRoutines_;
        }
}

size_t Runtime::routineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (!e.stopped) ++n;
    return n;
}

// Says whether a wait ends in this pass. A wait recorded on frame 7 is ready from frame 8.
// GameTime waits stand still while timeScale is zero, whereas RealTime waits go on.
bool Runtime::WaitReady(const WaitState& w, Pass pass) {
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return pass == Pass::Update && time_.frameCount > w.frame;
        case WaitKind::GameTime:
            return pass == Pass::Update && time_.time >= w.until;
        case WaitKind::RealTime:
            return pass == Pass::Update && time_.realtime >= w.until;
        case WaitKind::Until:
            return pass == Pass::Update && w.predicate();
        case WaitKind::Async:
            return pass == Pass::Update && (!w.operation || w.operation->isDone);
        case WaitKind::Fixed:
            return pass == Pass::Fixed;
        case WaitKind::EndOfFrame:
            return pass == Pass::EndOfFrame;
        case WaitKind::Child:
            // Not reached through AdvanceRoutine, which descends past child waits before asking.
            return false;
    }
    return false;
}

// Resumes the innermost routine of a chain if its wait is over. Returns true when the whole
// routine has ended, whether by finishing, throwing or being stopped, and false while it is still
// waiting. The entry is looked up by index each time because resumed code may grow routines_.
bool Runtime::AdvanceRoutine(size_t index, Pass pass) {
    const Routine::Handle top = routines_[index].handle;
    for (;;) {
        Routine::Handle leaf = top;
        Routine::Handle parent{};
        while (leaf.promise().wait.kind == WaitKind::Child) {
            parent = leaf;
            leaf = leaf.promise().child;
        }
        bool ready = false;
        try {
            ready = WaitReady(leaf.promise().wait, pass);
        } catch (...) {
            LogException("a routine's wait condition", std::current_exception());
            return true;
        }
        if (!ready) return false;
        // Cleared before resuming, so that a wait set by the resumed body is not overwritten.
        leaf.promise().wait = WaitState{};
        routines_[index].running = true;
        leaf.resume();
        routines_[index].running = false;
        if (routines_[index].stopped) return true;
        if (!leaf.done()) return false;
        if (leaf.promise().error) {
            LogException("a routine", leaf.promise().error);
            // An error in a child ends the whole chain; it is logged here and not passed to the
            // parent.
            return true;
        }
        if (!parent) return true;
        // The finished child is freed and the parent's child wait cleared, so the next turn finds
        // the parent as the leaf and resumes it in the same pass.
        parent.promise().child.destroy();
        parent.promise().child = {};
        parent.promise().wait = WaitState{};
    }
}

void Runtime::RunRoutines(Pass pass) {
    // Routines started during this pass have already run their first stretch in StartRoutine, so
    // they are left for the next pass.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].stopped) continue;
        bool finished = AdvanceRoutine(i, pass);
        RoutineEntry& e = routines_[i];
        if (finished && !e.stopped) {
            e.stopped = true;
            --e.owner->liveRoutines_;
        }
    }
}

void Runtime::CompactRoutines() {
    size_t out = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        // A stopped entry whose body is still on the call stack is kept, since destroying a
        // running coroutine is undefined behaviour.
        if (e.stopped && !e.running) {
            if (e.handle) e.handle.destroy();
            continue;
        }
        if (out != i) routines_[out] = routines_[i];
        ++out;
    }
    routines_.resize(out);
}

// ---- scenes ----

void Runtime::RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> op) {
    if (pendingOp_ && pendingOp_ != op) pendingOp_->isDone = false;
    pendingLoad_ = buildIndex;
    pendingOp_ = std::move(op);
}

void Runtime::PerformPendingLoad() {
    if (pendingLoad_ < 0) return;
    if (pendingOp_) {
        // A background load takes at least two frame ends: the first only raises progress to 0.9,
        // and a later one loads once allowSceneActivation permits it.
        if (pendingOp_->progress < 0.9f) {
            pendingOp_->progress = 0.9f;
            return;
        }
        if (!pendingOp_->allowSceneActivation) return;
    }
    int index = pendingLoad_;
    // The request is cleared before loading, so a new one made by a builder or listener is kept
    // for the next frame.
    auto op = std::move(pendingOp_);
    pendingLoad_ = -1;
    pendingOp_.reset();
    LoadSceneNow(index);
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
}

void Runtime::UnloadScene(Scene& s) {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        // Objects that destroy hooks create in this scene are appended and reached by the same
        // loop.
        if (!g->destroyed_ && g->scene_ == &s && !g->transform_->parent()) DestroyObject(g);
    }
    s.loaded_ = false;
}

void Runtime::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildTable_.size())) {
        Log::Error("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    // Subsystems hear of the unload while the old objects still exist.
    for (auto* s : Subsystems()) s->SceneUnloading();
    Scene* old = activeScene_;
    UnloadScene(*old);
    CompactRoutines();
    FreeDestroyed();
    auto fresh = std::make_unique<Scene>();
    fresh->name_ = buildTable_[static_cast<size_t>(buildIndex)].name;
    fresh->buildIndex_ = buildIndex;
    fresh->loaded_ = true;
    // Switched before the builder runs, because NewObject assigns the active scene.
    activeScene_ = fresh.get();
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [old](const std::unique_ptr<Scene>& s) { return s.get() == old; }),
                  scenes_.end());
    scenes_.push_back(std::move(fresh));
    // Copied so the builder stays alive even if it replaces the build table. If it throws, the
    // scope below still closes and the objects made so far wake.
    const auto build = buildTable_[static_cast<size_t>(buildIndex)].build;
    BeginConstruction();
    if (build) Guard("building a scene", build);
    EndConstruction();
    for (auto* s : Subsystems()) s->SceneLoaded();
    // A copy, because a listener may add or remove listeners while they are being called.
    auto listeners = sceneListeners_;
    for (auto& entry : listeners) {
        auto& listener = entry.second;
        Guard("a scene-loaded listener", [&] { listener(*activeScene_); });
    }
}

int Runtime::AddSceneLoadedListener(std::function<void(Scene&)> l) {
    int id = nextListener_++;
    sceneListeners_[id] = std::move(l);
    return id;
}
void Runtime::RemoveSceneLoadedListener(int id) {
    sceneListeners_.erase(id);
}

}  // namespace engine
