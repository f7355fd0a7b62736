#pragma once
// The AdMob expectations: `expect request admob KEY=VALUE...` (the extras and keywords of
// the last AdMob ad request; KEY= means absent) and `expect sdkpref KEY == VALUE` (the ad
// SDK's own application preference). The expectation table of expectations.cpp names them.
#include "scenario/session.h"

namespace sim {

void ExpectRequest(Session& s, const Command& c);
void ExpectSdkPref(Session& s, const Command& c);

}  // namespace sim
