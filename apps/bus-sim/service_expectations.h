#pragma once
// The expectations about the simulated services: `expect sent solar "NAME" [KEY=VALUE...]`,
// `expect notifications COUNT`, `expect notification "TITLE" in SECONDS`. The expectation
// table of expectations.cpp names them.
#include "apps/bus-sim/session.h"

namespace sim {

void ExpectSent(Session& s, const Command& c);
void ExpectNotifications(Session& s, const Command& c);
void ExpectNotification(Session& s, const Command& c);

}  // namespace sim
