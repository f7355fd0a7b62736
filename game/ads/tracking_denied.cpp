/*
 * Looks the flag up by type and field name on each call, so a later change shows at the next call.
 */
#include "game/ads/tracking_denied.h"

#include <variant>

#include "engine/core/reflect/registry.h"

namespace game {

bool TrackingDenied() {
    const eng::TypeInfo* type = eng::Registry::Global().Find("AttPermissionRequest");
    const eng::FieldInfo* field = type ? type->FindField("AuthorizationDenied") : nullptr;
    // A per-object field or one without a getter counts as not denied, as does a value that is no
    // bool.
    if (!field || !field->isStatic || !field->get) return false;
    const eng::Value v = field->get(nullptr, 0);
    return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

}  // namespace game
