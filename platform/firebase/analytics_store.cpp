/*
 * Keeps the queued events in an SQLite file, together with the installation id and the number of
 * dropped events still to be reported. Open checks the file, moves an unusable one aside and loads
 * the totals; after that Insert and Remove each change rows and counters as one transaction.
 * count_, bytes_ and unreportedDrops_ mirror the file, so the limits can be tested without a
 * query, and they have to change together with it. Nothing here locks, so callers on several
 * threads must serialize their calls.
 */
#include "platform/firebase/analytics_store.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/prefs/move_aside.h"

namespace plat {

namespace {

// How long SQLite keeps retrying while another connection holds the file, before a statement fails
// as busy.
constexpr int kBusyTimeoutMs = 2000;
// AUTOINCREMENT keeps an id from being reused after its row is deleted. Ids give the age order for
// upload and trimming, and a collector deduplicates on them, so a reused id could make a new event
// look like one already sent.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER NOT NULL,"
    " session INTEGER NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);";

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        // A failed prepare leaves the statement null, which operator bool reports; callers test
        // that before binding.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    // Finalizing null does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string Column(sqlite3_stmt* s, int i) {
    // The text belongs to the statement and lasts only until the next step or reset, so it is
    // copied into the result. SQL NULL becomes an empty string.
    const auto* text = sqlite3_column_text(s, i);
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

nlohmann::json ValueJson(const eng::Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    // Widened to double, which JSON writes with a decimal point: 3.0f is stored as 3.0 and read
    // back as a float, while the int 3 is stored as 3 and read back as an int.
    if (auto* f = std::get_if<float>(&v)) return static_cast<double>(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    // Other kinds of value are stored as their text, so they come back from the file as strings.
    return eng::ToString(v);
}

eng::Value JsonValue(const nlohmann::json& j) {
    if (j.is_boolean()) return j.get<bool>();
    // Tested before is_number, which is true for integers as well and would turn each of them into
    // a float.
    if (j.is_number_integer()) return static_cast<int>(j.get<std::int64_t>());
    if (j.is_number()) return static_cast<float>(j.get<double>());
    if (j.is_string()) return j.get<std::string>();
    return {};
}

// The cast makes length count bytes; on TEXT it would count characters, so an accented letter
// would weigh 1 instead of 2. Insert adds the same sum of name and params sizes to bytes_, and the
// two have to agree.
constexpr const char* kRowBytes = "length(CAST(name AS BLOB)) + length(CAST(params AS BLOB))";

std::vector<QueuedEvent> ReadRows(sqlite3* db, std::size_t limit) {
    std::vector<QueuedEvent> out;
    // Ascending ids put the oldest events first, which is the order in which they are uploaded.
    const std::string sql = std::string("SELECT id, time_ms, session, name, params, ") + kRowBytes +
                            " FROM events ORDER BY id LIMIT ?";
    Statement s(db, sql.c_str());
    if (!s) return out;
    sqlite3_bind_int64(s.get(), 1, static_cast<sqlite3_int64>(limit));
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        QueuedEvent e;
        e.id = sqlite3_column_int64(s.get(), 0);
        e.timeMs = sqlite3_column_int64(s.get(), 1);
        e.session = sqlite3_column_int64(s.get(), 2);
        e.event.name = Column(s.get(), 3);
        e.event.params = ParamsFromJson(Column(s.get(), 4));
        e.storedBytes = static_cast<std::size_t>(sqlite3_column_int64(s.get(), 5));
        out.push_back(std::move(e));
    }
    return out;
}

// Opens and checks one file; null (db closed) when it is not a usable queue.
sqlite3* OpenChecked(const std::filesystem::path& file, eng::Durability durability,
                     std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. The message belongs to that
        // handle, so it is copied before the close; closing null does nothing.
        error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return nullptr;
    }
    // Set before the first statement, so that the checks below also wait for a lock instead of
    // failing at once.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // PowerSafe (FULL) syncs the log at every commit: what was committed survives a power cut.
    // The sync setting comes first: switching a new file to WAL is a commit of its own.
    if (!Exec(db, eng::SynchronousPragma(durability)) || !Exec(db, "PRAGMA journal_mode=WAL") ||
        !Exec(db, kSchema) || !Exec(db, "SELECT count(*) FROM events")) {
        error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

}  // namespace

std::string ParamsToJson(const FirebaseAnalytics::Params& params) {
    // An array of [name, value] pairs rather than an object, which keeps the order of the
    // parameters and any repeated names: a=1, b=2 becomes [["a",1],["b",2]].
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [k, v] : params) list.push_back({k, ValueJson(v)});
    return list.dump();
}

FirebaseAnalytics::Params ParamsFromJson(const std::string& text) {
    FirebaseAnalytics::Params out;
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // array, so the event comes back with no parameters. A malformed pair is skipped on its own.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return out;
    for (const auto& pair : j) {
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string())
            out.emplace_back(pair[0].get<std::string>(), JsonValue(pair[1]));
    }
    return out;
}

std::unique_ptr<AnalyticsStore> AnalyticsStore::Open(const std::filesystem::path& file,
                                                     std::string& error, StoreOptions options) {
    std::optional<std::filesystem::path> aside;
    sqlite3* db = OpenChecked(file, options.durability, error);
    if (!db) {
        // Kept apart because the second OpenChecked may overwrite error, and the log needs the
        // first reason.
        std::string why = error, moveError;
        aside = eng::MoveAside(file, moveError);
        if (!aside) {
            error = "the analytics queue " + file.string() + " cannot be used (" + why +
                    ") nor moved aside (" + moveError + ")";
            return nullptr;
        }
        eng::Log::Error("Analytics: the queue " + file.string() + " could not be read (" + why +
                        "); it was moved to " + aside->string() + " and a new queue started");
        db = OpenChecked(file, options.durability, error);
        if (!db) return nullptr;
    }
    // From here the store owns db, so the early return below closes it through the destructor.
    std::unique_ptr<AnalyticsStore> store(new AnalyticsStore(file, db, options.limits));
    store->movedAside_ = aside;
    if (!store->LoadTotals()) {
        error =
            "the analytics queue " + file.string() + " cannot be read (" + sqlite3_errmsg(db) + ")";
        return nullptr;
    }
    {
        Statement s(db, "SELECT value FROM meta WHERE key = 'installation'");
        if (s && sqlite3_step(s.get()) == SQLITE_ROW) store->installation_ = Column(s.get(), 0);
    }
    // Reached for a new file, and so also after a move aside. Event ids start again in a new file,
    // and a new installation id keeps them distinct from those already sent.
    if (store->installation_.empty()) {
        std::random_device rd;
        char id[40];
        // Four 32-bit numbers as 8 hex digits each make 32 characters, which fit the 40-byte
        // buffer with the terminating null.
        std::snprintf(id, sizeof id, "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
        store->installation_ = id;
        Statement s(db, "INSERT OR REPLACE INTO meta (key, value) VALUES ('installation', ?)");
        if (s) {
            sqlite3_bind_text(s.get(), 1, id, -1, SQLITE_TRANSIENT);
            sqlite3_step(s.get());
        }
    }
    return store;
}

AnalyticsStore::~AnalyticsStore() {
    sqlite3_close(db_);
}

bool AnalyticsStore::LoadTotals() {
    // sum over no rows is NULL, so coalesce gives 0 for an empty table.
    const std::string sql =
        std::string("SELECT count(*), coalesce(sum(") + kRowBytes + "), 0) FROM events";
    Statement totals(db_, sql.c_str());
    if (!totals || sqlite3_step(totals.get()) != SQLITE_ROW) return false;
    count_ = static_cast<std::size_t>(sqlite3_column_int64(totals.get(), 0));
    bytes_ = static_cast<std::size_t>(sqlite3_column_int64(totals.get(), 1));
    // A missing row leaves the count as it was. Text that is not a number reads as 0, and a
    // negative number is raised to 0 so the unsigned cast cannot wrap.
    Statement drops(db_, "SELECT value FROM meta WHERE key = 'dropped'");
    if (drops && sqlite3_step(drops.get()) == SQLITE_ROW)
        unreportedDrops_ = static_cast<std::uint64_t>(
            std::max<sqlite3_int64>(0, std::strtoll(Column(drops.get(), 0).c_str(), nullptr, 10)));
    return true;
}

bool AnalyticsStore::SetDrops(std::uint64_t drops) {
    Statement s(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES ('dropped', ?)");
    if (!s) return false;
    const std::string text = std::to_string(drops);
    sqlite3_bind_text(s.get(), 1, text.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(s.get()) == SQLITE_DONE;
}

// Drops the oldest events until both limits hold. It runs inside Insert's transaction, so the
// deletions and the new drop count are committed or rolled back together, and Insert restores the
// counters on failure.
bool AnalyticsStore::Trim() {
    const std::string sql =
        std::string("SELECT id, ") + kRowBytes + " FROM events ORDER BY id LIMIT 256";
    std::uint64_t dropped = 0;
    // Works in rounds of up to 256 rows. With 1003 events and a limit of 1000, the inner loop
    // steps over three rows, last becomes the third id, and one DELETE removes all three; 300
    // surplus rows take two rounds.
    while (count_ > limits_.maxEvents || bytes_ > limits_.maxBytes) {
        Statement oldest(db_, sql.c_str());
        if (!oldest) return false;
        std::int64_t last = -1;
        while ((count_ > limits_.maxEvents || bytes_ > limits_.maxBytes) &&
               sqlite3_step(oldest.get()) == SQLITE_ROW) {
            last = sqlite3_column_int64(oldest.get(), 0);
            const auto bytes = static_cast<std::size_t>(sqlite3_column_int64(oldest.get(), 1));
            // Capped so that the unsigned total stops at 0 instead of wrapping.
            bytes_ -= std::min(bytes, bytes_);
            --count_;
            ++dropped;
        }
        if (last < 0) break;  // nothing left to drop
        Statement erase(db_, "DELETE FROM events WHERE id <= ?");
        if (!erase) return false;
        sqlite3_bind_int64(erase.get(), 1, last);
        if (sqlite3_step(erase.get()) != SQLITE_DONE) return false;
    }
    if (dropped == 0) return true;
    // Two counts: this one is kept in the file until an upload reports it, the other covers only
    // the time since opening.
    unreportedDrops_ += dropped;
    droppedSinceOpen_ += dropped;
    return SetDrops(unreportedDrops_);
}

bool AnalyticsStore::Insert(const std::vector<QueuedEvent>& events) {
    if (events.empty()) return true;
    // Trim and the loop change these counters before the commit, so the old values are kept for
    // the rollback path.
    const auto count = count_;
    const auto bytes = bytes_;
    const auto unreported = unreportedDrops_;
    const auto droppedSinceOpen = droppedSinceOpen_;
    // Takes the write lock up front, so a busy file fails here, before any row or counter has
    // changed.
    if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
    Statement s(db_, "INSERT INTO events (time_ms, session, name, params) VALUES (?, ?, ?, ?)");
    bool ok = static_cast<bool>(s);
    for (std::size_t i = 0; ok && i < events.size(); ++i) {
        const QueuedEvent& e = events[i];
        const std::string params = ParamsToJson(e.event.params);
        sqlite3_bind_int64(s.get(), 1, e.timeMs);
        sqlite3_bind_int64(s.get(), 2, e.session);
        sqlite3_bind_text(s.get(), 3, e.event.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s.get(), 4, params.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(s.get()) == SQLITE_DONE;
        // Readies the statement for the next event and ends the current insert; a write still in
        // progress would make COMMIT fail.
        sqlite3_reset(s.get());
        ++count_;
        bytes_ += e.event.name.size() + params.size();
    }
    // Trimming after the inserts lets the newest events stay: the batch's own events go only when
    // dropping all the older ones is not enough.
    if (ok) ok = Trim();
    if (ok && Exec(db_, "COMMIT")) return true;
    Exec(db_, "ROLLBACK");
    count_ = count;
    bytes_ = bytes;
    unreportedDrops_ = unreported;
    droppedSinceOpen_ = droppedSinceOpen;
    return false;
}

std::vector<QueuedEvent> AnalyticsStore::Oldest(std::size_t limit) {
    return ReadRows(db_, limit);
}

bool AnalyticsStore::Remove(const std::vector<std::int64_t>& ids, std::uint64_t reportedDrops) {
    if (ids.empty() && reportedDrops == 0) return true;
    if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
    // RETURNING yields one row for each event really deleted. An id that Trim dropped while its
    // upload was under way yields none, so its bytes are not subtracted twice.
    const std::string sql = std::string("DELETE FROM events WHERE id = ? RETURNING ") + kRowBytes;
    Statement s(db_, sql.c_str());
    bool ok = static_cast<bool>(s);
    std::size_t removed = 0, removedBytes = 0;
    for (std::size_t i = 0; ok && i < ids.size(); ++i) {
        sqlite3_bind_int64(s.get(), 1, ids[i]);
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            ++removed;
            removedBytes += static_cast<std::size_t>(sqlite3_column_int64(s.get(), 0));
        }
        ok = rc == SQLITE_DONE;
        sqlite3_reset(s.get());
    }
    // Only what the upload reported is taken off. If 5 were sent and 2 more were dropped
    // meanwhile, 7 minus 5 leaves 2 for the next batch.
    const std::uint64_t drops = unreportedDrops_ - std::min(reportedDrops, unreportedDrops_);
    if (ok && reportedDrops > 0) ok = SetDrops(drops);
    if (ok && Exec(db_, "COMMIT")) {
        // The counters change only after the commit, so a rollback has nothing to restore.
        count_ -= std::min(removed, count_);
        bytes_ -= std::min(removedBytes, bytes_);
        unreportedDrops_ = drops;
        return true;
    }
    Exec(db_, "ROLLBACK");
    return false;
}

std::optional<std::vector<QueuedEvent>> AnalyticsStore::ReadAll(const std::filesystem::path& file,
                                                                std::string& error) {
    sqlite3* db = nullptr;
    // Opened read-only and without the schema step, so a missing file is an error here and is not
    // created.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!Exec(db, "SELECT count(*) FROM events")) {
        error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return std::nullopt;
    }
    // The shift gives the largest positive signed value, since the limit is bound as a signed
    // 64-bit number.
    auto rows = ReadRows(db, static_cast<std::size_t>(-1) >> 1);
    sqlite3_close(db);
    return rows;
}

}  // namespace plat
