#include "game/state/MouseCursorHider.h"

namespace velkor {

void MouseCursorHider::Start() {
    if (setCursorVisible) setCursorVisible(false);
    hidden_ = true;
}

void MouseCursorHider::OnDestroy() {
    // Only undo what this component did.
    if (hidden_ && setCursorVisible) setCursorVisible(true);
    hidden_ = false;
}

}  // namespace velkor
