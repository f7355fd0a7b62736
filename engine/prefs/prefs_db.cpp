#include "engine/prefs/prefs_db.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <type_traits>

#include "engine/core/log.h"

namespace eng {
namespace {

// The kind column holds the StoredValue index.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;
static_assert(std::is_same_v<std::variant_alternative_t<kKindInt, StoredValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindFloat, StoredValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindString, StoredValue>, std::string>);

constexpr int kSchemaVersion = 1;
constexpr int kApplicationId = 0x42555350;  // "BUSP": tells our file from any other database
constexpr int kBusyTimeoutMs = 1000;
constexpr char kSqliteHeader[] = "SQLite format 3";  // 16 bytes with its terminating zero
constexpr std::uintmax_t kMinPageSize = 512;

// The value column has no declared type so SQLite keeps each value's own storage class.
constexpr char kCreateSchema[] =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA application_id = 1112888144;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1112888144 && kSchemaVersion == 1, "keep kCreateSchema in step");

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

PrefsDb::Failure Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
            return PrefsDb::Failure::Unavailable;
        default:
            return PrefsDb::Failure::BadFile;
    }
}

std::string Describe(sqlite3* db, int rc) {
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    return message ? message : sqlite3_errstr(rc);
}

// Runs a constant statement and hands its first row, if any, to `read`.
int QueryRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& read) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) read(stmt);
    const int finalRc = sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? finalRc : rc;
}

int QueryInt(sqlite3* db, const char* sql, sqlite3_int64& out) {
    return QueryRow(db, sql, [&](sqlite3_stmt* stmt) { out = sqlite3_column_int64(stmt, 0); });
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    const int bytes = sqlite3_column_bytes(stmt, col);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    return QueryRow(db, sql, [&](sqlite3_stmt* stmt) { out = ColumnText(stmt, 0); });
}

// Empty when the row does not hold a value of its kind (a hand-edited or foreign row).
std::optional<StoredValue> Decode(sqlite3_stmt* stmt, int kindCol, int valueCol) {
    if (sqlite3_column_type(stmt, kindCol) != SQLITE_INTEGER) return std::nullopt;
    const int type = sqlite3_column_type(stmt, valueCol);
    switch (sqlite3_column_int64(stmt, kindCol)) {
        case kKindInt: {
            if (type != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 v = sqlite3_column_int64(stmt, valueCol);
            if (v < INT_MIN || v > INT_MAX) return std::nullopt;
            return StoredValue(static_cast<int>(v));
        }
        case kKindFloat: {
            // SQLite turns a bound NaN into NULL, so NULL is how a NaN comes back.
            if (type == SQLITE_NULL) return StoredValue(std::numeric_limits<float>::quiet_NaN());
            if (type != SQLITE_FLOAT) return std::nullopt;
            const double v = sqlite3_column_double(stmt, valueCol);
            if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;
            return StoredValue(static_cast<float>(v));
        }
        case kKindString:
            if (type != SQLITE_TEXT) return std::nullopt;
            return StoredValue(ColumnText(stmt, valueCol));
        default:
            return std::nullopt;
    }
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty text must stay text.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* stmt, int index, const StoredValue& value) {
    if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(stmt, index, *i);
    if (const float* f = std::get_if<float>(&value)) {
        return std::isnan(*f) ? sqlite3_bind_null(stmt, index)
                              : sqlite3_bind_double(stmt, index, static_cast<double>(*f));
    }
    return BindText(stmt, index, std::get<std::string>(value));
}

// Refuses a file that cannot be a database before SQLite sees it: SQLite would delete a
// log lying beside a main file shorter than a page, and nothing of a bad store is deleted.
std::optional<std::string> SniffFile(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return std::nullopt;  // a new store
    if (!fs::is_regular_file(status)) return "not a regular file";
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return ec.message();
    if (size == 0) {
        fs::path wal = file;
        wal += "-wal";
        const std::uintmax_t walSize = fs::file_size(wal, ec);
        if (!ec && walSize > 0) return "empty file beside a write-ahead log";
        return std::nullopt;  // created but never written: as good as new
    }
    char header[sizeof kSqliteHeader] = {};
    std::ifstream in(file, std::ios::binary);
    if (size < kMinPageSize || !in.read(header, sizeof header) ||
        std::memcmp(header, kSqliteHeader, sizeof header) != 0) {
        return "not a database";
    }
    return std::nullopt;
}

}  // namespace

void PrefsDb::StmtDeleter::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

PrefsDb::~PrefsDb() {
    // Statements first, so the connection really closes (and checkpoints its WAL) here.
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    erase_.reset();
    sqlite3_close_v2(db_);
}

PrefsDb::OpenResult PrefsDb::Open(const std::filesystem::path& file) {
    OpenResult result;
    auto fail = [&](Failure failure, std::string reason) {
        result.db.reset();
        result.values.clear();
        result.failure = failure;
        result.reason = std::move(reason);
        return std::move(result);
    };

    if (std::optional<std::string> bad = SniffFile(file)) return fail(Failure::BadFile, *bad);
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    result.db.reset(new PrefsDb(raw));  // owns the handle even when the open failed
    if (rc != SQLITE_OK) return fail(Classify(rc), Describe(raw, rc));
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    std::string check;
    if ((rc = QueryText(raw, "PRAGMA quick_check(1)", check)) != SQLITE_OK) {
        return fail(Classify(rc), Describe(raw, rc));
    }
    if (check != "ok") return fail(Failure::BadFile, "failed its check: " + check);

    sqlite3_int64 objects = 0, version = 0, appId = 0;
    if ((rc = QueryInt(raw, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK ||
        (rc = QueryInt(raw, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryInt(raw, "PRAGMA application_id", appId)) != SQLITE_OK) {
        return fail(Classify(rc), Describe(raw, rc));
    }
    const bool fresh = objects == 0 && version == 0 && appId == 0;
    if (!fresh && appId == kApplicationId && version > kSchemaVersion) {
        // A later version of the game wrote it: keep the player's data for that version.
        return fail(Failure::Unavailable,
                    "written by a newer version (schema " + std::to_string(version) + ")");
    }
    if (!fresh && (appId != kApplicationId || version != kSchemaVersion)) {
        return fail(Failure::BadFile, "not a preference store (application id " +
                                          std::to_string(appId) + ", schema " +
                                          std::to_string(version) + ")");
    }

    std::string mode;
    if ((rc = QueryText(raw, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) {
        return fail(Classify(rc), Describe(raw, rc));
    }
    if (mode != "wal") {
        Log::Warning("Prefs: " + file.string() + " cannot use a write-ahead log, using " + mode);
    }
    if ((rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) !=
            SQLITE_OK ||
        (fresh &&
         (rc = sqlite3_exec(raw, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)) {
        return fail(Classify(rc), Describe(raw, rc));
    }
    if (std::string error = result.db->Prepare(); !error.empty()) {
        return fail(Failure::BadFile, error);
    }

    sqlite3_stmt* load = nullptr;
    rc = sqlite3_prepare_v2(raw, "SELECT key, kind, value FROM prefs", -1, &load, nullptr);
    if (rc != SQLITE_OK) return fail(Classify(rc), Describe(raw, rc));
    Stmt loadOwner(load);
    int skipped = 0;
    while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
        std::optional<StoredValue> value = Decode(load, 1, 2);
        if (sqlite3_column_type(load, 0) != SQLITE_TEXT || !value) {
            ++skipped;
            continue;
        }
        result.values.insert_or_assign(ColumnText(load, 0), std::move(*value));
    }
    if (rc != SQLITE_DONE) return fail(Classify(rc), Describe(raw, rc));
    if (skipped > 0) {
        Log::Warning("Prefs: ignored " + std::to_string(skipped) + " unreadable entries in " +
                     file.string());
    }
    return result;
}

std::string PrefsDb::Prepare() {
    const std::pair<Stmt*, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const auto& [stmt, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        stmt->reset(raw);
        if (rc != SQLITE_OK) return Describe(db_, rc);
    }
    return {};
}

bool PrefsDb::Step(sqlite3_stmt* stmt, std::string& error) {
    const int rc = sqlite3_step(stmt);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) error = Describe(db_, rc);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool PrefsDb::Commit(std::span<const Pending> changes, std::string& error) {
    if (!Step(begin_.get(), error)) return false;
    bool ok = true;
    for (const Pending& change : changes) {
        sqlite3_stmt* stmt = change.value ? upsert_.get() : erase_.get();
        int rc = BindText(stmt, 1, change.key);
        if (rc == SQLITE_OK && change.value) {
            rc = sqlite3_bind_int(stmt, 2, static_cast<int>(change.value->index()));
            if (rc == SQLITE_OK) rc = BindValue(stmt, 3, *change.value);
        }
        if (rc != SQLITE_OK) {
            error = Describe(db_, rc);
            sqlite3_clear_bindings(stmt);
            ok = false;
            break;
        }
        if (!(ok = Step(stmt, error))) break;
    }
    if (ok) ok = Step(commit_.get(), error);
    if (!ok && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        Step(rollback_.get(), ignored);
    }
    return ok;
}

std::optional<StoredValue> PrefsDb::ReadOne(const std::filesystem::path& file,
                                            std::string_view key) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) return std::nullopt;
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        return std::nullopt;
    }
    Stmt owner(stmt);
    if (BindText(stmt, 1, key) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW)
        return std::nullopt;
    return Decode(stmt, 0, 1);
}

}  // namespace eng
