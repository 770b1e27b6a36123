#include "engine/platform/Cursor.h"

#include <SDL.h>

namespace engine {

void Cursor::SetVisible(bool visible) {
    visible_ = visible;
    ++changes_;
    // Only a real window has a cursor to show or hide.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
