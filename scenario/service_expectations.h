#pragma once
// The expectations about the simulated services: `expect sent solar "NAME" [KEY=VALUE...]`,
// `expect notifications COUNT`, `expect notification "TITLE" in SECONDS`, `expect queued N
// ["NAME"]` (the analytics queue), `expect contract` (every event sent so far is one of the
// analytics contract's, with its keys). The expectation
// table of expectations.cpp names them.
#include "scenario/session.h"

namespace sim {

void ExpectSent(Session& s, const Command& c);
void ExpectNotifications(Session& s, const Command& c);
void ExpectNotification(Session& s, const Command& c);
void ExpectQueued(Session& s, const Command& c);
void ExpectContract(Session& s, const Command& c);

}  // namespace sim
