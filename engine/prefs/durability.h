#pragma once
// How hard a store works to keep what it committed. PowerSafe, the default, syncs every
// commit to the disk: it survives a crash of the process and a power cut. Scratch is for a
// data folder that is thrown away when the process ends (the headless runner's temporary
// one): commits still survive a crash of the process (they are in the system's cache), but
// nothing waits for the disk.
namespace eng {

enum class Durability { PowerSafe, Scratch };

// The SQLite setting for it, in WAL mode.
constexpr const char* SynchronousPragma(Durability d) {
    return d == Durability::PowerSafe ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF";
}

}  // namespace eng
