#pragma once
// PageStorage: the browser keeps the game's data folder (the preference store, the analytics
// queue, the scheduled notifications) in the page's IndexedDB. Open() mounts it and reads
// what an earlier visit saved before the game starts; Save() writes the folder back, after
// every flush of the store. Saves never overlap: one asked for while another runs follows
// it. A browser that refuses the storage leaves the folder in memory: the game plays, this
// visit's progress is not kept, and one warning says so. Browser build only.
#include <functional>
#include <string>

namespace eng::page_storage {

enum class State { Closed, Loading, InMemory, Saved, Saving };

// `ready(kept)` runs once the folder holds what was saved (kept) or, refused, is empty.
void Open(const std::string& folder, std::function<void(bool kept)> ready);
void Save();
State Current();
const char* StateName(State s);

}  // namespace eng::page_storage
