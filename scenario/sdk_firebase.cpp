// sdk firebase: what the Firebase dependency check finds.
#include "engine/core/engine.h"
#include "platform/firebase/firebase_app.h"
#include "scenario/sdk_words.h"

namespace sim {

namespace {

void Dependencies(Session& s, std::span<const Word> args) {
    using D = plat::FirebaseApp::Dependencies;
    if (args.size() != 1)
        throw ScriptError("usage: sdk firebase dependencies available|fixable|missing");
    // Matching is exact, so `Fixable` with a capital is refused. The field is written only inside
    // a matching branch; an unknown word throws and leaves the previous setting in place.
    const std::string& w = args[0].raw;
    auto& app = s.Engine().Get<plat::FirebaseApp>();
    if (w == "available") {
        app.dependencies = D::Available;
    } else if (w == "fixable") {
        app.dependencies = D::Fixable;
    } else if (w == "missing") {
        app.dependencies = D::Missing;
    } else {
        throw ScriptError("the dependencies are available, fixable or missing, not " + w);
    }
}

}  // namespace

// Adds a single word and no mark hook. The three answers listed here are also spelt out in the
// handler's comparisons and its two error texts, so a new one has to be added in each.
void AddFirebaseWords() {
    AddSdkNetwork(
        {"firebase",
         "the Firebase app start-up and analytics",
         {{"dependencies", "dependencies available|fixable|missing",
           "what the dependency check finds (fixable: repaired, then available)", Dependencies}}});
}

}  // namespace sim
