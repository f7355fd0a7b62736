/*
 * Answers questions about the recorded requests by walking the list: counts cover entries from the
 * mark onward, while the search for the last request ignores the mark.
 */
#include "platform/adsim/ad_recorder.h"

namespace plat::adsim {

// Load and LoadView share one name, as do Show and ShowView, so the text alone cannot tell a view
// request from the other kind.
std::string_view RequestOpName(RequestOp op) {
    switch (op) {
        case RequestOp::Initialize:
            return "initialize";
        case RequestOp::Load:
            return "load";
        case RequestOp::Show:
            return "show";
        case RequestOp::CreateView:
            return "create";
        case RequestOp::LoadView:
            return "load";
        case RequestOp::ShowView:
            return "show";
        case RequestOp::HideView:
            return "hide";
        case RequestOp::DestroyView:
            return "destroy";
    }
    return "?";
}

int AdRecorder::CountSinceMark(RequestOp op, AdKind kind) const {
    int n = 0;
    for (std::size_t i = mark_; i < requests_.size(); ++i)
        n += requests_[i].op == op && requests_[i].kind == kind;
    return n;
}

int AdRecorder::LoadsSinceMark(AdKind kind) const {
    return CountSinceMark(RequestOp::Load, kind) + CountSinceMark(RequestOp::LoadView, kind);
}

// The pointer aims into the vector, so a later Add or Clear can leave it dangling.
const AdRequest* AdRecorder::Last(RequestOp op, AdKind kind) const {
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it) {
        if (it->op == op && it->kind == kind) return &*it;
    }
    return nullptr;
}

}  // namespace plat::adsim
