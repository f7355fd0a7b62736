// `key NAME [down|up]`: a key of the desktop keyboard (KeyboardControls); without down or up,
// a press and release. A host with a real keyboard queue takes the key there instead.
#include "engine/core/engine.h"
#include "keyboard/keyboard_controls.h"
#include "scenario/commands.h"

namespace sim {

namespace {

void SendKey(Session& s, const std::string& name, bool down) {
    if (s.keySink) {
        s.keySink(name, down);
    } else if (!s.Engine().Get<KeyboardControls>().Key(name, down)) {
        throw ScriptError("key " + name + " means nothing to the game");
    }
}

void Key(Session& s, const Command& c) {
    Arity(c, 1, 2, "key NAME [down|up]");
    const std::string& name = c.words[1].text;
    if (c.words.size() == 2) {
        SendKey(s, name, true);
        SendKey(s, name, false);
        return;
    }
    const std::string& how = c.words[2].raw;
    if (how != "down" && how != "up") throw ScriptError("expected down or up, not " + how);
    SendKey(s, name, how == "down");
}

}  // namespace

void AddKeyCommand(std::vector<CommandInfo>& out) {
    out.push_back({"key", "key NAME [down|up]", Key});
}

}  // namespace sim
