#pragma once
// X11 without a window manager: nobody carries out a fullscreen switch there, so SDL draws for
// the new size while the X window keeps the old one and shows a cropped picture. The window then
// does the switch itself with these.
struct SDL_Window;

namespace engine::detail {

// True when the window is on X11 and no window manager runs.
bool OnX11WithoutWindowManager(SDL_Window* window);
// Moves and sizes the X window itself, past SDL (which believes it already has this geometry).
void PlaceX11Window(SDL_Window* window, int x, int y, int width, int height);

}  // namespace engine::detail
