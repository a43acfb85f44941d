/*
 * Owns the single SDL window and its GL context through file-wide state, which the static methods
 * share. Open builds up in a fixed order: video subsystem, attributes, window, context,
 * GpuContext, then Renderer; Close takes the last parts down in reverse. Between the two,
 * PumpEvents turns SDL events into engine state: focus, screen size, fullscreen and the quit
 * request.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
bool g_focused = true;
bool g_fullscreen = false;
bool g_cursorAsked = false;   // this frame's cursor lock request
bool g_cursorHidden = false;  // what the window shows now

// Passes on drawable pixels, which on a high-DPI display can exceed the window size that SDL was
// asked for.
void UpdateScreenSize() { Device::SetScreenSize(Window::width(), Window::height()); }
}  // namespace

bool Window::Open(const WindowOptions& o) {
    // A second call leaves the open window as it is and ignores the new options.
    if (g_window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("no display for the window: {}", SDL_GetError());
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g_window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!g_window) {
        Log::Error("cannot open the window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    g_context = SDL_GL_CreateContext(g_window);
    if (!g_context) {
        Log::Error("no {} context: {}", o.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError());
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_GL_MakeCurrent(g_window, g_context);
    // Interval -1 asks for adaptive vsync, which lets a late frame show at once; drivers without
    // it return an error and get plain vsync instead. The interval belongs to the current context,
    // hence the call after MakeCurrent.
    if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    g_fullscreen = o.fullscreen;
    g_focused = true;
    GpuContext::Begin();
    Log::Info("window {}x{}: {} ({})", width(), height(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    UpdateScreenSize();
    // A renderer that fails to start does not fail Open: the window and context stay up and the
    // call still returns true.
    if (!Renderer::Init()) Log::Error("the renderer could not start; the window stays empty");
    return true;
}

void Window::Close() {
    if (!g_window) return;
    // The renderer goes first, while the context its GL objects live in still exists.
    Renderer::Shutdown();
    GpuContext::End();
    SDL_GL_DeleteContext(g_context);
    SDL_DestroyWindow(g_window);
    g_context = nullptr;
    g_window = nullptr;
    // The video subsystem stays up until the process ends: unloading the GL
    // driver mid-run gains nothing and hides its allocations from leak checks.
}

bool Window::isOpen() { return g_window != nullptr; }
SDL_Window* Window::handle() { return g_window; }

int Window::width() {
    int w = 0, h = 0;
    if (g_window) SDL_GL_GetDrawableSize(g_window, &w, &h);
    return w;
}

int Window::height() {
    int w = 0, h = 0;
    if (g_window) SDL_GL_GetDrawableSize(g_window, &w, &h);
    return h;
}

bool Window::fullscreen() { return g_fullscreen; }

void Window::SetFullscreen(bool on) {
    if (!g_window || on == g_fullscreen) return;
    // SDL returns 0 on success, so a refused switch leaves the flag matching what the window
    // really shows.
    if (SDL_SetWindowFullscreen(g_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) g_fullscreen = on;
    UpdateScreenSize();
}

void Window::ToggleFullscreen() { SetFullscreen(!g_fullscreen); }

void Window::Swap() {
    if (g_window) SDL_GL_SwapWindow(g_window);
}

bool Window::focused() { return g_focused; }

bool Window::PumpEvents(const std::function<void(const SDL_Event&)>& hook) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
                // Key repeats are ignored, otherwise holding F11 would flip the mode over and
                // over.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The world is told only when the state changes, so a repeated focus event
                        // does not pause or resume it twice.
                        if (g_focused) {
                            g_focused = false;
                            World::Get().NotifyAppPause(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (!g_focused) {
                            g_focused = true;
                            World::Get().NotifyAppPause(false);
                        }
                        break;
                    // SDL sends this for resizes by the user and by the program alike.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateScreenSize();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
        // The hook sees every event, quit requests included, after the window has acted on it.
        if (hook) hook(e);
    }
    if (!open) Application::Quit();
    // The cursor call is made only when the answer differs from what is shown. Clearing the
    // request afterwards means a lock asked once lasts until the next pump.
    if (g_window && g_cursorAsked != g_cursorHidden) SDL_ShowCursor(g_cursorAsked ? SDL_DISABLE : SDL_ENABLE);
    if (g_window) g_cursorHidden = g_cursorAsked;
    g_cursorAsked = false;
    return open;
}

void Window::LockCursor() { g_cursorAsked = true; }
bool Window::cursorLockRequested() { return g_cursorAsked; }

}  // namespace engine
