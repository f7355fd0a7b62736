/*
 * Serves reads from values_, a full copy of the store in memory, and collects the changed keys in
 * dirty_ until Commit() hands them to PrefsDb in one batch. Open() decides whether there is a
 * database behind that copy; with a null db_ the same calls work but nothing is saved. Flush() and
 * the destructor both end in Commit(), and only Flush() tells the observer.
 */
#include "engine/prefs/prefs.h"

#include <vector>

#include "engine/core/chars.h"
#include "engine/core/log.h"
#include "engine/prefs/move_aside.h"
#include "engine/prefs/prefs_db.h"

namespace eng {
namespace {

std::string ToText(const StoredValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        return FloatText(*f);
    }
    return std::get<std::string>(value);
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

Prefs::Prefs(std::filesystem::path file, std::unique_ptr<PrefsDb> db, StoredValues values)
    : file_(std::move(file)), db_(std::move(db)), values_(std::move(values)) {}

Prefs::~Prefs() {
    // The observer may already be gone while its owner is torn down, so it is not told.
    observer_ = nullptr;
    Commit();
}

// Never returns null: each path ends in a store with a database, one holding values it could only
// read, or an empty one in memory.
std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& file, Durability durability) {
    const std::string name = Quoted(file);
    auto memoryOnly = [&](const std::string& why) {
        Log::Fault("Prefs: " + why + "; progress will not be saved this run");
        // The constructor is private, so std::make_unique cannot reach it.
        return std::unique_ptr<Prefs>(new Prefs(file, nullptr, {}));
    };

    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        return memoryOnly("cannot create the folder of " + name + " (" + ec.message() + ")");
    }

    PrefsDb::OpenResult opened = PrefsDb::Open(file, durability);
    if (opened.db) {
        return std::unique_ptr<Prefs>(
            new Prefs(file, std::move(opened.db), std::move(opened.values)));
    }
    // Unavailable says nothing against the file itself (a lock or missing permission, say), so it
    // stays in place. Only a bad file goes on to be moved aside.
    if (opened.failure == PrefsDb::Failure::Unavailable) {
        const std::string problem = "store " + name + " cannot be used (" + opened.reason + ")";
        if (!opened.readable) return memoryOnly(problem + "; left it as it is");
        Log::Fault("Prefs: " + problem + "; read its " + std::to_string(opened.values.size()) +
                   " keys and left it as it is; progress will not be saved this run");
        return std::unique_ptr<Prefs>(new Prefs(file, nullptr, std::move(opened.values)));
    }
    const std::string problem = "store " + name + " is unusable (" + opened.reason + ")";

    std::string moveError;
    const std::optional<std::filesystem::path> movedTo = MoveAside(file, moveError);
    if (!movedTo) return memoryOnly(problem + " and could not be moved aside (" + moveError + ")");

    // The old name is free now, so this second attempt creates a new store there.
    PrefsDb::OpenResult fresh = PrefsDb::Open(file, durability);
    if (!fresh.db) {
        return memoryOnly(problem + ", moved it to " + Quoted(*movedTo) +
                          ", and a new store could not be made (" + fresh.reason + ")");
    }
    Log::Fault("Prefs: " + problem + "; moved it to " + Quoted(*movedTo) +
               " and started with an empty store");
    return std::unique_ptr<Prefs>(new Prefs(file, std::move(fresh.db), {}));
}

std::optional<StoredValue> Prefs::ReadDurable(const std::filesystem::path& file,
                                              std::string_view key) {
    // Bypasses values_, so a pending change does not show: after SetInt("Points", 10) without a
    // Flush this still gives the old value.
    return PrefsDb::ReadOne(file, key);
}

// Null both for an absent key and for a value of another type, so an int read through GetFloat
// gives the default although HasKey is true. The pointer leads into values_ and lasts only until
// that key is changed or deleted.
template <class T>
const T* Prefs::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Prefs::GetInt(std::string_view key, int def) const {
    const int* v = Find<int>(key);
    return v ? *v : def;
}

float Prefs::GetFloat(std::string_view key, float def) const {
    const float* v = Find<float>(key);
    return v ? *v : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(def);
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::SetInt(std::string_view key, int v) {
    Write(key, v);
}
void Prefs::SetFloat(std::string_view key, float v) {
    Write(key, v);
}
void Prefs::SetString(std::string_view key, std::string_view v) {
    Write(key, std::string(v));
}

void Prefs::Write(std::string_view key, StoredValue value) {
    // Made before `value` is moved into the map below, and only when someone listens.
    std::string text = observer_ ? ToText(value) : std::string();
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    // A set, so a key written five times is saved once with its last value. Writing an equal value
    // still marks the key.
    dirty_.emplace(key);
    Notify(Change::Kind::Write, key, std::move(text));
}

void Prefs::DeleteKey(std::string_view key) {
    // A key absent here is absent on disk too (or already pending deletion).
    if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_.emplace(key);
    }
    Notify(Change::Kind::Delete, key, {});
}

// With dirty_ empty the destructor's Commit() has nothing to do, and with db_ gone later writes
// cannot be saved either. The values in memory remain readable.
void Prefs::Abandon() {
    dirty_.clear();
    db_.reset();
}

bool Prefs::Flush() {
    // Counted before Commit(), which empties dirty_ on success. Three writes to two keys report
    // "2"; a failed flush reports "0".
    const std::size_t count = dirty_.size();
    const bool ok = Commit();
    Notify(Change::Kind::Flush, {}, std::to_string(ok ? count : 0));
    return ok;
}

bool Prefs::Commit() {
    // Tested before db_, so a store without a database still succeeds while nothing is pending and
    // fails only after a change.
    if (dirty_.empty()) return true;
    if (!db_) return false;  // already reported at open

    std::vector<PrefsDb::Pending> changes;
    changes.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        const auto it = values_.find(key);
        // A null value stands for a deletion. The others point into values_, which must not change
        // until db_->Commit returns.
        changes.push_back({key, it == values_.end() ? nullptr : &it->second});
    }
    std::string error;
    if (!db_->Commit(changes, error)) {
        if (!flushFailing_) {
            Log::Fault("Prefs: could not save " + std::to_string(changes.size()) + " changes to " +
                       Quoted(file_) + " (" + error + "); they stay pending");
        }
        flushFailing_ = true;
        return false;
    }
    // Success re-arms the error line, so a disk that fails, recovers and fails again is reported
    // twice.
    flushFailing_ = false;
    // Cleared only once the transaction has succeeded; a failure returns above with each key still
    // marked for the next attempt.
    dirty_.clear();
    return true;
}

void Prefs::Notify(Change::Kind kind, std::string_view key, std::string value) const {
    // Runs inside the calling method, after values_ has been updated, so an observer reading the
    // key back sees the new state.
    if (observer_) observer_(Change{kind, std::string(key), std::move(value)});
}

}  // namespace eng
