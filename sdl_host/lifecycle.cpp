/*
 * Folds two window flags into one background state and calls the engine only when it flips.
 */
#include "sdl_host/lifecycle.h"

#include "engine/core/engine.h"

namespace host {

void Lifecycle::Hidden(eng::Engine& engine, bool hidden) {
    hidden_ = hidden;
    Apply(engine);
}

void Lifecycle::Focus(eng::Engine& engine, bool focused) {
    unfocused_ = !focused;
    Apply(engine);
}

void Lifecycle::Apply(eng::Engine& engine) {
    const bool background = hidden_ || unfocused_;
    if (background == background_) return;
    // Stored before the calls, so InBackground() already gives the new state while the engine
    // handles them.
    background_ = background;
    if (background) {
        engine.SendAppPause(true);
        engine.SendAppFocus(false);
    } else {
        engine.SendAppPause(false);
        engine.SendAppFocus(true);
    }
}

}  // namespace host
