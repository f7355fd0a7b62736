#pragma once
// Prefs: the installation's persistent key-value store (player preferences).
//
//   auto prefs = eng::Prefs::Open(eng::Prefs::DefaultLocation());
//   int coins = prefs->GetInt("Points");          // 0 when absent
//   prefs->SetInt("Points", coins + 10);          // visible at once in this process
//   prefs->Flush();                               // durable from here on
//
// Values are typed (int, float, string); reading a key as another type gives the default.
// The whole store is loaded at open and reads never touch the disk. Writes and deletes are
// pending until Flush, which saves them in one transaction; a normal close flushes too.
// A store file that is corrupt or cannot be opened is moved aside (never deleted), reported
// with one error line, and replaced by an empty store, so the game always starts.
// Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/durability.h"
#include "engine/prefs/stored_value.h"

namespace eng {

class PrefsDb;

class Prefs {
  public:
    // What the observer is told. Write carries the new value as text; Flush carries the
    // number of keys it saved ("0" for a flush with nothing pending).
    struct Change {
        enum class Kind { Write, Delete, Flush } kind;
        std::string key;
        std::string value;
    };

    static std::unique_ptr<Prefs> Open(const std::filesystem::path& file,
                                       Durability durability = Durability::PowerSafe);
    // BUS_DATA_DIR/prefs.sqlite if set, else $XDG_DATA_HOME/bus-game/prefs.sqlite,
    // else $HOME/.local/share/bus-game/prefs.sqlite.
    static std::filesystem::path DefaultLocation();
    // The value as a fresh process would read it from disk now (own read-only connection).
    // Empty when the file, the key or a readable value is missing.
    static std::optional<StoredValue> ReadDurable(const std::filesystem::path& file,
                                                  std::string_view key);

    ~Prefs();  // flushes what is pending (without telling the observer)
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);
    void DeleteKey(std::string_view key);

    // Saves the pending writes and deletes in one transaction, synced to the disk; nothing
    // happens on disk when nothing is pending. Returns whether everything written so far is
    // now durable (it survives a crash and a power cut); on failure the changes stay pending
    // for the next flush.
    bool Flush();

    // The process ends abruptly here: what is pending is lost and nothing more reaches the
    // disk, not even at close (the runner's simulated crash).
    void Abandon();

    const std::filesystem::path& File() const { return file_; }
    bool Durable() const { return db_ != nullptr; }  // false: this run's changes cannot be saved
    void SetObserver(std::function<void(const Change&)> fn) { observer_ = std::move(fn); }

  private:
    Prefs(std::filesystem::path file, std::unique_ptr<PrefsDb> db, StoredValues values);
    void Write(std::string_view key, StoredValue value);
    bool Commit();
    void Notify(Change::Kind kind, std::string_view key, std::string value) const;
    template <class T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file_;
    std::unique_ptr<PrefsDb> db_;               // null when the file could not be used this run
    StoredValues values_;                       // durable table with the pending changes applied
    std::set<std::string, std::less<>> dirty_;  // keys changed since the last flush
    std::function<void(const Change&)> observer_;
    bool flushFailing_ = false;  // report a failing disk once, not on every flush
};

}  // namespace eng
