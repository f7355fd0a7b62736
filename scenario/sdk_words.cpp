/*
 * Keeps the table of networks and sends a script line to the handler it names. Lookups go through
 * Networks, which fills the table on first use, while registration writes to Store directly. For
 * "sdk tracking status 2", Sdk finds the network, then the word, and runs it with what is left of
 * the line.
 */
#include "scenario/sdk_words.h"

#include "scenario/commands.h"

namespace sim {

namespace {

std::vector<SdkNetwork>& Store() {
    static std::vector<SdkNetwork> networks;
    return networks;
}

// Every network's words, added on first use.
std::vector<SdkNetwork>& Networks() {
    // The initialiser runs once. The functions it calls register through Store; going through
    // Networks would re-enter this initialisation, which is undefined.
    [[maybe_unused]] static const bool kAdded = [] {
        AddTrackingWords();
        AddFirebaseWords();
        AddSolarWords();
        AddNotificationWords();
        AddMaxWords();
        AddAdmobWords();
        AddConsentWords();
        return true;
    }();
    return Store();
}

std::string NetworkNames() {
    std::string out;
    for (const SdkNetwork& n : Networks()) out += (out.empty() ? "" : ", ") + n.name;
    return out.empty() ? "none" : out;
}

void PrintHelp(Session& s, const SdkNetwork& n) {
    s.Out() << "sdk " << n.name << ": " << n.description << "\n";
    for (const SdkWord& w : n.words)
        s.Out() << "  sdk " << n.name << " " << w.usage << "  -- " << w.help << "\n";
    s.Out() << "  sdk " << n.name << " help  -- this list\n";
}

void Sdk(Session& s, const Command& c) {
    if (c.words.size() < 3)
        throw ScriptError(
            "sdk needs a network and a word: sdk NETWORK help (networks: " + NetworkNames() + ")");
    const SdkNetwork* n = FindSdkNetwork(c.words[1].raw);
    if (!n)
        throw ScriptError("unknown sdk network " + c.words[1].raw +
                          " (networks: " + NetworkNames() + ")");
    const std::string& word = c.words[2].raw;
    if (word == "help") return PrintHelp(s, *n);
    for (const SdkWord& w : n->words) {
        // Drops "sdk", the network and the word. The span may be empty, so a handler checks its
        // own count.
        if (w.name == word) return w.run(s, std::span<const Word>(c.words).subspan(3));
    }
    throw ScriptError("sdk " + n->name + " has no word " + word + " (sdk " + n->name +
                      " help lists them)");
}

}  // namespace

bool AddSdkNetwork(SdkNetwork network) {
    for (SdkNetwork& n : Store()) {
        if (n.name == network.name) {
            // A repeated name replaces the entry in place and keeps its position in the listing.
            n = std::move(network);
            return true;
        }
    }
    Store().push_back(std::move(network));
    return true;
}

// The pointer refers into the vector, so a later registration that appends may invalidate it.
const SdkNetwork* FindSdkNetwork(std::string_view name) {
    for (const SdkNetwork& n : Networks()) {
        if (n.name == name) return &n;
    }
    return nullptr;
}

const std::vector<SdkNetwork>& SdkNetworks() {
    return Networks();
}

void MarkSdkNetworks(Session& s) {
    for (const SdkNetwork& n : Networks()) {
        // Calling an empty std::function would throw.
        if (n.mark) n.mark(s);
    }
}

void AddSdkCommand(std::vector<CommandInfo>& out) {
    out.push_back({"sdk", "sdk NETWORK WORD ... | sdk NETWORK help", Sdk});
}

}  // namespace sim
