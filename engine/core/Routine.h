/*
 * Defines the coroutine type and the record of what a suspended one waits for. Calling a routine
 * function only creates its frame; the body starts at the first resume, and its co_await
 * expressions go through promise_type::await_transform, which sets up the wait. A frame has one
 * owner at a time, who must destroy it: first the Routine, then whoever takes the handle from
 * release, such as a ChildAwaiter, which may pass it to the parent's promise.
 */
#pragma once
// Routines: C++20 coroutines owned by a component that wait between their steps.
//   co_await NextFrame{};  co_await WaitSeconds{1};  co_await WaitRealtime{0.5f};
//   co_await WaitUntil{[&] { return ready; }};  co_await WaitFixed{};  co_await WaitEndOfFrame{};
//   co_await someAsyncOperation;  co_await OtherRoutine();
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace engine {

struct NextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
struct WaitFixed {};
struct WaitEndOfFrame {};

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, Fixed, EndOfFrame, Async, Child };

// The kind decides which other field counts: until for GameTime and RealTime, frame for NextFrame,
// predicate for Until, operation for Async. The remaining kinds use none of them.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int64_t frame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct ChildAwaiter {
        // Owned by the awaiter unless await_ready hands it to the parent's promise; empty means
        // there is nothing to wait for.
        Handle child;
        promise_type* parent;
        bool await_ready();
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume();
        ~ChildAwaiter();
    };

    struct promise_type {
        WaitState wait;
        Handle child;  // the nested routine being awaited, owned here
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the frame alive, so done() and the stored error can still be
        // read afterwards.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        // Destroying a routine also destroys the nested one it waits on, and so on down the chain.
        ~promise_type() {
            if (child) child.destroy();
        }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(WaitFixed);
        std::suspend_always await_transform(WaitEndOfFrame);
        std::suspend_always await_transform(std::shared_ptr<AsyncOperation> op);
        // Releasing the handle leaves the nested Routine empty; otherwise both its destructor and
        // the awaiter would destroy the same frame.
        ChildAwaiter await_transform(Routine&& nested) { return {nested.release(), this}; }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.release()) {}
    Routine& operator=(Routine&& o) noexcept {
        // Without this test, self-assignment would destroy the frame and then keep a dangling
        // handle to it.
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.release();
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    Handle handle_;
};

// Identifies a started routine so it can be stopped. Empty when the routine ended at once.
struct RoutineHandle {
    // Zero is reserved for the empty handle, so a started routine needs a nonzero id.
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
