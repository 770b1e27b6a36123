/*
 * Makes the cursor invisible at Start and visible again at destruction; the flag keeps a component
 * destroyed before Start from touching it.
 */
#include "game/state/MouseCursorHider.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Cursor.h"

namespace velkor {

void MouseCursorHider::Start() {
    engine::Runtime::Current().Service<engine::Cursor>().SetVisible(false);
    hidden_ = true;
}

void MouseCursorHider::OnDestroy() {
    // Only undo what this component did.
    if (hidden_) engine::Runtime::Current().Service<engine::Cursor>().SetVisible(true);
    hidden_ = false;
}

}  // namespace velkor
