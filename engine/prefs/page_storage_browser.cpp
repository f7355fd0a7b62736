/*
 * Copies the data folder between memory and IndexedDB with Emscripten's asynchronous FS.syncfs.
 * Open() and StartSave() start a copy, and the page reports its end by calling the exported
 * bus_page_storage_loaded or bus_page_storage_saved. The shared `state` decides whether a save may
 * start, must wait or is ignored.
 */
#include <emscripten.h>

#include <cstdio>
#include <utility>

#include "engine/prefs/page_storage.h"

namespace eng::page_storage {

namespace {

State state = State::Closed;
bool again = false;  // a save was asked for while one ran
bool warned = false;
std::function<void(bool)> onReady;

void Warn(const char* what) {
    if (warned) return;
    warned = true;
    EM_ASM({ console.warn('bus-game: ' + UTF8ToString($0)); }, what);
}

void StartSave() {
    // Set before the script runs: its catch branch calls bus_page_storage_saved at once, and that
    // must have the last word on the state.
    state = State::Saving;
    again = false;
    EM_ASM({
        try {
            FS.syncfs(
                false, function(err) { Module['_bus_page_storage_saved'](err ? 0 : 1); });
        } catch (e) {
            Module['_bus_page_storage_saved'](0);
        }
    });
}

}  // namespace

void Open(const std::string& folder, std::function<void(bool kept)> ready) {
    // Stored first, since a refusal calls bus_page_storage_loaded before Open() returns.
    onReady = std::move(ready);
    state = State::Loading;
    EM_ASM(
        {
            var dir = UTF8ToString($0);
            try {
                FS.mkdirTree(dir);
                // Mounting without IndexedDB would abort the whole program: ask first.
                if (typeof indexedDB == 'undefined' || !indexedDB) throw new Error('no IndexedDB');
                FS.mount(IDBFS, {}, dir);
                // `true` copies from IndexedDB into memory; StartSave() passes `false` for the
                // other way.
                FS.syncfs(
                    true, function(err) { Module['_bus_page_storage_loaded'](err ? 0 : 1); });
            } catch (e) {
                Module['_bus_page_storage_loaded'](0);
            }
        },
        folder.c_str());
}

void Save() {
    if (state == State::Saved) {
        StartSave();
    } else if (state == State::Saving) {
        // The running copy may have passed the newest changes already, so one more follows. Three
        // requests during one save still cause a single extra save. In the remaining states the
        // request is dropped.
        again = true;
    }
}

State Current() {
    return state;
}

const char* StateName(State s) {
    switch (s) {
        case State::Closed:
            return "closed";
        case State::Loading:
            return "loading";
        case State::InMemory:
            return "in-memory";
        case State::Saved:
            return "saved";
        case State::Saving:
            return "saving";
    }
    return "?";
}

}  // namespace eng::page_storage

using eng::page_storage::State;

extern "C" {

EMSCRIPTEN_KEEPALIVE void bus_page_storage_loaded(int ok) {
    namespace ps = eng::page_storage;
    if (ok) {
        ps::state = State::Saved;
    } else {
        ps::state = State::InMemory;
        ps::Warn("the browser refused its storage: playing on, but progress is not kept");
    }
    // The state is already set, so `ready` may call Save().
    if (auto ready = std::move(ps::onReady)) ready(ok != 0);
}

EMSCRIPTEN_KEEPALIVE void bus_page_storage_saved(int ok) {
    namespace ps = eng::page_storage;
    if (!ok) {
        // Progress stays in memory; a later save tries again.
        ps::Warn("saving to the browser's storage failed: progress may not be kept");
    }
    // Saved even after a failure, because Save() starts nothing from InMemory.
    ps::state = State::Saved;
    if (ps::again) ps::StartSave();
}
}
