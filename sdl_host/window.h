#pragma once
// Window: the SDL window with its OpenGL 3.3 core context (through libepoxy). One per
// process; Open() fails with a message when there is no display or no such context.
#include <string>

struct SDL_Window;

namespace host {

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // `hidden`: an off-screen window (screenshots, benchmarks); vsync on when shown.
    bool Open(const std::string& title, int width, int height, bool hidden, std::string& error);
    void Swap();
    // Drawable size in pixels (may differ from the window size on high-DPI displays).
    int Width() const { return width_; }
    int Height() const { return height_; }
    void Resized();  // re-reads the drawable size
    SDL_Window* Handle() const { return window_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace host
