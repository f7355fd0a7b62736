/*
 * Looks up the analytics handler's type by name and reads its isInitialized field; a missing type,
 * field or live handler counts as not ready.
 */
#include "game/ads/analytics_ready.h"

#include <variant>

#include "engine/core/engine.h"
#include "engine/core/reflect/registry.h"

namespace game {

bool AnalyticsReady(const eng::Engine& engine) {
    const eng::TypeInfo* type = eng::Registry::Global().Find("FirebaseAnalyticsHandler");
    if (!type) return false;
    const eng::FieldInfo* field = type->FindField("isInitialized");
    if (!field || !field->get) return false;
    // The first live handler is the singleton; later copies destroy themselves.
    for (const eng::Component* c : engine.AllComponents()) {
        if (!type->isInstance(c)) continue;
        const eng::Value v = field->get(c, 0);
        // The type is tested first because std::get throws when the value holds something other
        // than a bool.
        return std::holds_alternative<bool>(v) && std::get<bool>(v);
    }
    return false;
}

}  // namespace game
