#pragma once
// TextInput: a field the player types into. SetText is a finished edit (what a player's
// typing ends in): the text is cut to characterLimit and onEndEdit fires; listeners read
// `text`. Code that only restores a value uses SetTextWithoutNotify.
#include <string>

#include "engine/core/event.h"
#include "engine/core/objects/component.h"

namespace eng {

class TextInput : public Component {
  public:
    std::string text;
    int characterLimit = 0;  // code points; 0 or less: no limit
    Event onEndEdit;

    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
};

// The first `limit` UTF-8 code points of `text` (all of it when limit <= 0).
std::string LimitCodePoints(std::string text, int limit);

}  // namespace eng
