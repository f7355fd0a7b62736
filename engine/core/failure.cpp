/*
 * Turns a caught exception into one fault line, so it is written even when logging is switched
 * off.
 */
#include "engine/core/failure.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/scene_object.h"

namespace eng {

void ReportFailure(std::exception_ptr error, std::string_view what, const Component* c) {
    std::string where(what);
    if (c) {
        where.insert(0, std::string(c->TypeName()) + ".");
        where += " on " + c->GetObject().Path();
    }
    try {
        // Rethrowing is how the stored exception's type is recovered; error must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Fault("Exception in " + where + ": " + e.what());
    } catch (...) {
        Log::Fault("Unknown exception in " + where);
    }
}

}  // namespace eng
