/*
 * Gives each event type a short fixed lower-case label for display, backed by string literals, so
 * the returned view stays valid.
 */
#include "platform/adsim/ad_event.h"

namespace plat::adsim {

std::string_view EventTypeName(AdEventType type) {
    switch (type) {
        case AdEventType::Initialized:
            return "initialized";
        case AdEventType::InitFailed:
            return "init failed";
        case AdEventType::Loaded:
            return "loaded";
        case AdEventType::LoadFailed:
            return "load failed";
        case AdEventType::Displayed:
            return "displayed";
        case AdEventType::DisplayFailed:
            return "display failed";
        case AdEventType::Hidden:
            return "hidden";
        case AdEventType::Rewarded:
            return "reward";
        case AdEventType::RevenuePaid:
            return "revenue paid";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new type lacks a label.
    return "?";
}

}  // namespace plat::adsim
