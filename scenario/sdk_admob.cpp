// sdk admob: the simulated AdMob SDK (the shared ad-network words, plus `advance-clock`),
// and `expect request admob KEY=VALUE...`, `expect sdkpref KEY == VALUE`.
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "game/ads/admob_manager.h"
#include "platform/admob/mobile_ads.h"
#include "scenario/admob_expectations.h"
#include "scenario/sdk_ad_network.h"
#include "scenario/values.h"

namespace sim {

namespace {

using plat::adsim::AdKind;

void CheckCode(const std::string& code) {
    if (!plat::admob::IsErrorCodeName(code))
        throw ScriptError("unknown AdMob error code " + code + " (" +
                          plat::admob::ErrorCodeNames() + ")");
}

// What the game's AdMob adapter names unit INDEX of a kind in the simulation: its unit id,
// or for a banner the key of the unit's view.
std::optional<std::string> UnitId(Session& s, AdKind kind, int index) {
    const auto* admob = s.Engine().FindComponent<game::AdmobManager>(true);
    // The negative test has to come before the cast on the next line: -1 turned into a size_t
    // would be a huge index.
    if (!admob || index < 0) return std::nullopt;
    const auto i = static_cast<std::size_t>(index);
    const std::vector<std::string>* ids = nullptr;
    // The list cases only pick a vector and leave the bounds check to the end, while Banner
    // returns from inside the switch. That is why ids can be dereferenced below without a null
    // test; a new AdKind needs a case here that sets ids or returns.
    switch (kind) {
        case AdKind::Interstitial:
            ids = &admob->InterstitialAdId;
            break;
        case AdKind::Rewarded:
            ids = &admob->RewardedAdId;
            break;
        case AdKind::RewardedInterstitial:
            ids = &admob->RewardedInterstitialAdId;
            break;
        case AdKind::AppOpen:
            ids = &admob->_AppOpenAdId;
            break;
        case AdKind::Banner:
            // Two different answers: an index past the list is no unit at all (nullopt), while a
            // listed unit with a null view gives an empty string, so the caller can tell hidden
            // from missing.
            if (i >= admob->_bannerViews.size()) return std::nullopt;
            if (const auto& view = admob->_bannerViews[i]) return view->Key();
            return std::string();  // a unit whose view does not exist is hidden
    }
    if (i >= ids->size()) return std::nullopt;
    return (*ids)[i];
}

// Refuses a negative number or more than 30 days (30 * 86400 = 2,592,000 seconds) before the SDK's
// clock is touched, so a bad argument leaves the clock where it was.
void AdvanceClock(Session& s, std::span<const Word> args) {
    if (args.size() != 1) throw ScriptError("usage: sdk admob advance-clock SECONDS");
    // The clock only moves (no frames run), so days are fine: up to 30.
    const double seconds = NumberIn(args[0], "the seconds", 0, 30 * 86400);
    s.Engine().Get<plat::admob::MobileAds>().AdvanceClock(seconds);
}

}  // namespace

void AddAdmobWords() {
    AddAdNetwork({
        "admob",
        "the AdMob SDK",
        [](Session& s) -> plat::adsim::AdNetworkSim& {
            return s.Engine().Get<plat::admob::MobileAds>();
        },
        UnitId,
        CheckCode,
        {{"advance-clock", "advance-clock SECONDS",
          "move the SDK's wall clock on (an app left alone for hours), for ad expiry",
          AdvanceClock}},
    });
}

void ExpectRequest(Session& s, const Command& c) {
    if (c.words.size() < 4 || c.words[2].raw != "admob")
        throw ScriptError("usage: expect request admob KEY=VALUE...");
    const auto& all = s.Engine().Get<plat::admob::MobileAds>().Recorder().All();
    const plat::adsim::AdRequest* last = nullptr;
    // Walks back from the newest record and stops at the first load, so later records of other
    // operations do not hide the request being checked.
    for (auto it = all.rbegin(); it != all.rend() && !last; ++it)
        if (it->op == plat::adsim::RequestOp::Load || it->op == plat::adsim::RequestOp::LoadView)
            last = &*it;
    std::string expected, found;
    // Without a load on record the result is false from the start, so even a lone `KEY=`, which
    // asks for absence, fails.
    bool ok = last != nullptr;
    for (std::size_t w = 3; w < c.words.size(); ++w) {
        const std::string& pair = c.words[w].text;
        // Splits at the first '=', so `k=a=b` asks for the value `a=b`.
        const auto eq = pair.find('=');
        if (eq == std::string::npos || eq == 0)
            throw ScriptError("expect request takes KEY=VALUE (KEY= for absent), not " + pair);
        const std::string key = pair.substr(0, eq), value = pair.substr(eq + 1);
        const std::string* have = nullptr;
        // There is no break, so if a key occurs twice in the extras the later one is compared.
        if (last)
            for (const auto& [k, v] : last->extras)
                if (k == key) have = &v;
        // An empty value asks for the key to be absent, so an extra that is present but empty does
        // not satisfy `KEY=`. One mismatch keeps ok false, yet the loop goes on so that the report
        // shows every pair.
        ok = ok && (value.empty() ? have == nullptr : have && *have == value);
        expected += (expected.empty() ? "" : " ") + pair;
        found += (found.empty() ? "" : " ") + key + "=" + (have ? *have : std::string());
    }
    s.Report(c, ok, expected, last ? found : "no AdMob ad request yet");
}

void ExpectSdkPref(Session& s, const Command& c) {
    // The counts leave out `expect` itself: four words after it make words[4], the value, the last
    // valid index.
    Arity(c, 4, 4, "expect sdkpref KEY == VALUE");
    if (c.words[3].raw != "==") throw ScriptError("expect sdkpref compares with ==");
    const auto value =
        s.Engine().Get<plat::admob::MobileAds>().ApplicationPreference(c.words[2].raw);
    const std::int64_t want = Integer(c.words[4], "the preference's value");
    // A preference that was never set fails the comparison; it does not count as 0.
    s.Report(c, value && *value == want, c.words[2].raw + " == " + std::to_string(want),
             value ? std::to_string(*value) : "absent");
}

}  // namespace sim
