#pragma once
// The desktop window: shows the framebuffer scaled by whole pixels when that fits and letterboxed
// otherwise, toggles fullscreen on F11 and Alt+Enter, paces frames to Application's target frame
// rate (vertical sync off), and hands every SDL event to the app's callback.
#include <functional>
#include <set>
#include <string>

#include "engine/render/Framebuffer.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RenderSystem;

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window (initialises SDL video); false with the reason logged on failure.
    bool Open(const std::string& title, int width, int height);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Makes the render system present into this window each frame.
    void Attach(RenderSystem& rs);

    // Every polled event goes here (input, GUI pointer), except the window's own shortcuts (F11,
    // Alt+Enter: the press, its repeats and its release). SDL_QUIT also asks the app to quit.
    void SetEventCallback(std::function<void(const SDL_Event&)> cb) { onEvent_ = std::move(cb); }
    void PollEvents();
    void Present(const Framebuffer& fb);
    // Sleeps what is left of the frame for Application::TargetFrameSeconds().
    void PaceFrame();

    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // Where the framebuffer lands in the window for a given window size (pixels).
    static RectInt FitRect(int windowWidth, int windowHeight, int fbWidth, int fbHeight);
    // A window pixel as a framebuffer pixel (for pointer input); may fall outside it.
    Vector2 WindowToFramebuffer(int x, int y) const;
    SDL_Window* sdlWindow() const { return window_; }

  private:
    // True when the event is a fullscreen shortcut key, which the window keeps to itself.
    bool TakeShortcut(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
    bool fullscreen_ = false;
    RectInt windowed_{};  // where the window was before fullscreen
    bool ownsVideo_ = false;
    double frameStart_ = -1;
    std::function<void(const SDL_Event&)> onEvent_;
    std::set<int> shortcutKeys_;  // scancodes of shortcut keys still held
};

}  // namespace engine
