/*
 * Copies the values of the registry's static fields and writes them back on reset, which also
 * restores the log's defaults.
 */
#include "scenario/process_state.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"

namespace sim {

namespace {

// `field` points into the registry's own field list, which must stay in place while the snapshot
// is in use.
struct Saved {
    const eng::FieldInfo* field;
    eng::Value value;
};

std::vector<Saved>& Snapshot() {
    static std::vector<Saved> saved;
    return saved;
}

bool& Taken() {
    static bool taken = false;
    return taken;
}

}  // namespace

void SnapshotProcessState() {
    Snapshot().clear();
    for (const eng::TypeInfo* type : eng::Registry::Global().All()) {
        // Own fields only: a base's statics are recorded under the base.
        for (const eng::FieldInfo& f : type->fields) {
            // A static field has no instance, hence the null object. Fields without a getter are
            // left out.
            if (f.isStatic && f.get) Snapshot().push_back({&f, f.get(nullptr, 0)});
        }
    }
    Taken() = true;
}

void ResetProcessState() {
    // With no earlier snapshot, the present values become the baseline, so this first reset leaves
    // the statics unchanged.
    if (!Taken()) SnapshotProcessState();
    eng::Log::ResetToDefaults();
    for (const Saved& s : Snapshot()) {
        // A field that can be read but not set is recorded, yet skipped here.
        if (s.field->set) s.field->set(nullptr, 0, s.value);
    }
}

}  // namespace sim
