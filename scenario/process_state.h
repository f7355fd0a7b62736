#pragma once
// Process-wide state a scenario may change and the next one must not inherit: the platform
// log's switch and sink, and every registered static field of the game (flags such as
// CustomSplish.Is_From_Splish). Statics are reset through the registry to the values they
// had when the runner started, so no game code is involved.
namespace sim {

// Records every registered static field's value. Call once, before any game runs.
void SnapshotProcessState();
// Log on with its default sink, static fields back to the snapshot.
void ResetProcessState();

}  // namespace sim
