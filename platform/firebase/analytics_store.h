#pragma once
// AnalyticsStore: the durable queue of analytics events, one SQLite file beside the
// preference store (WAL journal, synced at every commit, so a committed batch survives a
// power cut). Events leave it only by Remove, after the server accepted them, or as the
// oldest when the queue outgrows its cap (counted, and the count goes to the server with the
// next batch). A file that cannot be opened or is not a queue is moved aside, reported once,
// and a fresh queue takes its place.
// Not thread-safe: its owner serialises the calls.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/durability.h"
#include "platform/firebase/analytics.h"

struct sqlite3;

namespace plat {

struct QueuedEvent {
    std::int64_t id = 0;  // stable: the same event always carries the same id
    std::int64_t timeMs = 0;
    std::int64_t session = 0;
    AnalyticsEvent event;
    std::size_t storedBytes = 0;  // its name and parameters as stored (read back only)
};

// How large the queue may grow (while the server cannot be reached): past either bound the
// oldest events are dropped.
struct QueueLimits {
    std::size_t maxEvents = 10000;
    std::size_t maxBytes = std::size_t{4} << 20;
};

struct StoreOptions {
    QueueLimits limits;
    eng::Durability durability = eng::Durability::PowerSafe;
};

class AnalyticsStore {
  public:
    // Null, with `error` set, when not even a fresh file can be made.
    static std::unique_ptr<AnalyticsStore> Open(const std::filesystem::path& file,
                                                std::string& error, StoreOptions options = {});
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // One transaction, with the trimming to the limits; false (nothing written) on failure.
    bool Insert(const std::vector<QueuedEvent>& events);
    std::vector<QueuedEvent> Oldest(std::size_t limit);
    // Removes what the server accepted, and takes the dropped events the batch reported off
    // the count still to report; one transaction.
    bool Remove(const std::vector<std::int64_t>& ids, std::uint64_t reportedDrops = 0);
    std::size_t Count() const { return count_; }
    std::size_t Bytes() const { return bytes_; }
    // Events dropped for the limits and not yet reported to the server.
    std::uint64_t UnreportedDrops() const { return unreportedDrops_; }
    // Events dropped for the limits since this store was opened.
    std::uint64_t DroppedSinceOpen() const { return droppedSinceOpen_; }
    // A random id made once per installation, so ids are unique across devices.
    const std::string& InstallationId() const { return installation_; }
    const std::filesystem::path& File() const { return file_; }
    // Set when the file was moved aside at open.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }

    // Reads a queue file without changing it (the runner's print).
    static std::optional<std::vector<QueuedEvent>> ReadAll(const std::filesystem::path& file,
                                                           std::string& error);

  private:
    AnalyticsStore(std::filesystem::path file, sqlite3* db, QueueLimits limits)
        : file_(std::move(file)), db_(db), limits_(limits) {}
    bool LoadTotals();
    // Inside Insert's transaction: drops the oldest rows until the queue is within its limits.
    bool Trim();
    bool SetDrops(std::uint64_t drops);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    QueueLimits limits_;
    std::size_t count_ = 0, bytes_ = 0;
    std::uint64_t unreportedDrops_ = 0, droppedSinceOpen_ = 0;
    std::string installation_;
    std::optional<std::filesystem::path> movedAside_;
};

// The parameters as JSON text ([[key, value], ...], order and kinds kept) and back.
std::string ParamsToJson(const FirebaseAnalytics::Params& params);
FirebaseAnalytics::Params ParamsFromJson(const std::string& text);

}  // namespace plat
