#pragma once
// Lifecycle: the window's comings and goings as a phone app's. Hidden, minimised or losing
// the focus is the app going to the background: pause, then unfocus. Back in view with the
// focus is the app coming back: resume, then focus. Each reaches the game once per change,
// so the app-open ad rules and the connectivity recheck run as on a device.
namespace eng {
class Engine;
}

namespace host {

class Lifecycle {
  public:
    void Hidden(eng::Engine& engine, bool hidden);
    void Focus(eng::Engine& engine, bool focused);
    bool InBackground() const { return background_; }

  private:
    void Apply(eng::Engine& engine);

    bool hidden_ = false, unfocused_ = false, background_ = false;
};

}  // namespace host
