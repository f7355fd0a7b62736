#pragma once
// Device: facts about the device and the app services it offers (engine.Get<Device>()).
// Headless and deterministic: the facts are plain fields that the app, tests or the runner
// set; the services record what was asked instead of acting.
//
//   Device& d = engine.Get<Device>();
//   if (d.reachability == Reachability::NotReachable) ...;
//   d.OpenUrl("https://example.com");   // recorded in openedUrls; nothing is launched
//
// localDate is the local calendar date, "yyyy-MM-dd", read from the system clock once when
// the service is created; set it (SetLocalDate) to pin the day.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Reachability { NotReachable, Carrier, LocalNetwork };

class Device {
  public:
    Device();

    int memoryMb = 4096;               // total memory
    std::string language = "English";  // the system language's English name
    Reachability reachability = Reachability::LocalNetwork;
    bool mobile = true;     // a phone or tablet platform
    int androidSdk = 33;    // Android API level (Build.VERSION.SDK_INT)
    std::string localDate;  // yyyy-MM-dd
    float tiltDegrees = 0;  // roll of the held device, right side down positive (accelerometer)

    int vibrateCount = 0;
    std::vector<std::string> openedUrls;
    bool quitRequested = false;

    void Vibrate() { ++vibrateCount; }
    // Recorded only: a URL is never handed to a shell or another program from here.
    void OpenUrl(std::string url);
    // Asks the app to quit; the app ends the frame loop and sends the quit notifications.
    void Quit() { quitRequested = true; }

    // False (and nothing changed) unless `date` is a real calendar date as yyyy-MM-dd.
    bool SetLocalDate(std::string_view date);
};

// Today's local date from the system clock as yyyy-MM-dd.
std::string TodayLocalDate();
bool IsCalendarDate(std::string_view yyyyMmDd);
const char* ReachabilityName(Reachability r);  // "none", "carrier", "lan"

}  // namespace eng
