#include "engine/prefs/prefs_db.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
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

// Only what says the file itself is not a usable store moves it aside; everything else
// (permissions, read-only media, locks, a full disk, I/O errors) leaves it alone.
PrefsDb::Failure Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // SQL the file's schema does not fit
        case SQLITE_MISMATCH:
            return PrefsDb::Failure::BadFile;
        default:
            return PrefsDb::Failure::Unavailable;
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

struct Verdict {
    PrefsDb::Failure failure;
    std::string reason;
    bool worthReading = true;  // false: the data is not ours to read (a newer version's)
};

std::filesystem::path SideFile(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path side = file;
    side += suffix;
    return side;
}

constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Judges a file before SQLite sees it: SQLite would delete a log lying beside a main file
// shorter than a page, and nothing of a store is ever deleted. A file the process cannot
// read, or a side file that is not a file, says nothing about the store itself.
std::optional<Verdict> SniffFile(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    using F = PrefsDb::Failure;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        return Verdict{F::Unavailable, ec.message()};
    if (!fs::exists(status)) return std::nullopt;  // a new store
    if (!fs::is_regular_file(status)) return Verdict{F::BadFile, "not a regular file"};
    for (const char* suffix : kSideFiles) {
        const fs::file_status side = fs::status(SideFile(file, suffix), ec);
        if (fs::exists(side) && !fs::is_regular_file(side))
            return Verdict{F::Unavailable, SideFile(file, suffix).string() + " is not a file"};
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return Verdict{F::Unavailable, ec.message()};
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Verdict{F::Unavailable, std::string("cannot be read: ") + std::strerror(errno)};
    char header[sizeof kSqliteHeader] = {};
    const ssize_t got = ::read(fd, header, sizeof header);
    const int readError = errno;
    ::close(fd);
    if (size == 0) {
        const std::uintmax_t walSize = fs::file_size(SideFile(file, "-wal"), ec);
        if (!ec && walSize > 0) return Verdict{F::BadFile, "empty file beside a write-ahead log"};
        return std::nullopt;  // created but never written: as good as new
    }
    if (got < 0)
        return Verdict{F::Unavailable, std::string("cannot be read: ") + std::strerror(readError)};
    if (size < kMinPageSize || got != static_cast<ssize_t>(sizeof header) ||
        std::memcmp(header, kSqliteHeader, sizeof header) != 0) {
        return Verdict{F::BadFile, "not a database"};
    }
    return std::nullopt;
}

// Whether a side file holds data a reader must see (a log not yet checkpointed).
bool SideFilesHoldData(const std::filesystem::path& file) {
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code ec;
        const auto path = SideFile(file, suffix);
        if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0)
            return true;
    }
    return false;
}

// A file: URI for read-only opens; every byte outside the unreserved set is escaped.
std::string FileUri(const std::filesystem::path& file, const char* params) {
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + params;
}

// Our application id and schema version, and the columns every statement needs.
std::optional<Verdict> CheckSchema(sqlite3* db, bool& fresh) {
    using F = PrefsDb::Failure;
    sqlite3_int64 objects = 0, version = 0, appId = 0;
    int rc;
    if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA application_id", appId)) != SQLITE_OK) {
        return Verdict{Classify(rc), Describe(db, rc)};
    }
    fresh = objects == 0 && version == 0 && appId == 0;
    if (fresh) return std::nullopt;
    if (appId == kApplicationId && version > kSchemaVersion) {
        // A later version of the game wrote it: keep the player's data for that version.
        return Verdict{F::Unavailable,
                       "written by a newer version (schema " + std::to_string(version) + ")",
                       false};
    }
    if (appId != kApplicationId || version != kSchemaVersion) {
        return Verdict{F::BadFile, "not a preference store (application id " +
                                       std::to_string(appId) + ", schema " +
                                       std::to_string(version) + ")"};
    }
    return std::nullopt;
}

// Every row into `values`; rows that do not hold a value of their kind are skipped.
int LoadRows(sqlite3* db, const std::filesystem::path& file, StoredValues& values) {
    sqlite3_stmt* load = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &load, nullptr);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
        std::optional<StoredValue> value = Decode(load, 1, 2);
        if (sqlite3_column_type(load, 0) != SQLITE_TEXT || !value) {
            ++skipped;
            continue;
        }
        values.insert_or_assign(ColumnText(load, 0), std::move(*value));
    }
    sqlite3_finalize(load);
    if (rc != SQLITE_DONE) return rc;
    if (skipped > 0) {
        Log::Warning("Prefs: ignored " + std::to_string(skipped) + " unreadable entries in " +
                     file.string());
    }
    return SQLITE_OK;
}

// A connection that reads and changes nothing: without a log to replay the file is opened
// immutable (no side files made, so a read-only folder or mount does too); with one,
// read-only through the log. Null when the file cannot be opened.
Connection OpenForReading(const std::filesystem::path& file) {
    const char* params = SideFilesHoldData(file) ? "mode=ro" : "immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(FileUri(file, params).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) return nullptr;
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

// Reads a store that cannot be written, changing nothing.
bool ReadOnly(const std::filesystem::path& file, StoredValues& values) {
    const Connection db = OpenForReading(file);
    if (!db) return false;
    sqlite3* raw = db.get();
    bool fresh = false;
    if (CheckSchema(raw, fresh) || fresh) return false;
    StoredValues read;
    if (LoadRows(raw, file, read) != SQLITE_OK) return false;
    values = std::move(read);
    return true;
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

PrefsDb::OpenResult PrefsDb::Open(const std::filesystem::path& file, Durability durability) {
    OpenResult result;
    auto fail = [&](Failure failure, std::string reason, bool worthReading = true) {
        result.db.reset();  // closed before any read-only look
        result.values.clear();
        result.failure = failure;
        result.reason = std::move(reason);
        if (failure == Failure::Unavailable && worthReading)
            result.readable = ReadOnly(file, result.values);
        return std::move(result);
    };
    auto failRc = [&](sqlite3* raw, int rc) { return fail(Classify(rc), Describe(raw, rc)); };

    if (std::optional<Verdict> v = SniffFile(file)) return fail(v->failure, v->reason);
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    result.db.reset(new PrefsDb(raw));  // owns the handle even when the open failed
    if (rc != SQLITE_OK) return failRc(raw, rc);
    // SQLite quietly opens a write-protected file read-only.
    if (sqlite3_db_readonly(raw, "main") == 1) return fail(Failure::Unavailable, "read-only");
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // A setting of this connection, not of the file. PowerSafe (FULL) syncs the log at every
    // commit: a flush that returned survives a power cut, not only a crash. Flushes are few
    // (a handful a level), so the sync is cheap enough.
    if ((rc = sqlite3_exec(raw, SynchronousPragma(durability), nullptr, nullptr, nullptr)) !=
        SQLITE_OK)
        return failRc(raw, rc);

    // Judged first, read-only: nothing is changed in a file that is not a healthy store.
    std::string check;
    if ((rc = QueryText(raw, "PRAGMA quick_check(1)", check)) != SQLITE_OK) return failRc(raw, rc);
    if (check != "ok") return fail(Failure::BadFile, "failed its check: " + check);
    bool fresh = false;
    if (std::optional<Verdict> v = CheckSchema(raw, fresh))
        return fail(v->failure, v->reason, v->worthReading);
    if (fresh && (rc = sqlite3_exec(raw, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failRc(raw, rc);
    if (std::string error = result.db->Prepare(); !error.empty()) {
        return fail(Failure::BadFile, error);
    }

    std::string mode;
    if ((rc = QueryText(raw, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return failRc(raw, rc);
    if (mode != "wal") {
        Log::Warning("Prefs: " + file.string() + " cannot use a write-ahead log, using " + mode);
    }
    if ((rc = LoadRows(raw, file, result.values)) != SQLITE_OK) {
        return failRc(raw, rc);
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
    const Connection db = OpenForReading(file);
    if (!db) return std::nullopt;
    sqlite3* raw = db.get();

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
