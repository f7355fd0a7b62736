#pragma once
// PrefsDb: the store's SQLite file. One connection, its checks at open, and the statements
// a flush reuses. Internal to the prefs module; Prefs is the public face.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/prefs/durability.h"
#include "engine/prefs/stored_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefsDb {
  public:
    enum class Failure {
        None,
        BadFile,  // corrupt, not a database, not our schema: move it aside
        // Cannot be read or written now (permissions, a read-only folder or mount, a broken
        // side file, locked, disk full): leave it alone. `values` holds what could be read
        // and `readable` says whether it could.
        Unavailable,
    };
    struct OpenResult {
        std::unique_ptr<PrefsDb> db;
        StoredValues values;
        Failure failure = Failure::None;
        std::string reason;
        bool readable = false;
    };
    // One row to save: the new value, or null to delete the key.
    struct Pending {
        std::string_view key;
        const StoredValue* value;
    };

    // Opens or creates the file, checks it and loads every row. Nothing is changed in a
    // file before it has been judged a healthy store.
    static OpenResult Open(const std::filesystem::path& file, Durability durability);
    static std::optional<StoredValue> ReadOne(const std::filesystem::path& file,
                                              std::string_view key);

    ~PrefsDb();
    PrefsDb(const PrefsDb&) = delete;
    PrefsDb& operator=(const PrefsDb&) = delete;

    // All of the changes in one transaction, or none of them.
    bool Commit(std::span<const Pending> changes, std::string& error);

  private:
    struct StmtDeleter {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

    explicit PrefsDb(sqlite3* db) : db_(db) {}
    std::string Prepare();
    bool Step(sqlite3_stmt* stmt, std::string& error);

    sqlite3* db_;
    Stmt begin_, commit_, rollback_, upsert_, erase_;
};

}  // namespace eng
