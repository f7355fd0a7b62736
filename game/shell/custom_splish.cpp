/*
 * Runs the timed hand-over from the splash to the next scene as a routine started on the first
 * frame.
 */
#include "game/shell/custom_splish.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

eng::PerEngine<bool> CustomSplish::Is_From_Splish{false};

void CustomSplish::OnFirstFrame() {
    StartRoutine(LoadRoutine());
    Is_From_Splish = false;
    eng::Log::SetEnabled(false);
}

eng::Routine CustomSplish::LoadRoutine() {
    loadStartTime = static_cast<float>(GetTime().gameTime);
    auto load = GetEngine().LoadSceneAsync(sceneToLoad);
    load->allowActivation = false;
    // A held-back load stops at 0.9: it has finished reading and waits for activation.
    while (load->progress < 0.9f && !load->isDone) co_await eng::NextFrame();
    // Loading time counts toward the minimum: with 2 s required and 0.5 s spent, 1.5 s remain. A
    // load slower than that adds no wait.
    const double remaining = minimumLoadTime - (GetTime().gameTime - loadStartTime);
    if (remaining > 0) co_await eng::WaitSeconds(remaining);
    load->allowActivation = true;
}

}  // namespace game
