// Opening the window and its renderer, and the window's size.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/log.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/video_driver.h"

namespace sdl_backend {

State& state() {
    static State s;
    return s;
}

namespace {

void start_video() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail("WINDOW: no display could be opened: %s", SDL_GetError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (is_visible_display(driver, std::getenv("SDL_VIDEODRIVER"))) return;
    // SDL sets no error when its X11 driver finds no server; what it reports
    // is the driver it fell back to.
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && display[0] != '\0') {
        fail("WINDOW: no X server answers at DISPLAY=%s (SDL fell back to its invisible '%s' video driver)",
             display, driver ? driver : "none");
    }
    fail(
        "WINDOW: no display found (SDL fell back to its invisible '%s' video driver); "
        "set DISPLAY to a running X server",
        driver ? driver : "none");
}

// True when the renderer draws through OpenGL that a software rasteriser
// (Mesa's llvmpipe or softpipe, as under Xvfb) carries out.
bool is_software_gl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (get_string == nullptr) return false;
    constexpr unsigned int gl_renderer = 0x1F01;  // GL_RENDERER
    const auto* name = reinterpret_cast<const char*>(get_string(gl_renderer));
    return name != nullptr &&
           (std::strstr(name, "llvmpipe") != nullptr || std::strstr(name, "softpipe") != nullptr ||
            std::strstr(name, "Software Rasterizer") != nullptr);
}

// A software rasteriser spends several microseconds on every textured quad,
// far more than SDL's own renderer needs to blit a small sprite: with
// thousands of sprites a frame that decides whether 60 frames a second hold.
// So OpenGL is used only when hardware carries it out, unless the user
// names a driver (SDL_RENDER_DRIVER).
SDL_Renderer* create_renderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer != nullptr && std::getenv("SDL_RENDER_DRIVER") == nullptr && is_software_gl(renderer)) {
        SDL_DestroyRenderer(renderer);
        // Present with X11's own shared-memory images, not through OpenGL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = nullptr;
    }
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

// Without any font the counter is drawn in the built-in pixel font.
void open_font() {
    State& s = state();
    const std::string file = find_counter_font();
    if (file.empty()) {
        log_warning("FONT: no bold sans-serif font found; the counter uses the built-in pixel font");
        return;
    }
    if (TTF_Init() != 0) {
        log_warning("FONT: text could not be started: %s", TTF_GetError());
        return;
    }
    // Point size 17 gives lines about 20 pixels high.
    s.fps_label.font = TTF_OpenFont(file.c_str(), 17);
    if (s.fps_label.font == nullptr) {
        log_warning("FONT: [%s] could not be opened: %s; the counter uses the built-in pixel font",
                    file.c_str(), TTF_GetError());
    }
}

}  // namespace

}  // namespace sdl_backend

using sdl_backend::state;

void SetConfigFlags(std::uint8_t flags) { state().config_flags |= flags; }

void InitWindow(int width, int height, const char* title) {
    sdl_backend::State& s = state();
    sdl_backend::catch_quit_signals();
    // Many draws of the same texture go to the GPU together.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    sdl_backend::start_video();
    // Pads plugged in at start arrive as added events, like later ones.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        sdl_backend::log_warning("PAD: game pads cannot be used: %s", SDL_GetError());
    }

    Uint32 flags = SDL_WINDOW_SHOWN;
    if ((s.config_flags & FLAG_WINDOW_RESIZABLE) != 0) flags |= SDL_WINDOW_RESIZABLE;
    bool full_screen = (s.config_flags & FLAG_FULLSCREEN_MODE) != 0;
    const ScreenSize size = sdl_backend::opening_size(ScreenSize{width, height}, full_screen);
    s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                size.height, flags);
    if (s.window == nullptr) sdl_backend::fail("WINDOW: could not be created: %s", SDL_GetError());
    s.renderer = sdl_backend::create_renderer(s.window);
    if (s.renderer == nullptr) {
        sdl_backend::fail("WINDOW: no renderer could be created: %s", SDL_GetError());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer, &info);
    // Opened as a window first, so that leaving full screen has a window's
    // place and size to go back to.
    if (full_screen) sdl_backend::enter_full_screen();
    sdl_backend::read_screen_size();
    sdl_backend::log_info("WINDOW: %d x %d opened on '%s', drawn with '%s'", size.width, size.height,
                          SDL_GetCurrentVideoDriver(), info.name);
    sdl_backend::open_font();
}

void SetTargetFPS(int fps) {
    state().target_fps = fps;
    sdl_backend::log_info("TIMER: target is %d frames per second", fps);
}

int GetScreenWidth() { return state().screen.width; }

int GetScreenHeight() { return state().screen.height; }

// A replay's recorded size may be larger than this screen: the window is
// made at most as large as the display's usable area (a larger one is drawn
// into memory nobody sees, and a large enough one exhausts it), while the
// game's rules go on with the recorded size.
void SetWindowSize(int width, int height) {
    SDL_Window* window = state().window;
    if (window == nullptr || width <= 0 || height <= 0) return;
    SDL_Rect usable{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    int current_width = 0;
    int current_height = 0;
    SDL_GetWindowSize(window, &current_width, &current_height);
    if (width != current_width || height != current_height) SDL_SetWindowSize(window, width, height);
}
