/*
 * Builds the candidates for the word being typed from the words before it and from its own first
 * characters. CompleteWord splits the line ahead of that word: with nothing there a command name
 * is due, a leading slash or @ asks for paths or types, and otherwise the first word selects the
 * list. Paths are read from the live scene at each request, so they follow what the game has
 * created or destroyed. Candidates are whole words, not the missing endings.
 */
#include "apps/bus-sim/shell_completion.h"

#include <algorithm>

#include "apps/bus-sim/help_topics.h"
#include "apps/bus-sim/line_editor.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/registry.h"
#include "scenario/commands.h"
#include "scenario/paths.h"
#include "scenario/sdk_words.h"

namespace sim {

namespace {

// Gives the words as typed. The word under the cursor begins at `start` and is left out.
std::vector<std::string> WordsBefore(std::string_view line, std::size_t start) {
    TokenizeResult t = Tokenize(line.substr(0, start));
    std::vector<std::string> out;
    for (const Word& w : t.words) out.push_back(w.raw);
    return out;
}

// The first four are handled by RunShell itself and are added by hand to the names from the
// command table.
std::vector<std::string> CommandNames() {
    std::vector<std::string> out = {"help", "quit", "map", "trace"};
    for (const CommandInfo& c : AllCommands()) out.emplace_back(c.name);
    return out;
}

// "/Canvas/Ma" -> the children of /Canvas whose names start with "Ma".
std::vector<std::string> Paths(eng::Engine& engine, std::string_view word) {
    // "/Canvas/Ma" splits into parent "/Canvas" and prefix "Ma"; "/Ca" has an empty parent and so
    // looks among the roots. The word must contain a slash, which CompleteWord checks before
    // calling.
    const std::size_t slash = word.rfind('/');
    const std::string_view parent = word.substr(0, slash);
    const std::string_view prefix = word.substr(slash + 1);
    std::vector<eng::SceneObject*> children;
    if (parent.empty()) {
        for (eng::SceneObject* root : engine.Roots()) {
            if (!root->IsDestroyPending()) children.push_back(root);
        }
    } else {
        // The parent may also start with a type, as in "@Button/La". A parent that does not
        // resolve to one object offers nothing.
        Resolved r = ResolvePath(engine, parent);
        if (r.status != Resolved::Status::Found) return {};
        for (std::size_t i = 0; i < r.object->ChildCount(); ++i)
            children.push_back(r.object->Child(i));
    }
    std::vector<std::string> names;
    for (eng::SceneObject* c : children) {
        // The prefix is tried against the quoted and the plain name, so a name that needs quotes
        // is found with or without the opening quote. The candidate carries the quoted form.
        std::string name = QuoteIfNeeded(c->name);
        // An object with children completes to "PATH/", ready for its next step.
        if (std::string_view(name).starts_with(prefix) ||
            std::string_view(c->name).starts_with(prefix))
            names.push_back(std::string(parent) + "/" + name + (c->ChildCount() ? "/" : ""));
    }
    std::sort(names.begin(), names.end());
    // Siblings of the same name give equal paths, which are offered once. unique drops only
    // neighbours, so the sort must come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> Types(std::string_view word) {
    std::vector<std::string> out;
    for (const eng::TypeInfo* t : eng::Registry::Global().All()) {
        // The typed word still has its @, so the names are compared with one in front.
        std::string name = "@" + t->name;
        if (std::string_view(name).starts_with(word)) out.push_back(std::move(name));
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<std::string> CompleteWord(eng::Engine& engine, std::string_view line,
                                      std::size_t start) {
    // The clamp keeps substr from throwing when the cursor lies past the end of the line.
    const std::string_view word = line.substr(std::min(start, line.size()));
    const std::vector<std::string> before = WordsBefore(line, start);
    // Tested before the slash and @ cases: the first word of a line is matched as a command
    // whatever it starts with.
    if (before.empty()) return LineEditor::Matching(CommandNames(), word);
    // "@Button/La" is a path below a type, while "@But" is still a type name.
    if (word.starts_with('/') || (word.starts_with('@') && word.find('/') != word.npos))
        return Paths(engine, word);
    if (word.starts_with('@')) return Types(word);
    const std::string& first = before[0];
    if (before.size() == 1 && (first == "expect" || (first == "help"))) {
        std::vector<std::string> kinds;
        if (first == "help") kinds = CommandNames();
        for (std::string_view k : ExpectKinds()) {
            if (first == "expect") kinds.emplace_back(k);
        }
        return LineEditor::Matching(kinds, word);
    }
    if (before.size() == 2 && first == "help" && before[1] == "expect") {
        std::vector<std::string> kinds;
        for (std::string_view k : ExpectKinds()) kinds.emplace_back(k);
        return LineEditor::Matching(kinds, word);
    }
    if (first == "sdk") {
        std::vector<std::string> names;
        if (before.size() == 1) {
            for (const SdkNetwork& n : SdkNetworks()) names.push_back(n.name);
        } else if (before.size() == 2) {
            // An unknown network leaves the list empty, so nothing is offered.
            if (const SdkNetwork* n = FindSdkNetwork(before[1])) {
                names.emplace_back("help");
                for (const SdkWord& w : n->words) names.push_back(w.name);
            }
        }
        return LineEditor::Matching(names, word);
    }
    // Reached for arguments that no case above knows, whichever command they belong to.
    static const std::vector<std::string> kSwitches = {"on", "off", "true", "false", "none"};
    return LineEditor::Matching(kSwitches, word);
}

}  // namespace sim
