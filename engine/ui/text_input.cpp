/*
 * Cuts text to its limit and stores it before notifying, so listeners read the shortened text.
 */
#include "engine/ui/text_input.h"

#include "engine/core/engine.h"

namespace eng {

std::string LimitCodePoints(std::string text, int limit) {
    if (limit <= 0) return text;
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a code point, so a cut never splits one: "aéb" with
        // limit 2 is cut at byte 3.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen++ == limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

void TextInput::SetTextWithoutNotify(std::string value) {
    text = LimitCodePoints(std::move(value), characterLimit);
}

void TextInput::SetText(std::string value) {
    SetTextWithoutNotify(std::move(value));
    GetEngine().Guard("TextInput.onEndEdit", this, [this] { onEndEdit.Invoke(); });
}

}  // namespace eng
