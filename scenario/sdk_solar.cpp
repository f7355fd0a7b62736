// sdk solar: the SolarEngine stand-in's start-up answers; `expect sent solar` reads its record.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "platform/solarengine/solar_engine.h"
#include "scenario/sdk_words.h"
#include "scenario/service_expectations.h"
#include "scenario/values.h"

namespace sim {

namespace {

// Shared by `init` and `attribution`: the pointer to member says which of the two answer fields to
// set, so both words check and convert their argument alike.
void Code(Session& s, std::span<const Word> args, int plat::SolarEngine::*answer,
          const char* usage) {
    if (args.size() != 1) throw ScriptError(std::string("usage: sdk solar ") + usage);
    s.Engine().Get<plat::SolarEngine>().*answer =
        static_cast<int>(Integer(args[0], "the answer code"));
}

void Delay(Session& s, std::span<const Word> args) {
    if (args.size() != 1) throw ScriptError("usage: sdk solar delay S");
    const double seconds = NumberIn(args[0], "the delay", 0, kMaxSeconds);
    s.Engine().Get<plat::SolarEngine>().answerDelay = seconds;
}

std::string ShowReport(const plat::SolarReport& r) {
    // The name comes first, then the report's own fields, then the custom ones, each list in its
    // stored order.
    std::string out = Quote(r.name);
    for (const auto* list : {&r.fields, &r.custom}) {
        for (const auto& [k, v] : *list) out += " " + k + "=" + Show(v);
    }
    return out;
}

}  // namespace

void AddSolarWords() {
    AddSdkNetwork(
        {"solar",
         "the SolarEngine analytics SDK",
         {{"init", "init CODE",
           "the start-up answer code (0 = started; an empty app key answers 101)",
           [](Session& s, std::span<const Word> a) {
               Code(s, a, &plat::SolarEngine::initAnswer, "init CODE");
           }},
          {"attribution", "attribution CODE", "the attribution answer code (0 = attribution found)",
           [](Session& s, std::span<const Word> a) {
               Code(s, a, &plat::SolarEngine::attributionAnswer, "attribution CODE");
           }},
          {"delay", "delay S", "seconds from the start-up request to its answers (default 0.5)",
           Delay}},
         [](Session& s) {
             // The mark is the number of reports so far, which is also the index of the next one.
             // With three recorded it becomes 3, and `expect sent` then ignores reports 0 to 2.
             auto& solar = s.Engine().Get<plat::SolarEngine>();
             solar.markedAt = solar.Reports().size();
         }});
}

void ExpectSent(Session& s, const Command& c) {
    Arity(c, 3, 40, "expect sent solar \"NAME\" [KEY=VALUE...]");
    if (c.words[2].raw != "solar")
        throw ScriptError("expect sent knows the network solar, not " + c.words[2].raw);
    const std::string& name = c.words[3].text;
    std::vector<std::pair<std::string, eng::Value>> wanted;
    for (std::size_t i = 4; i < c.words.size(); ++i) {
        const std::string& raw = c.words[i].raw;
        const auto eq = raw.find('=');
        if (eq == std::string::npos || eq == 0)
            throw ScriptError("a report field is KEY=VALUE, not " + raw);
        // The value is cut from the raw word and tokenized again by itself, so that it is read as
        // a script value of its own. It must come out as exactly one word, otherwise the pair is
        // refused.
        TokenizeResult t = Tokenize(raw.substr(eq + 1));
        if (!t.error.empty() || t.words.size() != 1)
            throw ScriptError("bad value in " + raw + (t.error.empty() ? "" : ": " + t.error));
        wanted.emplace_back(raw.substr(0, eq), s.Value(t.words[0]));
    }
    const auto& all = s.Engine().Get<plat::SolarEngine>().Reports();
    std::string found;
    bool ok = false;
    // Starts at the mark, held to the size of the list: with a mark of 3 and five reports, only
    // reports 3 and 4 are looked at.
    for (std::size_t i = std::min(s.Engine().Get<plat::SolarEngine>().markedAt, all.size());
         i < all.size(); ++i) {
        const plat::SolarReport& r = all[i];
        if (r.name != name) continue;
        // Limits the text of the message, not the search. The length is tested before appending,
        // so the last report is added whole and may take the text past 600 characters.
        if (found.size() < 600) found += (found.empty() ? "" : "; ") + ShowReport(r);
        // All wanted fields have to match within one report; they are not collected across
        // several. A missing field or a comparison without a result counts as no match, fields
        // that were not asked for are ignored, and with no pairs given the name alone is enough.
        ok = ok || std::all_of(wanted.begin(), wanted.end(), [&](const auto& kv) {
                 const eng::Value* v = r.Find(kv.first);
                 return v && Compare(*v, CompareOp::Eq, kv.second).value_or(false);
             });
    }
    std::string expected = "report " + Quote(name);
    for (const auto& [k, v] : wanted) expected += " " + k + "=" + Show(v);
    // An empty text here means that no report since the mark had the name; otherwise the reports
    // with that name are shown, so a wrong field value can be seen.
    s.Report(c, ok, expected, found.empty() ? "no such report since the mark" : found);
}

}  // namespace sim
