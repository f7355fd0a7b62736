// sdk consent: the consent SDK that ships with AdMob. sdk region: the IP-geolocation
// service, a real HTTP server on 127.0.0.1 that the region check is pointed at.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "platform/consent/consent_information.h"
#include "platform/consent/geolocation.h"
#include "platform/consent/geolocation_server.h"
#include "scenario/sdk_words.h"

namespace sim {

namespace {

using plat::consent::ConsentInformation;
using plat::consent::ConsentStatus;

ConsentInformation& Consent(Session& s) {
    return s.Engine().Get<ConsentInformation>();
}

// Has to run before a handler reads a[0], because it is what guarantees that the one argument
// exists. The usage text is passed with the network's name but without `sdk`, which is added here.
void One(std::span<const Word> args, const char* usage) {
    if (args.size() != 1) throw ScriptError(std::string("usage: sdk ") + usage);
}

void CanRequest(Session& s, std::span<const Word> a) {
    One(a, "consent can-request true|false");
    Consent(s).SetCanRequestAds(TrueFalse(a[0]));
}

void Status(Session& s, std::span<const Word> a) {
    One(a, "consent status unknown|required|not-required|obtained");
    const std::string& v = a[0].raw;
    // The last operand throws, so a word outside the four leaves the function before SetStatus and
    // the earlier status stands.
    const ConsentStatus status = v == "unknown"        ? ConsentStatus::Unknown
                                 : v == "required"     ? ConsentStatus::Required
                                 : v == "not-required" ? ConsentStatus::NotRequired
                                 : v == "obtained"     ? ConsentStatus::Obtained
                                                       : throw ScriptError(
                                                             "the consent status is unknown, "
                                                                 "required, not-required or obtained, "
                                                                 "not " +
                                                             v);
    Consent(s).SetStatus(status);
}

void UpdateError(Session& s, std::span<const Word> a) {
    One(a, "consent update-error \"MSG\"");
    Consent(s).FailNextUpdate(a[0].text);
}

void FormError(Session& s, std::span<const Word> a) {
    One(a, "consent form-error \"MSG\"");
    Consent(s).FailNextForm(a[0].text);
}

void Form(Session& s, std::span<const Word> a) {
    One(a, "consent form accept|decline");
    // Both words are checked first because the call below only asks whether the word is `accept`;
    // without this check a typo such as `acept` would silently count as a decline.
    if (a[0].raw != "accept" && a[0].raw != "decline")
        throw ScriptError("the form is answered with accept or decline, not " + a[0].raw);
    Consent(s).SetFormAnswer(a[0].raw == "accept");
}

void Silent(Session& s, std::span<const Word> a) {
    if (!a.empty()) throw ScriptError("usage: sdk consent silent");
    Consent(s).SetSilent();
}

// The session's game has the local server unless a real host was named; then the first
// `sdk region` brings one up and the region check asks it from then on.
plat::consent::GeolocationServer& Region(Session& s) {
    // Looks for a server before installing one, so all region words of a session work on the same
    // server: a delay set by one word still holds when the next one sets the reply.
    auto* local = s.Engine().Find<plat::consent::GeolocationServer>();
    auto& server = local ? *local : s.Engine().Install<plat::consent::GeolocationServer>();
    // An empty host means that no port was bound. Testing it before Override keeps the region
    // check from being pointed at an empty address.
    if (server.Host().empty()) throw ScriptError("sdk region: no local port could be bound");
    // Repeated on each region word, so using any of them redirects the region check to the local
    // server, whatever host it had before.
    s.Engine().Get<plat::consent::Geolocation>().Override(server.Host());
    return server;
}

void Reply(Session& s, std::span<const Word> a) {
    // The argument is checked before Region is called, because Region itself has effects: it may
    // install the server and it redirects the region check. A malformed word therefore changes
    // neither.
    One(a, "region reply \"TEXT\"");
    Region(s).Reply(a[0].text);
}

void Fail(Session& s, std::span<const Word> a) {
    if (!a.empty()) throw ScriptError("usage: sdk region fail");
    Region(s).Fail();
}

void Delay(Session& s, std::span<const Word> a) {
    One(a, "region delay SECONDS");
    // Parsed into a local first for the same reason: a delay that is negative, too long or no
    // number throws before a server is brought up.
    const double seconds = NumberIn(a[0], "the delay", 0, kMaxSeconds);
    Region(s).Delay(seconds);
}

}  // namespace

// Registers two separate networks. The consent handlers change the ConsentInformation object
// directly, while the region handlers go through Region, which creates their server on first use.
// The usage strings in these tables are repeated in the handlers with the network name in front,
// so a change to a word's form has to be made in both places.
void AddConsentWords() {
    AddSdkNetwork({"consent",
                   "the consent SDK that ships with AdMob",
                   {
                       {"can-request", "can-request true|false",
                        "whether the SDK says ads may be requested", CanRequest},
                       {"status", "status unknown|required|not-required|obtained",
                        "the consent status it reports", Status},
                       {"update-error", "update-error \"MSG\"",
                        "the next consent-information update ends with that error", UpdateError},
                       {"form-error", "form-error \"MSG\"",
                        "the next consent form ends with that error", FormError},
                       {"form", "form accept|decline",
                        "what the user does on the consent form (default accept)", Form},
                       {"silent", "silent", "the SDK never answers from now on", Silent},
                   }});
    AddSdkNetwork({"region",
                   "the IP-geolocation service (real HTTP on 127.0.0.1)",
                   {
                       {"reply", "reply \"TEXT\"", "what GET /country/ answers", Reply},
                       {"fail", "fail", "GET /country/ answers with status 500", Fail},
                       {"delay", "delay SECONDS",
                        "the answer waits that many seconds of the game's real time", Delay},
                   }});
}

}  // namespace sim
