/*
 * Maps an authorization status number to its upper-case name; 0 and any number outside the enum
 * give NOT_DETERMINED.
 */
#include "platform/tracking/tracking.h"

namespace plat {

std::string_view TrackingAuthorization::StatusName(int status) {
    switch (status) {
        case Restricted:
            return "RESTRICTED";
        case Denied:
            return "DENIED";
        case Authorized:
            return "AUTHORIZED";
        default:
            return "NOT_DETERMINED";
    }
}

}  // namespace plat
