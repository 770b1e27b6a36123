/*
 * Answers static timing queries from the TimeState of the current Runtime, fetched anew on each
 * call, so nothing is cached here. Reads go through S(), which falls back to a default-valued
 * state when there is no runtime; writes go through W(), which gives null then, so the setters do
 * nothing.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/Runtime.h"

namespace engine {

double SteadyClock::Now() {
    using namespace std::chrono;
    // steady_clock does not follow changes to the system time, so a later call never returns less
    // than an earlier one.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {
const TimeState& S() {
    static TimeState fallback;
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->time() : fallback;
}
TimeState* W() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? &rt->time() : nullptr;
}
}  // namespace

float Time::time() {
    return static_cast<float>(S().inFixed ? S().fixedTime : S().time);
}
float Time::deltaTime() {
    return S().inFixed ? S().fixedDeltaTime : S().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(S().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return S().unscaledDeltaTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(S().realtime);
}
float Time::fixedDeltaTime() {
    return S().fixedDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(S().fixedTime);
}
float Time::timeScale() {
    return S().timeScale;
}
float Time::maximumDeltaTime() {
    return S().maximumDeltaTime;
}
int64_t Time::frameCount() {
    return S().frameCount;
}
bool Time::inFixedTimeStep() {
    return S().inFixed;
}

void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, while the two setters below ignore a value that is not positive
    // and keep the old one.
    if (auto* t = W()) t->timeScale = scale < 0 ? 0 : scale;
}
void Time::SetFixedDeltaTime(float step) {
    if (auto* t = W(); t && step > 0) t->fixedDeltaTime = step;
}
void Time::SetMaximumDeltaTime(float max) {
    if (auto* t = W(); t && max > 0) t->maximumDeltaTime = max;
}

}  // namespace engine
