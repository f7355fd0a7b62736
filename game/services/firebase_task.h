#pragma once
// FirebaseTask: a started asynchronous step (the Firebase start-up). It ends once, completed
// or faulted; continuations added before then run when it ends, later ones run at once.
// Copies share one state.
#include <functional>
#include <memory>
#include <vector>

namespace game {

class FirebaseTask {
  public:
    FirebaseTask();
    static FirebaseTask Completed();

    bool IsCompleted() const { return state_->done; }
    bool IsFaulted() const { return state_->faulted; }
    void ContinueWith(std::function<void()> fn);

    // Ends the task (once; later calls do nothing).
    void Finish(bool faulted = false);

  private:
    struct State {
        bool done = false;
        bool faulted = false;
        std::vector<std::function<void()>> continuations;
    };
    std::shared_ptr<State> state_;
};

}  // namespace game
