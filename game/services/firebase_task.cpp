#include "game/services/firebase_task.h"

#include <utility>

namespace game {

FirebaseTask::FirebaseTask() : state_(std::make_shared<State>()) {}

FirebaseTask FirebaseTask::Completed() {
    FirebaseTask t;
    t.state_->done = true;
    return t;
}

void FirebaseTask::ContinueWith(std::function<void()> fn) {
    if (!fn) return;
    if (state_->done) return fn();
    state_->continuations.push_back(std::move(fn));
}

void FirebaseTask::Finish(bool faulted) {
    if (state_->done) return;
    state_->done = true;
    state_->faulted = faulted;
    // Keep the state alive while continuations run: one may drop the last other copy.
    auto keep = state_;
    for (auto& fn : std::exchange(keep->continuations, {})) fn();
}

}  // namespace game
