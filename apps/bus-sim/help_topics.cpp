/*
 * Holds the shell's help texts in one constant table and answers two kinds of question from it. A
 * lookup cuts typed words down to a key of one or two words and compares it with the topics; a
 * listing walks the same table and strips the prefix of the expectation entries. Both go through
 * the accessor that builds the table on first use, so no set-up call is needed. Results are
 * pointers and views into the table and its string literals, so callers have nothing to free.
 */
#include "apps/bus-sim/help_topics.h"

#include <algorithm>
#include <string>

namespace sim {

// The table is a function-local static: the first call builds it, later calls return the same
// vector, and C++ makes the build happen once even when threads race for it. The reference is
// const and nothing here changes the vector afterwards, so its elements never move and the
// pointers FindHelp returns stay good. Returning the vector by value would leave them dangling.
const std::vector<HelpTopic>& HelpTopics() {
    // Each entry fills HelpTopic in the order topic, syntax, meaning; all three are string_view,
    // so swapped texts still compile. A topic must be one word, or "expect", one blank and one
    // word, because FindHelp builds no other key: "expect screen-ad" can be found, "expect screen
    // ad" could not. Long meanings are adjacent literals joined with nothing between them, so the
    // blank at a join has to stand inside one of the pieces.
    static const std::vector<HelpTopic> topics = {
        // World and flow
        {"store", "store KEY VALUE",
         "Writes a preference key, an integer, decimal or quoted text, without a flush. Coins are "
         "\"Points\"; \"level\" and \"Vehicle_no\" are 0-based (level 0 is shown as Level 1)."},
        {"unstore", "unstore KEY", "Deletes a preference key (pending until the next flush)."},
        {"flush", "flush", "Flushes the preference store: what is pending becomes durable."},
        {"boot", "boot",
         "Starts the game from build position 0 as a device does, and runs the first frame "
         "(the splash comes up at its end)."},
        {"load", "load SCENE",
         "Loads a scene of the build list (Splash, GameScene, GamePlay) at the end of a frame, as "
         "the game would, and runs the new scene's first frame."},
        {"frames", "frames N",
         "Advances N frames (0 to 216000) of the fixed step (1/60 s unless --step)."},
        {"wait", "wait SECONDS",
         "Advances real time by SECONDS (0 to 3600), in whole frames of the fixed step. Game time "
         "moves by SECONDS times the time scale."},
        {"waitfor", "waitfor PATH on|off [SECONDS]",
         "Advances frames until the object's own switch is on (off); an expectation that fails "
         "after SECONDS of real time (0 to 3600, default 120). The path may name an object of a "
         "later scene."},
        {"timescale", "timescale X",
         "Sets the engine's time scale (X from 0 to 10; 0 stops game time)."},
        {"set", "set FIELD VALUE",
         "Writes a component's field as the scene editor would: a number, text, boolean, colour "
         "(#RRGGBB[AA], rgba(R,G,B,A)) or vector ((X,Y,Z)); an integer field takes a whole "
         "number that fits 32 bits; a reference field takes a PATH or none. A settings record's "
         "member is record.member, a list's record member list[i].member. set LIST [] empties a "
         "list, set LIST.length N (0 to 1000) resizes it."},
        {"call", "call PATH Type.Method [ARG...]",
         "Calls a registered operation of the component of that type on that object. Arguments: "
         "integers, decimals, quoted texts, true/false; an object parameter takes a PATH or "
         "none; a callback parameter takes callback:NAME, a stand-in that counts its runs "
         "(expect called NAME COUNT), or none for no callback. Trailing callbacks may be left "
         "out; of overloads, the one that takes that many arguments is called."},
        {"app", "app pause|resume|focus|unfocus|quit",
         "The application's lifecycle notifications; quit also flushes the store."},
        {"logs", "logs on|off", "Forces the platform log output on or off from here on."},
        {"mark", "mark", "Starts a new window for the log, event and load expectations."},
        {"crash", "crash",
         "The game ends abruptly: nothing pending is flushed. The next command runs in a fresh "
         "game on the same data directory, as after a relaunch; boot then starts it."},
        {"device", "device KEY VALUE",
         "Device facts: memory-mb N, language NAME, reachability none|carrier|lan, mobile "
         "true|false, android-sdk N, date YYYY-MM-DD (the local calendar date)."},
        // The player's hands
        {"press", "press PATH",
         "A player's click on the button of that object. Nothing happens when the object is "
         "hidden, the button disabled or not interactable; the runner then says why."},
        {"tap", "tap PATH",
         "A pointer click on that object: its pointer handlers (and a button on it) see it. "
         "Nothing reaches a hidden object."},
        {"drag", "drag PATH DX DY",
         "A pointer drag over that object by (DX, DY) pixels: down, begin, drag, end, up."},
        {"type", "type PATH \"TEXT\"", "Sets the text of the text input on that object."},
        {"touch", "touch down|move|up ID X Y (or ID PATH)",
         "A finger on the touch screen (ID 0-9, several at once) at X, Y in screen units from "
         "the bottom-left, or at the middle of that object: down presses what is there, move "
         "drags it, up lets go (a press that did not drag clicks)."},
        {"tilt", "tilt DEGREES",
         "Holds the device rolled by DEGREES (-90 to 90, right side down positive): the tilt "
         "steering reads it."},
        {"enter", "enter PATH",
         "The player's bus enters the trigger volume of that object: it is put at rest at the "
         "trigger's centre and one physics step runs."},
        {"leave", "leave PATH",
         "The player's bus leaves that trigger volume: back to where enter took it from, else "
         "just beside the volume; one physics step runs."},
        {"collide", "collide PATH",
         "The player's bus collides with that object: one contact, one physics step."},
        {"drive", "drive THROTTLE STEER SECONDS",
         "Holds the bus's controls for SECONDS (0 to 3600) of real time. THROTTLE -1..1: "
         "positive drives "
         "forward, negative brakes while rolling forward and reverses from a standstill. STEER "
         "-1..1: negative left, positive right. The controls are released afterwards."},
        {"autopilot", "autopilot on|off",
         "The autopilot drives the bus along the level's AutopilotRoute (on), or lets go of the "
         "controls (off)."},
        {"key", "key NAME [down|up]",
         "A key of the desktop keyboard, as bus-game maps it (Up, W, Space, H, P, Escape, ...): "
         "a press and release, or only down or up, held in between (key Up down, wait 2, key Up "
         "up). A key the game does not map is a script error."},
        {"sdk", "sdk NETWORK WORD ... | sdk NETWORK help",
         "Drives a simulated SDK (max, admob, consent, region, firebase, solar, notifications, "
         "android, tracking); sdk NETWORK help lists its words."},
        // Looking
        {"print", "print PATH",
         "Prints an object: tag, switch, world position and rotation, its components and their "
         "fields."},
        {"dump", "dump", "Prints the whole hierarchy with tags and component types."},
        {"screen", "screen",
         "Lists what is on screen now: the visible panels of each canvas, their buttons with "
         "their interactable state, and their texts."},
        {"map", "map FILE.svg",
         "Draws the level in play from above with the bus's track so far (shell)."},
        {"trace", "trace FILE.csv",
         "Writes the bus's track so far, a row a frame: time, position, speed, heading, health "
         "and events (shell)."},
        // Expectations
        {"expect", "expect KIND ...",
         "Checks the game and prints ok LINE or FAIL LINE: expected ..., found .... help expect "
         "KIND explains one kind."},
        {"expect on", "expect on PATH", "The object's own switch is on."},
        {"expect off", "expect off PATH", "The object's own switch is off."},
        {"expect visible", "expect visible PATH",
         "The object is active in the hierarchy (it and all its ancestors are on)."},
        {"expect hidden", "expect hidden PATH", "The object is not active in the hierarchy."},
        {"expect exists", "expect exists PATH", "The path resolves to a live object."},
        {"expect missing", "expect missing PATH", "The path resolves to nothing."},
        {"expect count", "expect count Type N",
         "Exactly N live components of that registered type exist."},
        {"expect text", "expect text PATH \"TEXT\"",
         "The text label (or text input) on the object shows exactly TEXT."},
        {"expect interactable", "expect interactable PATH true|false",
         "The button's interactable flag."},
        {"expect slider", "expect slider PATH X", "The slider's value, within 0.001."},
        {"expect value", "expect value VALUE OP VALUE",
         "The comparison holds. OP: == != < <= > >=. Decimals compare within 0.001; colours and "
         "vectors channel by channel, with == and != only; a reference field compares with a "
         "PATH or none. Kinds that cannot compare are a script error."},
        {"expect store", "expect store KEY OP VALUE | expect store KEY absent",
         "The preference store as the running game sees it."},
        {"expect durable", "expect durable KEY OP VALUE | expect durable KEY absent",
         "The store as a new process would read it from disk now."},
        {"expect log", "expect log \"TEXT\"",
         "A line that reached the platform log since the last mark contains TEXT."},
        {"expect nolog", "expect nolog \"TEXT\"", "No log line since the last mark contains TEXT."},
        {"expect logs", "expect logs N \"TEXT\"",
         "Exactly N log lines since the last mark contain TEXT."},
        {"expect event", "expect event \"NAME\" [KEY=VALUE...]",
         "An analytics event of that name (with those parameters) was logged since the last "
         "mark."},
        {"expect noevent", "expect noevent \"NAME\"", "No such analytics event since the mark."},
        {"expect events", "expect events N \"NAME\"", "Exactly N such events since the mark."},
        {"expect scene", "expect scene NAME", "The active scene (\"\" before boot)."},
        {"expect timescale", "expect timescale X", "The engine's time scale."},
        {"expect volume", "expect volume X", "The global audio volume."},
        {"expect sound", "expect sound \"NAME\" playing|stopped", "The sound table's entry."},
        {"expect animator", "expect animator PATH PARAM true|false",
         "A boolean parameter of the animator on that object."},
        {"expect drag", "expect drag PATH X", "The physical drag of the body on that object."},
        {"expect engine", "expect engine PATH running|off",
         "The engine of the vehicle controller on that object."},
        {"expect playing", "expect playing PATH true|false",
         "The sound source on that object is playing."},
        {"expect position", "expect position PATH X Y Z [TOL]",
         "The object's world position is within TOL metres (default 0.01) of (X, Y, Z)."},
        {"expect enabled", "expect enabled PATH Type true|false",
         "The enabled switch of the component of that type on the object."},
        {"expect tag", "expect tag PATH \"TAG\"", "The object carries that tag."},
        // The simulated SDKs' expectations
        {"expect ad", "expect ad N KIND INDEX ready|empty|showing",
         "The SDK N (max, admob) reports that unit's ad ready / not ready / on screen. KIND: "
         "interstitial, rewarded, rewarded-interstitial, app-open, banner; INDEX: the position "
         "in the adapter's unit list of that kind."},
        {"expect screen-ad", "expect screen-ad none | expect screen-ad N KIND [INDEX]",
         "No full-screen ad is on screen / that one is."},
        {"expect banner", "expect banner N INDEX shown|hidden",
         "That banner unit is visible on screen / is not."},
        {"expect loads", "expect loads N KIND COUNT",
         "The SDK received exactly COUNT load requests of that kind since the last mark."},
        {"expect request", "expect request admob KEY=VALUE...",
         "The last AdMob ad request carried those extras or keywords (npa=1, rdp=1); KEY= with "
         "nothing after it: that extra is absent."},
        {"expect sent", "expect sent solar \"NAME\" [KEY=VALUE...]",
         "The SolarEngine stand-in received that report since the last mark."},
        {"expect notifications", "expect notifications COUNT",
         "Exactly COUNT notifications are scheduled and pending."},
        {"expect notification", "expect notification \"TITLE\" in SECONDS",
         "A pending notification with that title fires SECONDS from now (within 1 s)."},
        {"expect queued", "expect queued N [\"NAME\"]",
         "Exactly N analytics events (of that name) wait in the game's analytics queue, not yet "
         "sent."},
        {"expect contract", "expect contract",
         "Every analytics event logged so far is one of the analytics contract's, with its "
         "keys."},
        {"expect sdkpref", "expect sdkpref KEY == VALUE",
         "The ad SDK's own application preference (e.g. the cookie-consent key)."},
        {"expect banner-extra", "expect banner-extra N INDEX KEY \"VALUE\"|absent",
         "The extra parameter the game set on that banner unit's view (adaptive_banner)."},
        {"expect banner-background", "expect banner-background N INDEX COLOUR",
         "The background colour the game gave that banner unit's view, within 0.001."},
        {"expect config",
         "expect config max do-not-sell true|false | expect config admob "
         "child-directed|under-age|first-party-id true|false",
         "The MAX SDK's do-not-sell privacy flag; the AdMob SDK's request configuration (set "
         "after its start-up out of test mode)."},
        {"expect consent",
         "expect consent geography NAME | expect consent "
         "updates|forms|privacy-forms|resets COUNT",
         "The consent SDK: the debug geography of the last consent-information update (eea, "
         "regulated-us, not-eea, other; disabled without debug settings; none before any "
         "update), or how many updates were asked for, consent forms and privacy-options forms "
         "shown, resets."},
        {"expect user-property",
         "expect user-property NAME \"VALUE\" | expect user-property "
         "NAME absent",
         "The analytics user property of that name, as set last."},
        {"expect session-timeout", "expect session-timeout SECONDS",
         "The analytics session time-out, within 0.001 s."},
        {"expect channel", "expect channel \"ID\" OPTION VALUE",
         "An option of the registered notification channel: name, description, group (texts), "
         "importance, lock-screen, vibration-pattern (its length) (integers), vibration, "
         "bypass-dnd, badge, lights (true|false)."},
        {"expect vibrations", "expect vibrations COUNT",
         "The device vibrated exactly COUNT times (a notification arriving while the game runs "
         "vibrates once)."},
        {"expect called", "expect called NAME COUNT",
         "The stand-in callback:NAME handed to an operation by call ran exactly COUNT times."},
        // The shell's own
        {"help", "help [COMMAND]", "Lists the commands, or explains one (help expect position)."},
        {"quit", "quit", "Leaves the shell (so does the end of input)."},
    };
    // The ranges and defaults quoted above are literal text, so a limit that changes elsewhere has
    // to be changed here by hand. Some hang together: 216000 frames of 1/60 s are 3600 s, the
    // upper end given for wait, waitfor and drive.
    return topics;
}

// Builds a key from the first word or two, then compares it whole with the table's topics. "press
// A/B" gives "press", and "help expect" gives "help", since a second word counts only after
// "expect". An unknown kind does not fall back to its command: "expect nonsense" yields null, not
// the general "expect" entry. Matching is exact and case-sensitive, so "Press" and "pre" find
// nothing. The pointer is to an entry of the shared table and must not be deleted.
const HelpTopic* FindHelp(std::string_view words) {
    // The command's name, and for `expect` its kind: "expect position 1 2 3" -> two words.
    std::string key;
    std::size_t pos = 0;
    // The first pass runs whatever the input is, the second only if the first word was exactly
    // "expect". The n == 0 test is needed because the key is still empty then, and the comparison
    // alone would end the loop before anything was read. With "expect position 1" the second pass
    // leaves n at 2, so the 1 is not read.
    for (int n = 0; n < 2 && (n == 0 || key == "expect"); ++n) {
        // Skips leading and repeated blanks, so "expect   on" gives the same key as "expect on".
        // Only the space character counts; a tab stays part of the word it touches.
        const std::size_t start = words.find_first_not_of(' ', pos);
        // No word is left. Empty or all-blank input leaves here on the first pass with an empty
        // key, which equals no topic, so the result is null. A bare "expect" leaves on the second
        // pass: its word ended at 6, the size of the text, and the key finds the command's own
        // entry.
        if (start == std::string_view::npos) break;
        // find gives npos when the word runs to the end of the text, and min turns that into the
        // size. In "expect position" the first word spans 0 to 6; the second starts at 7, has no
        // blank after it and so ends at 15, a length of 8.
        pos = std::min(words.find(' ', start), words.size());
        // Joins the words with exactly one blank however many were typed, as the topics are
        // written. The std::string copy is what makes + work, since a C string and a string_view
        // cannot be added.
        key += (key.empty() ? "" : " ") + std::string(words.substr(start, pos - start));
    }
    // The walk stops at the first match, so of two entries with the same topic the later one would
    // never be found. As the topics all differ, their order matters only to ExpectKinds.
    for (const HelpTopic& t : HelpTopics()) {
        // t is a reference to the table's element, so its address is still good after the return;
        // with a copy the pointer would refer to a local that is gone.
        if (t.topic == key) return &t;
    }
    return nullptr;
}

// Derives the kinds from the help table itself, so a new expectation entry shows up here without a
// second list to keep in step. The order is the table's, from "on" to "called", not alphabetical.
// Each call builds a new vector, but its views point into the string literals behind the topics,
// so they may be kept longer than the vector.
std::vector<std::string_view> ExpectKinds() {
    std::vector<std::string_view> out;
    for (const HelpTopic& t : HelpTopics()) {
        // The blank in the prefix keeps out the command's own entry, the bare "expect", which has
        // no kind to give and at 6 characters would make substr(7) throw. The 7 is the length of
        // the prefix with its blank, so "expect position" becomes "position"; the two have to
        // change together.
        if (t.topic.starts_with("expect ")) out.push_back(t.topic.substr(7));
    }
    return out;
}

}  // namespace sim
