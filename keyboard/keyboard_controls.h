#pragma once
// KeyboardControls: the desktop keyboard (and a game controller's sticks) as the bus's
// controls, the same in bus-game and in scenarios' `key` command. Held keys drive every
// steering scheme at once: the keyboard axes, the pedals and touch buttons, tilt and wheel.
// Action keys act as a player's click on the on-screen button that does the same:
//
//   Up/W gas   Down/S brake and reverse   Left/A, Right/D steer   Space handbrake
//   H horn     Q, E left/right indicator   X hazard lights         P pause
//   C camera orbit   M next music track   Escape back (the device's back button)
//
// Get it with engine.Get<KeyboardControls>().
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
}

namespace sim {

struct KeyBinding {
    std::string_view key;
    std::string_view does;
};

class KeyboardControls {
  public:
    explicit KeyboardControls(eng::Engine& engine) : engine_(engine) {}

    // A key went down or up (SDL key names: "Up", "W", "Space", "Escape", ...). False when
    // the key means nothing to the game.
    bool Key(std::string_view name, bool down);
    // A controller's analog state, combined with the keys: throttle −1..1, steer −1..1,
    // brake 0..1.
    void SetAnalog(float throttle, float steer, float brake);
    void ReleaseAll();  // focus lost: nothing stays held

    // H or the on-screen horn.
    bool HornHeld() const;
    // The table shown on the pause panel.
    static const std::vector<KeyBinding>& Bindings();

  private:
    void Apply();
    bool Action(std::string_view name);

    eng::Engine& engine_;
    bool up_ = false, down_ = false, left_ = false, right_ = false, handbrake_ = false;
    bool horn_ = false;
    float analogThrottle_ = 0, analogSteer_ = 0, analogBrake_ = 0;
};

}  // namespace sim
