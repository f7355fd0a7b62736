#pragma once
// The device module: facts and app services of the device (Device), an engine service.
// The Android runtime bridge is a platform stand-in (platform/android).
#include "engine/device/device.h"
