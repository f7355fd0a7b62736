#pragma once
// AnalyticsStore: the durable queue of analytics events, one SQLite file beside the
// preference store (WAL journal; every batch of inserts is one transaction). Events leave it
// only by Remove, after the server accepted them. A file that cannot be opened or is not a
// queue is moved aside, reported once, and a fresh queue takes its place.
// Not thread-safe: one thread (the queue's writer) uses it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/firebase/analytics.h"

struct sqlite3;

namespace plat {

struct QueuedEvent {
    std::int64_t id = 0;  // stable: the same event always carries the same id
    std::int64_t timeMs = 0;
    std::int64_t session = 0;
    AnalyticsEvent event;
};

class AnalyticsStore {
  public:
    // Null, with `error` set, when not even a fresh file can be made.
    static std::unique_ptr<AnalyticsStore> Open(const std::filesystem::path& file,
                                                std::string& error);
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // One transaction; false (nothing written) on failure.
    bool Insert(const std::vector<QueuedEvent>& events);
    std::vector<QueuedEvent> Oldest(std::size_t limit);
    bool Remove(const std::vector<std::int64_t>& ids);
    std::size_t Count();
    // A random id made once per installation, so ids are unique across devices.
    const std::string& InstallationId() const { return installation_; }
    const std::filesystem::path& File() const { return file_; }
    // Set when the file was moved aside at open.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }

    // Reads a queue file without changing it (the runner's print).
    static std::optional<std::vector<QueuedEvent>> ReadAll(const std::filesystem::path& file,
                                                           std::string& error);

  private:
    AnalyticsStore(std::filesystem::path file, sqlite3* db) : file_(std::move(file)), db_(db) {}

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::string installation_;
    std::optional<std::filesystem::path> movedAside_;
};

// The parameters as JSON text ([[key, value], ...], order and kinds kept) and back.
std::string ParamsToJson(const FirebaseAnalytics::Params& params);
FirebaseAnalytics::Params ParamsFromJson(const std::string& text);

}  // namespace plat
