/*
 * Implements what co_await does inside a Routine. Each await_transform overload here replaces the
 * promise's WaitState with a fresh one, dropping any predicate or operation left from the previous
 * wait, then fills in what its kind needs and suspends. Awaiting another Routine differs:
 * ChildAwaiter runs it first and suspends the parent only if it is still unfinished.
 */
#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"

namespace engine {

bool Routine::ChildAwaiter::await_ready() {
    if (!child) return true;
    child.resume();
    // A child that finishes without waiting stays with the awaiter, so the parent continues in the
    // same step and await_resume can pass on its exception.
    if (child.done()) return true;
    parent->child = child;
    parent->wait = WaitState{};
    parent->wait.kind = WaitKind::Child;
    // The parent's promise owns the frame from here on; clearing the handle keeps the awaiter's
    // destructor from destroying it too.
    child = {};
    return false;
}

void Routine::ChildAwaiter::await_resume() {
    if (child && child.promise().error) {
        // The error lives in the child's promise, so it is copied out before destroy frees that
        // frame.
        std::exception_ptr e = child.promise().error;
        child.destroy();
        child = {};
        std::rethrow_exception(e);
    }
}

Routine::ChildAwaiter::~ChildAwaiter() {
    if (child) child.destroy();
}

namespace {
TimeState& T() {
    return Runtime::Current().time();
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitState{};
    wait.kind = WaitKind::NextFrame;
    wait.frame = T().frameCount;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitState{};
    wait.kind = WaitKind::GameTime;
    // The delay becomes an absolute deadline: 1.5 seconds awaited at time 10 stores 11.5.
    wait.until = T().time + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealtime w) {
    wait = WaitState{};
    wait.kind = WaitKind::RealTime;
    wait.until = T().realtime + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitState{};
    wait.kind = WaitKind::Until;
    wait.predicate = std::move(w.predicate);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = WaitState{};
    wait.kind = WaitKind::Until;
    // Storing the negated condition lets both predicate waits share one WaitKind.
    wait.predicate = [p = std::move(w.predicate)] { return !p(); };
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitFixed) {
    wait = WaitState{};
    wait.kind = WaitKind::Fixed;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitEndOfFrame) {
    wait = WaitState{};
    wait.kind = WaitKind::EndOfFrame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
    wait = WaitState{};
    wait.kind = WaitKind::Async;
    wait.operation = std::move(op);
    return {};
}

}  // namespace engine
