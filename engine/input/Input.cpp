/*
 * Forwards static input queries to the InputSystem of the current Runtime, looked up again on each
 * call, so a change of runtime takes effect at once. Without a runtime the queries still answer:
 * keys and buttons read as not pressed, axes and touch count as 0, and the few results that need
 * more than a zero have their own fallback.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"

namespace engine {

InputSystem* Input::System() {
    Runtime* rt = Runtime::CurrentOrNull();
    // Service gives a reference, so null here means only that there is no runtime, the one case
    // the callers test for.
    return rt ? &rt->Service<InputSystem>() : nullptr;
}

float Input::GetAxisRaw(std::string_view name) {
    InputSystem* s = System();
    return s ? s->GetAxisRaw(name) : 0.0f;
}

float Input::GetAxis(std::string_view name) {
    InputSystem* s = System();
    return s ? s->GetAxis(name) : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButtonUp(name);
}

bool Input::HasAxis(std::string_view name) {
    InputSystem* s = System();
    // Without a runtime the default bindings decide, so this can be true while GetAxis gives 0 for
    // the same name.
    return s ? s->HasAxis(name) : InputBindings::Default().Find(name) != nullptr;
}

bool Input::GetKey(KeyCode key) {
    InputSystem* s = System();
    return s && s->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = System();
    return s && s->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = System();
    return s && s->GetKeyUp(key);
}

bool Input::anyKey() {
    InputSystem* s = System();
    return s && s->anyKey();
}

bool Input::anyKeyDown() {
    InputSystem* s = System();
    return s && s->anyKeyDown();
}

bool Input::GetMouseButton(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    InputSystem* s = System();
    return s && s->GetMouseButtonUp(button);
}

Vector3 Input::mousePosition() {
    InputSystem* s = System();
    return s ? s->mousePosition() : Vector3{};
}

int Input::touchCount() {
    InputSystem* s = System();
    return s ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    InputSystem* s = System();
    return s ? s->GetTouch(index) : Touch{};
}

Vector3 Input::acceleration() {
    InputSystem* s = System();
    // Falls back to the resting value, so a caller without a runtime sees a device at rest.
    return s ? s->acceleration() : InputSystem::kRestingAcceleration;
}

Gyroscope& Input::gyro() {
    // A reference must be returned even without a runtime, so one static object serves all such
    // calls; changes made to it do not reach the gyroscope of a runtime created later.
    static Gyroscope detached;
    InputSystem* s = System();
    return s ? s->gyro() : detached;
}

void Input::ResetInputAxes() {
    if (InputSystem* s = System()) s->ResetInputAxes();
}

}  // namespace engine
