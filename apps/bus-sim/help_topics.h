#pragma once
// The shell's `help COMMAND`: the syntax and meaning of each command and expectation kind.
// docs/scenario-language.md is the long form of the same texts.
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct HelpTopic {
    std::string_view topic;   // "press", "expect position", "sdk"
    std::string_view syntax;  // "press PATH"
    std::string_view meaning;
};

const std::vector<HelpTopic>& HelpTopics();
// The topic for "press" or "expect position" (extra words after the kind are ignored);
// null when there is none.
const HelpTopic* FindHelp(std::string_view words);
// Every `expect` kind that has a topic, for listings and completion.
std::vector<std::string_view> ExpectKinds();

}  // namespace sim
