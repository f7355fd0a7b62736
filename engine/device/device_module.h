#pragma once
// The device module: facts and app services of the device (Device) and the simulated
// Android runtime bridge (AndroidBridge). Both are engine services.
#include "engine/device/android_bridge.h"
#include "engine/device/device.h"
