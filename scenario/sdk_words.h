#pragma once
// `sdk NETWORK WORD ...`: each simulated SDK adds its own words in a file of its own, so the
// rest of the language never changes per network. `sdk NETWORK help` lists a network's words.
//
//   void AddTrackingWords() {
//       AddSdkNetwork({"tracking", "tracking authorization",
//                      {{"status", "status N", "set the authorization status (0..3)",
//                      SetStatus}}});
//   }
//
// and one line in the list of sdk_words.cpp (the runner is a library: registration from a
// static initialiser would be dropped by the linker).
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "scenario/session.h"

namespace sim {

struct SdkWord {
    std::string name;
    std::string usage;  // "status N"
    std::string help;
    // The words after the word's name.
    std::function<void(Session&, std::span<const Word> args)> run;
};

struct SdkNetwork {
    std::string name;
    std::string description;
    std::vector<SdkWord> words;
    // Called by `mark`: where the windows of the network's own expectations start. May be empty.
    std::function<void(Session&)> mark = nullptr;
};

bool AddSdkNetwork(SdkNetwork network);
const SdkNetwork* FindSdkNetwork(std::string_view name);
const std::vector<SdkNetwork>& SdkNetworks();
// The networks' word files.
void AddTrackingWords();
void AddFirebaseWords();
void AddSolarWords();
void AddNotificationWords();
void AddMaxWords();
void AddAdmobWords();
void AddConsentWords();

// Runs every network's mark (Session::Mark calls it).
void MarkSdkNetworks(Session& s);

}  // namespace sim
