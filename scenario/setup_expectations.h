#pragma once
// Expectations about what the game set up on the SDKs and the device (the expectation table
// of expectations.cpp names them):
//
//   expect config max do-not-sell true|false          the MAX privacy flag
//   expect config admob KEY true|false                the AdMob request configuration:
//                                                     child-directed, under-age, first-party-id
//   expect consent geography eea|regulated-us|not-eea|other|disabled|none
//                                                     the debug geography of the last update
//                                                     (none: no update asked yet)
//   expect consent updates|forms|privacy-forms|resets COUNT
//   expect user-property NAME "VALUE" | NAME absent   the analytics user property set last
//   expect session-timeout SECONDS                    the analytics session time-out
//   expect channel "ID" OPTION VALUE                  a registered notification channel
//   expect vibrations COUNT                           how often the device vibrated
#include "scenario/session.h"

namespace sim {

void ExpectConfig(Session& s, const Command& c);
void ExpectConsent(Session& s, const Command& c);
void ExpectUserProperty(Session& s, const Command& c);
void ExpectSessionTimeout(Session& s, const Command& c);
void ExpectChannel(Session& s, const Command& c);
void ExpectVibrations(Session& s, const Command& c);

}  // namespace sim
