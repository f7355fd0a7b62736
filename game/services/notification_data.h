#pragma once
// NotificationData: one reminder of the notification list, edited in the scene (a component
// on its own child object, as the list's records are). The three delay parts add up.
#include <string>

#include "engine/core/objects/component.h"

namespace game {

class NotificationData : public eng::Component {
  public:
    std::string title = "Title";
    std::string message = "Message";
    int delayHours = 0;
    int delayMinutes = 0;
    int delaySeconds = 0;

    double DelaySeconds() const {
        return delayHours * 3600.0 + delayMinutes * 60.0 + static_cast<double>(delaySeconds);
    }
};

}  // namespace game
