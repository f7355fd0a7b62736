// The engine's scenes: the build list, loading now or at the end of the frame, background
// loads with held activation, and template instances.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scenes/scene_reader.h"

namespace eng {

std::filesystem::path Engine::ScenePath(std::string_view name) const {
    return assetRoot_ / "scenes" / (std::string(name) + ".json");
}

void Engine::LoadScene(std::string_view name) {
    // Only the name is kept, so a second request before the load takes place replaces the first.
    pendingScene_ = std::string(name);
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Fault("Scene position " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    LoadScene(buildList_[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene = std::string(name);
    op->startedAt = time_.realTime;
    // The caller and the list share the operation: the caller reads progress and sets
    // allowActivation, while AdvanceAsyncLoads moves it on. The scene file is not read until
    // activation.
    asyncLoads_.push_back(op);
    return op;
}

void Engine::AdvanceAsyncLoads() {
    for (auto& op : asyncLoads_) {
        if (op->isDone) continue;
        const double elapsed = time_.realTime - op->startedAt;
        const double frac =
            simulatedLoadSeconds_ <= 0 ? 1.0 : std::min(1.0, elapsed / simulatedLoadSeconds_);
        // Progress stops at 0.9 until activation. With a simulated load of 2 seconds, 1 second
        // gives 0.45; a held load stays at 0.9 while allowActivation is false.
        op->progress = static_cast<float>(0.9 * frac);
        if (frac >= 1.0 && op->allowActivation) {
            auto keep = op;  // ActivateScene clears the list
            // Set before activation so that a failed load, which leaves the list uncleared, is
            // still removed below.
            keep->isDone = true;
            keep->failed = !ActivateScene(keep->scene);
            keep->progress = 1.f;
            break;  // one activation per frame
        }
    }
    std::erase_if(asyncLoads_, [](const std::shared_ptr<AsyncLoad>& op) { return op->isDone; });
}

int Engine::ActiveSceneIndex() const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == activeScene_) return static_cast<int>(i);
    }
    return -1;
}

bool Engine::LoadSceneNow(std::string_view name) {
    Scope scope(*this);
    return ActivateScene(name);
}

void Engine::UnloadScene() {
    std::vector<SceneObject*> roots;
    // The roots are copied out first, so the loop does not depend on sceneRoots_ while objects are
    // being freed.
    sceneRoots_.AppendTo(roots);
    for (SceneObject* root : roots) {
        MarkDestroyPending(*root);
        FreeObject(root);
    }
    ProcessDestroyQueue();
}

bool Engine::ActivateScene(std::string_view name) {
    if (std::find(buildList_.begin(), buildList_.end(), name) == buildList_.end()) {
        lastSceneError_ = "Scene \"" + std::string(name) + "\" is not in the build list";
        Log::Fault(lastSceneError_);
        return false;
    }
    std::string error;
    // The new scene is read completely before the old one is touched; a missing or faulty file
    // returns false and the current scene stays.
    auto desc = SceneReader::ReadScene(ScenePath(name), assetRoot_, error);
    if (!desc) {
        lastSceneError_ = error;
        Log::Fault(error);
        return false;
    }
    asyncLoads_.clear();
    UnloadScene();
    ++sceneCounter_;
    activeScene_ = std::string(name);
    const std::vector<SceneObject*> roots = SceneReader::Build(*this, *desc, nullptr);
    // Objects go live only after Build has made and filled them all, and sceneLoaded fires after
    // the last root.
    for (SceneObject* root : roots) MakeLive(*root);
    if (events_.sceneLoaded) events_.sceneLoaded(activeScene_);
    return true;
}

SceneObject* Engine::Spawn(std::string_view templateName, SceneObject* parent) {
    Scope scope(*this);
    std::string error;
    auto desc = SceneReader::ReadTemplate(templateName, assetRoot_, error);
    if (!desc) {
        Log::Fault(error);
        return nullptr;
    }
    const std::vector<SceneObject*> roots = SceneReader::Build(*this, *desc, parent);
    // A null result means the template could not be read or gave no root; the reason for a failed
    // read is in the log.
    if (roots.empty()) return nullptr;
    MakeLive(*roots.front());
    return roots.front();
}

}  // namespace eng
