/*
 * Keeps a list of scheduled notifications, mirrors it to a JSON file and hands over each one when
 * its time comes. Open loads the list and settles what fell due in the meantime; after that, each
 * change to the list goes through Save. Animate compares fire times with Now on each call and
 * passes due entries to Deliver, which records them and posts the listener calls to the engine.
 * Arrive takes that same route without touching the pending list.
 */
#include "platform/notifications/local_notifications.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace plat {

namespace {

nlohmann::json ToJson(const PendingNotification& p) {
    const Notification& n = p.notification;
    return {{"id", p.id},
            {"channel", p.channelId},
            {"title", n.title},
            {"text", n.text},
            {"fireTime", n.fireTime},
            {"smallIcon", n.smallIcon},
            {"repeat", n.repeatInterval},
            {"group", n.group},
            {"style", n.style}};
}

// The id, channel, title, text and fire time are required: at() throws when one is missing, and
// Open then rejects the whole file. The other fields fall back to defaults.
PendingNotification FromJson(const nlohmann::json& j) {
    PendingNotification p;
    p.id = j.at("id").get<int>();
    p.channelId = j.at("channel").get<std::string>();
    Notification& n = p.notification;
    n.title = j.at("title").get<std::string>();
    n.text = j.at("text").get<std::string>();
    n.fireTime = j.at("fireTime").get<double>();
    n.smallIcon = j.value("smallIcon", "");
    n.repeatInterval = j.value("repeat", 0.0);
    n.group = j.value("group", "");
    n.style = j.value("style", 0);
    return p;
}

}  // namespace

LocalNotifications::LocalNotifications(eng::Engine& engine) : engine_(engine) {
    using namespace std::chrono;
    // Holds the epoch time at which the engine's real time was zero. If the clock reads 1000 when
    // realTime is 5, the base is 995, and at realTime 8 Now gives 1003.
    epochBase_ = duration<double>(system_clock::now().time_since_epoch()).count() -
                 engine.GetTime().realTime;
}

double LocalNotifications::Now() const {
    return epochBase_ + engine_.GetTime().realTime;
}

void LocalNotifications::SetNow(double epochSeconds) {
    epochBase_ = epochSeconds - engine_.GetTime().realTime;
}

std::string LocalNotifications::FormatTime(double epochSeconds) {
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &tm);
    return out;
}

bool LocalNotifications::Open(const std::filesystem::path& file) {
    file_ = file;
    pending_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    try {
        std::ifstream in(file);
        const nlohmann::json doc = nlohmann::json::parse(in);
        nextId_ = std::max(1, doc.value("nextId", 1));
        for (const auto& j : doc.at("pending")) pending_.push_back(FromJson(j));
    } catch (const std::exception& e) {
        eng::Log::Warning("Notifications: " + file.string() +
                          " cannot be read, starting with none pending (" + e.what() + ")");
        // An entry that throws halfway through the list leaves the earlier ones loaded, so they
        // are dropped here.
        pending_.clear();
        return false;
    }
    // What came due while the app was closed was shown by the system.
    const double now = Now();
    // These go straight to the delivered list and not through Deliver, so no listener hears of
    // them.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->notification.fireTime <= now) {
            delivered_.push_back(it->notification);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Keeps the next fresh id above each pending one, even if the stored counter is lower: with
    // ids 3 and 7 pending it becomes at least 8.
    for (const auto& p : pending_) nextId_ = std::max(nextId_, p.id + 1);
    return true;
}

void LocalNotifications::Save() {
    // Without a file from Open, the list lives in memory only.
    if (file_.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : pending_) list.push_back(ToJson(p));
    const nlohmann::json doc = {{"nextId", nextId_}, {"pending", list}};
    // Write aside and rename, so an abrupt end leaves the old list or the new one.
    auto tmp = file_;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << doc.dump();
        if (!out) {
            eng::Log::Warning("Notifications: cannot write " + tmp.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file_, ec);
    if (ec) eng::Log::Warning("Notifications: cannot replace " + file_.string());
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
}

int LocalNotifications::Schedule(const Notification& n, std::string_view channelId, int id) {
    // Dropping the old entry first keeps ids unique in the list; the replacement goes to the end.
    std::erase_if(pending_, [&](const PendingNotification& p) { return p.id == id; });
    pending_.push_back({id, std::string(channelId), n});
    nextId_ = std::max(nextId_, id + 1);
    Save();
    return id;
}

int LocalNotifications::Schedule(const Notification& n, std::string_view channelId) {
    // The callee raises nextId_ past the id it is given, so the next call gets a different one.
    return Schedule(n, channelId, nextId_);
}

void LocalNotifications::Cancel(int id) {
    // An unknown id changes nothing, so the file is not rewritten.
    if (std::erase_if(pending_, [&](const PendingNotification& p) { return p.id == id; })) Save();
}

std::uint64_t LocalNotifications::AddReceivedListener(Listener fn) {
    listeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void LocalNotifications::RemoveReceivedListener(std::uint64_t id) {
    std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
}

void LocalNotifications::Arrive(Notification n) {
    Deliver(std::move(n));
}

void LocalNotifications::Deliver(Notification n) {
    delivered_.push_back(n);
    // Heard on the main thread at the start of the next frame, by whoever listens then.
    engine_.Post([this, n = std::move(n)] {
        // Iterates over a copy, because a callback may add or remove listeners and so change the
        // member vector. One removed during this round is still called from the copy; one added
        // waits for the next notification.
        auto listeners = listeners_;
        for (auto& [id, fn] : listeners) {
            if (fn) fn(n);
        }
    });
}

void LocalNotifications::Animate(float, float) {
    if (pending_.empty()) return;
    const double now = Now();
    bool changed = false;
    // The index moves on only past entries that stay, since erasing slides the next one into
    // position i. With entries 0 and 1 both due, each is handled at i = 0.
    for (std::size_t i = 0; i < pending_.size();) {
        if (pending_[i].notification.fireTime > now) {
            ++i;
            continue;
        }
        // Moved out before the erase, which destroys the entry.
        Notification n = std::move(pending_[i].notification);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        Deliver(std::move(n));
    }
    // One write covers all the entries removed in this pass.
    if (changed) Save();
}

}  // namespace plat
