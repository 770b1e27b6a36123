#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowX11.h"

namespace engine {

Window::~Window() {
    Close();
}

bool Window::Open(const std::string& title, int width, int height) {
    Close();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
            return false;
        }
        ownsVideo_ = true;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour only
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, width), std::max(1, height),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        Close();
        return false;
    }
    return true;
}

void Window::Close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    texW_ = texH_ = 0;
    fullscreen_ = false;
    shortcutKeys_.clear();
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ownsVideo_ = false;
}

void Window::Attach(RenderSystem& rs) {
    rs.SetPresenter([this](const Framebuffer& fb) { Present(fb); });
}

bool Window::TakeShortcut(const SDL_Event& e) {
    if (e.type == SDL_KEYUP) return shortcutKeys_.erase(e.key.keysym.scancode) > 0;
    if (e.type != SDL_KEYDOWN) return false;
    if (e.key.repeat) {
        // A shortcut's auto-repeat is the window's; a key held for the game stays the game's.
        return shortcutKeys_.count(e.key.keysym.scancode) > 0;
    }
    // A fresh press: any release of this key that never came (focus lost) is over now.
    shortcutKeys_.erase(e.key.keysym.scancode);
    bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    SDL_Keycode k = e.key.keysym.sym;
    if (k != SDLK_F11 && !(alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) return false;
    // The key is the window's until it comes up: Alt+Enter must not also be a Return.
    shortcutKeys_.insert(e.key.keysym.scancode);
    SetFullscreen(!fullscreen_);
    return true;
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) Application::Quit();
        if (TakeShortcut(e)) continue;
        if (onEvent_) onEvent_(e);
    }
}

void Window::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (on) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    if (!detail::OnX11WithoutWindowManager(window_)) return;
    // Nobody else will resize the window: SDL already draws for the display (going in) but
    // still for the display's size (coming out), so put the window where SDL draws.
    if (on) {
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        SDL_GetWindowSize(window_, &w, &h);
        detail::PlaceX11Window(window_, x, y, w, h);
    } else if (windowed_.width > 0 && windowed_.height > 0) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

RectInt Window::FitRect(int ww, int wh, int fw, int fh) {
    if (ww <= 0 || wh <= 0 || fw <= 0 || fh <= 0) return {0, 0, 0, 0};
    int scale = std::min(ww / fw, wh / fh);
    int w, h;
    if (scale >= 1) {
        w = fw * scale, h = fh * scale;  // whole pixels
    } else if (ww * fh <= wh * fw) {
        w = ww, h = std::max(1, ww * fh / fw);  // smaller than the game: fit, bars top and bottom
    } else {
        h = wh, w = std::max(1, wh * fw / fh);
    }
    return {(ww - w) / 2, (wh - h) / 2, w, h};
}

Vector2 Window::WindowToFramebuffer(int x, int y) const {
    if (!renderer_) return {float(x), float(y)};
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse coordinates are in window points; the output may have more pixels (high DPI).
    float kx = ww > 0 ? float(ow) / ww : 1, ky = wh > 0 ? float(oh) / wh : 1;
    RectInt r = FitRect(ow, oh, texW_ > 0 ? texW_ : RenderSystem::kWidth,
                        texH_ > 0 ? texH_ : RenderSystem::kHeight);
    if (r.width <= 0 || r.height <= 0) return {};
    float fw = texW_ > 0 ? float(texW_) : float(RenderSystem::kWidth);
    float fh = texH_ > 0 ? float(texH_) : float(RenderSystem::kHeight);
    return {(x * kx - r.x) * fw / r.width, (y * ky - r.y) * fh / r.height};
}

void Window::Present(const Framebuffer& fb) {
    if (!renderer_) return;
    if (!texture_ || texW_ != fb.width() || texH_ != fb.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     fb.width(), fb.height());
        if (!texture_) {
            Log::Error(std::string("Window: cannot make the screen texture: ") + SDL_GetError());
            return;
        }
        texW_ = fb.width(), texH_ = fb.height();
    }
    SDL_UpdateTexture(texture_, nullptr, fb.pixels(), fb.width() * 4);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    RectInt r = FitRect(ow, oh, fb.width(), fb.height());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect dst{r.x, r.y, r.width, r.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

void Window::PaceFrame() {
    double now = SDL_GetPerformanceCounter() / double(SDL_GetPerformanceFrequency());
    if (frameStart_ >= 0) {
        double left = Application::TargetFrameSeconds() - (now - frameStart_);
        // Sleep most of the rest, then spin the last millisecond for an even pace.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
        double end = frameStart_ + Application::TargetFrameSeconds();
        while (SDL_GetPerformanceCounter() / double(SDL_GetPerformanceFrequency()) < end) {
        }
        now = SDL_GetPerformanceCounter() / double(SDL_GetPerformanceFrequency());
        // After a long stall, start afresh rather than racing to catch up.
        frameStart_ = now - end > Application::TargetFrameSeconds() ? now : end;
        return;
    }
    frameStart_ = now;
}

}  // namespace engine
