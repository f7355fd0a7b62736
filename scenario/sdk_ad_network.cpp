/*
 * Gives simulated ad networks their script words and checks their state for the `expect` commands.
 * AddAdNetwork joins the shared words with a network's own, registers them through AddSdkNetwork
 * and keeps the hooks in one process-wide list. The Expect functions find a network there by name,
 * turn kind and index into a unit id where a unit is named, ask the session's AdNetworkSim and
 * pass the outcome to Session::Report. Malformed words throw ScriptError instead, which keeps a
 * wrong script apart from a failed expectation.
 */
#include "scenario/sdk_ad_network.h"

#include <cmath>

#include "engine/core/engine.h"
#include "platform/adsim/ad_network_sim.h"
#include "scenario/values.h"

namespace sim {

namespace {

using plat::adsim::AdKind;
using plat::adsim::AdNetworkSim;

// A function-local static is built on first use, so a network can be added even while other static
// objects are still being initialised.
std::vector<AdNetworkHooks>& Networks() {
    static std::vector<AdNetworkHooks> networks;
    return networks;
}

// The reference points into the vector behind Networks(), so it holds only until another network
// is added. An unknown name throws, with the known names listed in the order they joined.
const AdNetworkHooks& Hooks(const Word& name) {
    SdkNetworks();  // the networks join on first use of the sdk words
    for (const AdNetworkHooks& h : Networks()) {
        if (h.name == name.raw) return h;
    }
    std::string names;
    for (const AdNetworkHooks& h : Networks()) names += (names.empty() ? "" : ", ") + h.name;
    throw ScriptError("unknown ad network " + name.raw + " (" + names + ")");
}

AdKind Kind(const Word& w) {
    if (auto k = plat::adsim::KindFromName(w.raw)) return *k;
    throw ScriptError("unknown ad kind " + w.raw +
                      " (interstitial, rewarded, rewarded-interstitial, app-open, banner)");
}

// `args` leaves out the word itself: for `init ok` it holds just `ok`, so min and max are both 1.
// The N in the message stands for the network's name.
void Need(std::span<const Word> args, std::size_t min, std::size_t max, const std::string& usage) {
    if (args.size() < min || args.size() > max) throw ScriptError("usage: sdk N " + usage);
}

// Zero is accepted; NumberIn is given 0 and kMaxSeconds as the bounds, and `what` names the value
// in its message.
double Seconds(const Word& w, std::string_view what) {
    return NumberIn(w, what, 0, kMaxSeconds);
}

// The words every network shares, bound to one network's hooks.
std::vector<SdkWord> SharedWords(const AdNetworkHooks& h) {
    // The hooks are copied out because the lambdas below outlive `h`, which AddAdNetwork moves
    // into its list afterwards; capturing `h` by reference would leave them dangling. `net` is
    // called anew on each use, so a word acts on the network of the session it is given.
    auto net = h.network;
    auto check = h.checkErrorCode;
    const std::string name = h.name;
    std::vector<SdkWord> w;
    w.push_back({"init", "init ok|fail|never", "how the SDK's start-up ends (default ok)",
                 [net](Session& s, std::span<const Word> a) {
                     Need(a, 1, 1, "init ok|fail|never");
                     const std::string& v = a[0].raw;
                     auto& n = net(s);
                     if (v == "ok")
                         n.initOutcome = plat::adsim::InitOutcome::Ok;
                     else if (v == "fail")
                         n.initOutcome = plat::adsim::InitOutcome::Fail;
                     else if (v == "never")
                         n.initOutcome = plat::adsim::InitOutcome::Never;
                     else
                         throw ScriptError("sdk init takes ok, fail or never, not " + v);
                 }});
    w.push_back({"init-delay", "init-delay S", "seconds until the start-up answers (default 0.5)",
                 [net](Session& s, std::span<const Word> a) {
                     Need(a, 1, 1, "init-delay S");
                     net(s).initDelay = Seconds(a[0], "the start-up delay");
                 }});
    w.push_back({"latency", "latency S", "seconds from a load request to its answer (default 1)",
                 [net](Session& s, std::span<const Word> a) {
                     Need(a, 1, 1, "latency S");
                     net(s).latency = Seconds(a[0], "the latency");
                 }});
    w.push_back({"fill", "fill KIND on|off", "whether later loads of that kind succeed",
                 [net](Session& s, std::span<const Word> a) {
                     Need(a, 2, 2, "fill KIND on|off");
                     net(s).SetFill(Kind(a[0]), OnOff(a[1]));
                 }});
    w.push_back({"fail-next", "fail-next KIND CODE [\"TEXT\"]",
                 "the next load of that kind fails with that error code (and text)",
                 [net, check](Session& s, std::span<const Word> a) {
                     Need(a, 2, 3, "fail-next KIND CODE [\"TEXT\"]");
                     // Kind and code are both checked before FailNext, so a word that throws
                     // leaves no failure queued. A network without a checkErrorCode hook takes any
                     // code.
                     const AdKind kind = Kind(a[0]);
                     if (check) check(a[1].text);
                     // Without a TEXT the code doubles as the message: `fail-next banner 3` queues
                     // code 3 with text 3.
                     net(s).FailNext(kind, {a[1].text, a.size() > 2 ? a[2].text : a[1].text});
                 }});
    w.push_back({"display-fail-next", "display-fail-next KIND CODE",
                 "the next show request of that kind fails to display",
                 [net, check](Session& s, std::span<const Word> a) {
                     Need(a, 2, 2, "display-fail-next KIND CODE");
                     const AdKind kind = Kind(a[0]);
                     if (check) check(a[1].text);
                     net(s).DisplayFailNext(kind, a[1].text);
                 }});
    w.push_back({"close", "close", "the full-screen ad on screen closes",
                 [net, name](Session& s, std::span<const Word> a) {
                     Need(a, 0, 0, "close");
                     // Nothing to close is no script error: a note is printed and the scenario
                     // goes on.
                     if (!net(s).Close()) s.Out() << "  (no " << name << " ad on screen)\n";
                 }});
    w.push_back({"reward", "reward",
                 "the rewarded ad on screen, or the one that closed last, reports its reward",
                 [net, name](Session& s, std::span<const Word> a) {
                     Need(a, 0, 0, "reward");
                     if (!net(s).Reward()) s.Out() << "  (no " << name << " rewarded ad)\n";
                 }});
    w.push_back({"auto", "auto S [reward] | auto off",
                 "every later full-screen ad closes by itself S seconds after it is displayed",
                 [net](Session& s, std::span<const Word> a) {
                     Need(a, 1, 2, "auto S [reward] | auto off");
                     // `off` must be tested first, since Seconds would reject it as a number. The
                     // empty delay is what turns automatic closing off.
                     if (a[0].raw == "off") return net(s).SetAutoClose(std::nullopt, false);
                     if (a.size() > 1 && a[1].raw != "reward")
                         throw ScriptError("sdk auto S takes reward or nothing after S");
                     // `auto 5 reward` becomes SetAutoClose(5, true), and `auto 5` becomes
                     // SetAutoClose(5, false).
                     net(s).SetAutoClose(Seconds(a[0], "the close delay"), a.size() > 1);
                 }});
    w.push_back({"revenue", "revenue VALUE", "US dollars each paid impression reports",
                 [net](Session& s, std::span<const Word> a) {
                     Need(a, 1, 1, "revenue VALUE");
                     net(s).revenue = Seconds(a[0], "the revenue");
                 }});
    w.push_back({"random", "random SEED | random on | random off",
                 "seeded random mode (on: from the run's seed): latency, fill, display "
                 "failures, closes and rewards vary",
                 [net](Session& s, std::span<const Word> a) {
                     Need(a, 1, 1, "random SEED | random on | random off");
                     if (a[0].raw == "off") return net(s).SetRandomOff();
                     // Takes the engine's seed, so the ad network's random mode follows the seed
                     // of the run.
                     if (a[0].raw == "on") return net(s).SetRandom(s.Engine().Seed());
                     const auto seed = Integer(a[0], "the seed");
                     // A negative seed wraps round to a large unsigned one: -1 becomes
                     // 18446744073709551615.
                     net(s).SetRandom(static_cast<std::uint64_t>(seed));
                 }});
    return w;
}

// Indexes count from zero. Whether a unit exists at that index is decided later by UnitId.
int Index(const Word& w) {
    const auto i = Integer(w, "the unit index");
    if (i < 0) throw ScriptError("the unit index cannot be negative");
    return static_cast<int>(i);
}

// A network without a unitId hook has no units to name, so the result is empty, as for an index
// its hook does not know.
std::optional<std::string> UnitId(Session& s, const AdNetworkHooks& h, AdKind kind, int index) {
    return h.unitId ? h.unitId(s, kind, index) : std::nullopt;
}

// Names a unit by network, kind and index rather than by its id, so it also works for a unit that
// does not exist.
std::string UnitName(const AdNetworkHooks& h, AdKind kind, int index) {
    return h.name + " " + std::string(plat::adsim::KindName(kind)) + " " + std::to_string(index);
}

}  // namespace

// Adding a name a second time replaces the stored hooks in their old position; a new name goes to
// the end. The words are built first, while `hooks` is still whole.
bool AddAdNetwork(AdNetworkHooks hooks) {
    std::vector<SdkWord> words = SharedWords(hooks);
    for (SdkWord& w : hooks.extra) words.push_back(std::move(w));
    // The elements were moved from in the loop above, so the emptied words are dropped before the
    // record is stored.
    hooks.extra.clear();
    // Copied because the callback below outlives `hooks`, which is moved away at the end.
    auto net = hooks.network;
    // The callback sets the recorder's mark, the point from which ExpectLoads counts.
    AddSdkNetwork({hooks.name, hooks.description, std::move(words),
                   [net](Session& s) { net(s).Recorder().Mark(); }});
    for (AdNetworkHooks& h : Networks()) {
        // The comma assigns the hooks first and then yields true as the return value.
        if (h.name == hooks.name) return h = std::move(hooks), true;
    }
    Networks().push_back(std::move(hooks));
    return true;
}

// words[0] is `expect` and words[1] is `ad`, so the arguments start at words[2]. Arity counts the
// words after the first, which makes words[5] the last one.
void ExpectAd(Session& s, const Command& c) {
    Arity(c, 5, 5, "expect ad N KIND INDEX ready|empty|showing");
    const AdNetworkHooks& h = Hooks(c.words[2]);
    const AdKind kind = Kind(c.words[3]);
    const int index = Index(c.words[4]);
    const std::string& want = c.words[5].raw;
    if (want != "ready" && want != "empty" && want != "showing")
        throw ScriptError("expect ad takes ready, empty or showing, not " + want);
    const auto id = UnitId(s, h, kind, index);
    // A unit the network does not know is a failed expectation, not a script error, and it fails
    // for `empty` too.
    if (!id) return s.Report(c, false, UnitName(h, kind, index) + " " + want, "no such unit");
    const AdNetworkSim& n = h.network(s);
    // Showing is asked before IsReady, so a unit for which both hold is reported as showing.
    const std::string found = n.Showing(kind, *id)   ? "showing"
                              : n.IsReady(kind, *id) ? "ready"
                                                     : "empty";
    s.Report(c, found == want, UnitName(h, kind, index) + " " + want, found);
}

void ExpectScreenAd(Session& s, const Command& c) {
    Arity(c, 2, 4, "expect screen-ad none | expect screen-ad N KIND [INDEX]");
    auto describe = [&](const AdNetworkHooks& h, const plat::adsim::ScreenAd& ad) {
        return h.name + " " + std::string(plat::adsim::KindName(ad.kind)) + " " + ad.unitId;
    };
    // Collects the ads of all networks first, since both forms of the command use the list: `none`
    // as its test, the other for its message.
    std::string onScreen;
    // The loop reads Networks() without going through Hooks, so the networks must be made to join
    // here. Otherwise `none` could pass just because the list was still empty.
    SdkNetworks();
    for (const AdNetworkHooks& h : Networks()) {
        if (const auto& ad = h.network(s).OnScreen())
            onScreen += (onScreen.empty() ? "" : ", ") + describe(h, *ad);
    }
    if (c.words[2].raw == "none") {
        if (c.words.size() != 3) throw ScriptError("expect screen-ad none takes nothing more");
        return s.Report(c, onScreen.empty(), "no full-screen ad", onScreen);
    }
    if (c.words.size() < 4) throw ScriptError("usage: expect screen-ad N KIND [INDEX]");
    const AdNetworkHooks& h = Hooks(c.words[2]);
    const AdKind kind = Kind(c.words[3]);
    const auto& ad = h.network(s).OnScreen();
    // Only the named network's ad can satisfy the expectation, though the report lists those of
    // the other networks as well.
    bool ok = ad && ad->kind == kind;
    std::string expected = h.name + " " + c.words[3].raw;
    if (c.words.size() > 4) {
        const int index = Index(c.words[4]);
        const auto id = UnitId(s, h, kind, index);
        expected = UnitName(h, kind, index) + (id ? " (" + *id + ")" : " (no such unit)");
        // `ok` comes first because it is true only when there is an ad, and `id` comes before
        // `*id`; in another order an empty value could be dereferenced.
        ok = ok && id && ad->unitId == *id;
    }
    s.Report(c, ok, expected, onScreen.empty() ? "none" : onScreen);
}

void ExpectBanner(Session& s, const Command& c) {
    Arity(c, 4, 4, "expect banner N INDEX shown|hidden");
    const AdNetworkHooks& h = Hooks(c.words[2]);
    const int index = Index(c.words[3]);
    const std::string& want = c.words[4].raw;
    if (want != "shown" && want != "hidden")
        throw ScriptError("expect banner takes shown or hidden, not " + want);
    const auto id = UnitId(s, h, AdKind::Banner, index);
    const bool shown = id && h.network(s).ViewVisible(*id);
    s.Report(c, shown == (want == "shown"), UnitName(h, AdKind::Banner, index) + " " + want,
             !id     ? "no such unit"
             : shown ? "shown"
                     : "hidden");
}

void ExpectLoads(Session& s, const Command& c) {
    Arity(c, 4, 4, "expect loads N KIND COUNT");
    const AdNetworkHooks& h = Hooks(c.words[2]);
    const AdKind kind = Kind(c.words[3]);
    double want = 0;
    // The count goes through Session::Value instead of Integer, so whatever that turns into a
    // number will do, not just a literal integer.
    if (!eng::AsNumber(s.Value(c.words[4]), want))
        throw ScriptError("the count must be a number, not " + c.words[4].raw);
    // Counts loads of this kind since the recorder's last mark, not since the start of the
    // session.
    const int n = h.network(s).Recorder().LoadsSinceMark(kind);
    s.Report(c, n == static_cast<int>(want),
             std::to_string(static_cast<int>(want)) + " " + c.words[3].raw + " loads",
             std::to_string(n));
}

namespace {

// The banner view of unit INDEX, or a failed report saying why there is none.
const plat::adsim::AdView* BannerView(Session& s, const Command& c, std::string& name) {
    const AdNetworkHooks& h = Hooks(c.words[2]);
    const int index = Index(c.words[3]);
    // Filled in before the lookup, so the callers can use the name in their report when the result
    // is null.
    name = UnitName(h, AdKind::Banner, index);
    const auto id = UnitId(s, h, AdKind::Banner, index);
    // Null covers both an unknown unit and a known one without a view; the callers report either
    // as no view.
    return id ? h.network(s).FindView(*id) : nullptr;
}

}  // namespace

void ExpectBannerExtra(Session& s, const Command& c) {
    Arity(c, 5, 5, "expect banner-extra N INDEX KEY \"VALUE\"|absent");
    std::string name;
    const plat::adsim::AdView* view = BannerView(s, c, name);
    const std::string& key = c.words[4].text;
    const bool absent = c.words[5].raw == "absent";
    // Checked ahead of the view, so a badly written value is a script error even when there is no
    // banner to look at.
    if (!absent && !c.words[5].quoted)
        throw ScriptError("a banner extra's value is a quoted text, not " + c.words[5].raw);
    if (!view) return s.Report(c, false, name + " with a view", "no view");
    // Stays at the bare word unless the key turns up. Real values go through Quote, so an extra
    // whose text is absent still differs from a missing one.
    std::string found = "absent";
    // The loop does not stop at a match: were a key listed twice, the last value would count.
    for (const auto& [k, v] : view->extras)
        if (k == key) found = Quote(v);
    const std::string want = absent ? "absent" : Quote(c.words[5].text);
    s.Report(c, found == want, name + " " + key + " " + want, found);
}

void ExpectBannerBackground(Session& s, const Command& c) {
    Arity(c, 4, 4, "expect banner-background N INDEX COLOUR");
    std::string name;
    const plat::adsim::AdView* view = BannerView(s, c, name);
    const eng::Value want = s.Value(c.words[4]);
    // This check also protects the comparison below, which dereferences Compare's result untested
    // and so relies on both sides being colours.
    if (!std::holds_alternative<eng::Color>(want))
        throw ScriptError("a background is a colour (#RRGGBB[AA] or rgba(...)), not " +
                          c.words[4].raw);
    if (!view) return s.Report(c, false, name + " with a view", "no view");
    const auto& b = view->background;
    // The four stored components are wrapped as a Color value so that Compare and Show treat both
    // sides alike.
    const eng::Value found(eng::Color{b[0], b[1], b[2], b[3]});
    s.Report(c, *Compare(found, CompareOp::Eq, want), name + " background " + Show(want),
             Show(found));
}

}  // namespace sim
