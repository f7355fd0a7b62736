// `bus-sim queue`: prints the analytics events waiting in an installation's queue;
// `expect queued N ["NAME"]` checks the running game's queue.
#include <ctime>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/services/analytics_contract.h"
#include "platform/firebase/analytics.h"
#include "platform/firebase/analytics_queue.h"
#include "platform/firebase/analytics_store.h"
#include "scenario/queue_listing.h"
#include "scenario/service_expectations.h"
#include "scenario/tokenizer.h"
#include "scenario/values.h"

namespace sim {

namespace {

// Formats one event for the listing. The time is stored in milliseconds; the division drops the
// fraction and the date is printed in UTC.
std::string Line(const plat::QueuedEvent& e) {
    const std::time_t t = static_cast<std::time_t>(e.timeMs / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::string out = std::to_string(e.id) + "  " + when + "  session " +
                      std::to_string(e.session) + "  " + Quote(e.event.name);
    for (const auto& [k, v] : e.event.params) out += " " + k + "=" + Show(v);
    return out;
}

}  // namespace

// An absent queue is a normal answer and returns 0; a file that exists but cannot be read returns
// 1.
int RunQueue(const RunOptions& options, std::ostream& out) {
    const std::filesystem::path dir =
        options.dataDir.empty() ? eng::Prefs::DefaultLocation().parent_path() : options.dataDir;
    const std::filesystem::path file = dir / "analytics.sqlite";
    std::error_code ec;
    // With `ec` passed, a failed lookup gives false instead of throwing, so it is answered like an
    // absent file.
    if (!std::filesystem::exists(file, ec)) {
        out << "no analytics queue in " << dir.string() << "\n";
        return 0;
    }
    std::string error;
    auto rows = plat::AnalyticsStore::ReadAll(file, error);
    if (!rows) {
        out << "bus-sim: cannot read " << file.string() << ": " << error << "\n";
        return 1;
    }
    for (const auto& e : *rows) out << Line(e) << "\n";
    out << rows->size() << " events queued in " << file.string() << "\n";
    return 0;
}

// Counts the queued events, all of them or those with the given name, and reports the count
// against N.
void ExpectQueued(Session& s, const Command& c) {
    Arity(c, 2, 3, "expect queued N [\"NAME\"]");
    double want = 0;
    if (!eng::AsNumber(s.Value(c.words[2]), want))
        throw ScriptError("the number of queued events is a number, not " + c.words[2].raw);
    auto* queue = s.Engine().Get<plat::FirebaseAnalytics>().Queue();
    if (!queue) throw ScriptError("this game keeps no analytics queue");
    const std::string name = c.words.size() > 3 ? c.words[3].text : "";
    std::size_t n = 0;
    std::string found;
    // At most 100000 events are asked for, which bounds what can be counted.
    for (const auto& e : queue->Snapshot(100000)) {
        if (!name.empty() && e.event.name != name) continue;
        // The count goes on after the list of names is full. A name is added only while the text
        // is under 400 characters, so a long queue keeps the message short without changing the
        // result.
        ++n;
        if (found.size() < 400) found += (found.empty() ? "" : "; ") + Quote(e.event.name);
    }
    std::string what = std::to_string(static_cast<long long>(want)) + " queued" +
                       (name.empty() ? "" : " " + Quote(name));
    s.Report(c, static_cast<double>(n) == want, what,
             std::to_string(n) + (found.empty() ? "" : ": " + found));
}

// Checks every recorded event against the contract. With no events at all the expectation holds.
void ExpectContract(Session& s, const Command& c) {
    Arity(c, 1, 1, "expect contract");
    std::string found;
    std::size_t bad = 0;
    const auto& events = s.Engine().Get<plat::FirebaseAnalytics>().Events();
    for (const plat::AnalyticsEvent& e : events) {
        const std::string why = game::ContractViolation(e);
        if (why.empty()) continue;
        // All violations are counted, but only the first five are explained: seven bad events give
        // "7 outside it" and five reasons.
        if (++bad <= 5) found += (found.empty() ? "" : "; ") + why;
    }
    s.Report(c, bad == 0, "all " + std::to_string(events.size()) + " events in the contract",
             std::to_string(bad) + " outside it: " + found);
}

}  // namespace sim
