/*
 * Keeps the canvas registered with UISystem while enabled; disabling copes with a runtime or
 * service that no longer exists.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::OnEnable() {
    Runtime::Current().Service<UISystem>().Register(this);
}

void Canvas::OnDisable() {
    if (Runtime* rt = Runtime::CurrentOrNull())
        if (auto* ui = rt->FindService<UISystem>()) ui->Unregister(this);
}

}  // namespace engine
