/*
 * Answers whether an SDL window sits on an X11 display with no window manager, and moves or
 * resizes the X window directly. Both entry points get the raw Xlib handles from X11Display and do
 * nothing on other video backends. Builds without X11 get stubs with the same signatures.
 */
#include "engine/render/WindowX11.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Kept apart from Window.cpp: Xlib's global `Window` and its macros would clash there.
namespace engine::detail {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VELKOR_HAVE_X11)
namespace {
// Null when the window is null, SDL gives no info or the backend is not X11. `xwindow` is optional
// and is written only on success.
Display* X11Display(SDL_Window* window, ::Window* xwindow) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in before the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    if (xwindow) *xwindow = info.info.x11.window;
    return info.info.x11.display;
}
}  // namespace

bool OnX11WithoutWindowManager(SDL_Window* window) {
    Display* d = X11Display(window, nullptr);
    if (!d) return false;
    // An EWMH window manager names its check window on the root window.
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    // The lookup does not create the atom, so None means no client has ever used the name.
    if (check == None) return true;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int rc = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                &format, &count, &after, &data);
    if (data) XFree(data);
    return !(rc == Success && type == XA_WINDOW && count == 1);
}

void PlaceX11Window(SDL_Window* window, int x, int y, int width, int height) {
    ::Window xwindow = 0;
    Display* d = X11Display(window, &xwindow);
    // X refuses empty sizes, and a negative one would turn huge in the unsigned cast.
    if (!d || width <= 0 || height <= 0) return;
    XMoveResizeWindow(d, xwindow, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    // Xlib buffers requests; without the flush the move could wait for a later call.
    XFlush(d);
}
#else
bool OnX11WithoutWindowManager(SDL_Window*) {
    return false;
}
void PlaceX11Window(SDL_Window*, int, int, int, int) {}
#endif

}  // namespace engine::detail
