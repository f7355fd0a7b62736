#pragma once
// Containing failures: an exception escaping a hook, a routine, a delayed call or a callback
// is logged with where it happened and ends only that call.
//
//   RunContained("OnFrame", &component, [&] { component.OnFrame(); });
#include <exception>
#include <string_view>

namespace eng {

class Component;

// Logs `error` as "Exception in Type.what on /path: message" (the component part when given).
void ReportFailure(std::exception_ptr error, std::string_view what, const Component* c);

// Runs fn; false, with the failure logged, when it throws.
template <class Fn>
bool RunContained(std::string_view what, const Component* c, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        ReportFailure(std::current_exception(), what, c);
        return false;
    }
}

}  // namespace eng
