/*
 * Finds out what happened in a level by comparing the scene with its state on the previous frame.
 * Attach collects the objects to follow, each with its current state as the baseline, and Poll
 * writes a line for a difference and stores the new state. Attach has to run before the first
 * Poll, once the managers have chosen bus and level. Objects that disappear later are skipped
 * through their references. Changes that begin and end between two polls leave no trace.
 */
#include "apps/autoplay/level_watch.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs_service.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/audio_manager.h"
#include "game/gameplay/bus_controller.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gp_manager.h"
#include "game/gameplay/health_controler.h"
#include "game/gameplay/sound.h"

namespace autoplay {

namespace {

// What entering each one-shot trigger of a level means; the game switches it off on entry.
struct StopTag {
    const char* tag;
    const char* text;
};
constexpr StopTag kStops[] = {
    {"PickPassanger", "reached the pick-up stop"},
    {"DropPassanger", "reached the drop-off stop"},
    {"Cutscen2", "reached the mid-level cut-scene"},
    {"6Cutscene", "reached the cargo pick-up stop"},
    {"LoadDrop", "reached the cargo drop-off stop"},
};

// Visits the object itself, then its children depth first, so stops are listed in tree order. An
// object with none of the tags adds nothing.
void FindStops(eng::SceneObject& o, std::vector<std::pair<eng::SceneObject*, const char*>>& out) {
    for (const StopTag& s : kStops) {
        if (o.tag == s.tag) out.emplace_back(&o, s.text);
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) FindStops(*o.Child(i), out);
}

}  // namespace

LevelWatch::LevelWatch(eng::Engine& engine, Line line) : engine_(engine), line_(std::move(line)) {}

// Reads the store on each call; points_ is only the value last reported.
int LevelWatch::Points() const {
    return eng::PrefsOf(engine_).GetInt("Points");
}

// A null object is ignored, so callers can pass optional scene fields unchecked. The present state
// becomes the baseline: something already shown at this point is reported only once it goes off.
void LevelWatch::AddSwitch(eng::SceneObject* object, std::string on, std::string off) {
    if (!object) return;
    switches_.push_back({object, std::move(on), std::move(off), object->IsOnInTree()});
}

void LevelWatch::AddFlag(eng::Animator* animator, std::string parameter, std::string on,
                         std::string off) {
    if (!animator) return;
    // Must be read before the next line moves the parameter name away.
    const bool now = animator->GetBool(parameter);
    flags_.push_back({animator, std::move(parameter), std::move(on), std::move(off), now});
}

// Registration order matters: switches that change in the same frame are reported in the order
// they were added here.
void LevelWatch::Attach(game::GameManager& gm, game::GP_Manager& gp) {
    eng::SceneObject* bus = gm.Vehicle_Selected.Get();
    if (bus) {
        body_ = bus->Get<eng::Rigidbody>();
        vehicle_ = bus->Get<eng::VehicleController>();
        health_ = bus->Get<game::HealthControler>();
        if (health_) healthShown_ = health_->PlayerHealth;
        if (auto* c = bus->Get<game::Bus_Controller>()) {
            if (c->BusDoor)
                AddFlag(c->BusDoor->Get<eng::Animator>(), "DoorOpen", "door opens", "door closes");
            AddSwitch(c->BusCamera.Get(), "stop camera on", "stop camera off");
            AddSwitch(c->BusCamera_Two.Get(), "cargo pick-up camera on",
                      "cargo pick-up camera off");
            AddSwitch(c->BusCamera_Three.Get(), "cargo drop-off camera on",
                      "cargo drop-off camera off");
            const auto level = static_cast<std::size_t>(gm.Level_Number);
            // Not every bus need have cargo for every level, so the index is checked against this
            // bus's own list.
            if (level < c->Bus_LevelData.size())
                AddSwitch(c->Bus_LevelData[level].Get(), "cargo is on the bus",
                          "cargo is off the bus");
        }
        AddSwitch(bus, "bus shown", "bus hidden");
    }
    // Starting values for the drag and engine comparisons in Poll. Without a VehicleController the
    // engine counts as running, and Poll then reports nothing about it.
    held_ = body_ && body_->drag >= eng::VehicleController::kHoldDrag;
    engineOn_ = !vehicle_ || vehicle_->engineRunning;

    if (gm.ActivePlayable) AddSwitch(&gm.ActivePlayable->GetObject(), "intro plays", "intro ends");
    for (const auto& cut : gm.Cutscene_2) {
        if (cut)
            AddSwitch(&cut->GetObject(), "mid-level cut-scene plays", "mid-level cut-scene ends");
    }
    AddSwitch(gm.Kill_BTN.Get(), "Kill_BTN shown", "Kill_BTN hidden");
    AddSwitch(gm.Controls_Canvas.Get(), "driving controls shown", "driving controls hidden");
    AddSwitch(gm.Follow_Camera.Get(), "follow camera on", "follow camera off");
    // Takes the addresses of the manager's fields to avoid copying them. With no "off" text, a
    // warning going away is followed silently, so its next appearance is reported again.
    for (const auto* image : {&gm.TurnLeftImage, &gm.TurnRightImage, &gm.DangrousRoadsImage,
                              &gm.SlopUpImage, &gm.SlopDownImag, &gm.SoonwewillImage}) {
        if (*image) AddSwitch(image->Get(), "warning " + (*image)->name + " shown");
    }
    AddSwitch(gp.Complete_Panel.Get(), "complete panel shown", "complete panel hidden");
    AddSwitch(gp.Failed_Panel.Get(), "failed panel shown", "failed panel hidden");
    AddSwitch(gp.Pause_Panel.Get(), "pause panel shown", "pause panel hidden");
    AddSwitch(gp.Load_Supply_Panel.Get(), "cargo load panel shown", "cargo load panel hidden");
    AddSwitch(gp.LoadDrop_Panel.Get(), "cargo unload panel shown", "cargo unload panel hidden");
    if (health_ && health_->Canvas) AddSwitch(health_->Canvas.Get(), "wreck screen shown");

    WatchLevel(gm);

    const int count = static_cast<int>(gm.Passengers.size());
    for (int i = 0; i < count; ++i) {
        // The number is the position in the manager's list: the second of four is "passenger 2/4".
        // Entries without a PathMover are not watched but still count, so the names match the
        // list.
        const auto& p = gm.Passengers[static_cast<std::size_t>(i)];
        auto* mover = p ? p->Get<eng::PathMover>() : nullptr;
        if (!mover) continue;
        walkers_.push_back({mover,
                            "passenger " + std::to_string(i + 1) + "/" + std::to_string(count),
                            mover->Moving()});
    }
    if (auto* table = game::AudioManager::instance.Get()) {
        for (const auto& sound : table->sounds) {
            // The playing state is taken now, so a sound already running is not announced as new.
            if (sound && sound->source)
                sounds_.push_back({sound->source, sound->name, sound->source->IsPlaying()});
        }
    }
    points_ = Points();
}

// Follows the objects of the chosen level only; an index outside the list or an empty entry adds
// nothing.
void LevelWatch::WatchLevel(game::GameManager& gm) {
    const auto index = static_cast<std::size_t>(gm.Level_Number);
    eng::SceneObject* level = index < gm.Levels.size() ? gm.Levels[index].Get() : nullptr;
    if (!level) return;
    std::vector<std::pair<eng::SceneObject*, const char*>> stops;
    FindStops(*level, stops);
    // Only the "off" text is filled in, because switching off is what marks the arrival. A trigger
    // tagged LoadDrop yields "reached the cargo drop-off stop (LoadDrop)".
    for (auto& [trigger, text] : stops) {
        // Entering switches the trigger itself off; whether its parent is on does not matter.
        switches_.push_back(
            {trigger, {}, std::string(text) + " (" + trigger->tag + ")", trigger->IsOn(), true});
    }
    AddSwitch(level->FindChild("Pissanger Pick Arrow"), "pick-up arrow shown",
              "pick-up arrow hidden");
    AddSwitch(level->FindChild("Pissanger Drop Arrow 1"), "drop-off arrow shown",
              "drop-off arrow hidden");
    AddSwitch(level->FindChild("Pissanger Drop Arrow 2"), "second drop-off arrow shown",
              "second drop-off arrow hidden");
    AddSwitch(level->FindChild("Level_Drop_Data"), "unloaded cargo at the drop-off");
}

// Handles one kind of switch per call, so that Poll can put other reports between the two kinds.
// Triggers are read by their own switch, the rest by whether their whole branch is on.
void LevelWatch::PollSwitches(bool triggers) {
    for (Switch& s : switches_) {
        if (!s.object || s.self != triggers) continue;
        const bool now = s.self ? s.object->IsOn() : s.object->IsOnInTree();
        if (now == s.last) continue;
        // Stored even when the change has no text; otherwise the same difference would be found
        // again on each poll.
        s.last = now;
        const std::string& text = now ? s.on : s.off;
        if (!text.empty()) line_(text);
    }
}

void LevelWatch::Poll() {
    // Causes before effects within one frame: the trigger entered, then who moved, then
    // what was switched.
    PollSwitches(true);
    // One mover serves both directions, told apart by its reverse flag. Without it, starting means
    // "walks to the bus" and stopping "is aboard"; with it, the passenger is leaving.
    for (Walker& w : walkers_) {
        if (!w.mover) continue;
        const bool now = w.mover->Moving();
        if (now == w.last) continue;
        w.last = now;
        if (now) {
            line_(w.name + (w.mover->reverse ? " walks out of the bus" : " walks to the bus"));
        } else {
            line_(w.name + (w.mover->reverse ? " is off the bus" : " is aboard"));
        }
    }
    PollSwitches(false);
    for (Flag& f : flags_) {
        if (!f.animator) continue;
        const bool now = f.animator->GetBool(f.parameter);
        if (now == f.last) continue;
        f.last = now;
        const std::string& text = now ? f.on : f.off;
        if (!text.empty()) line_(text);
    }
    // Only starts are written, but stops are stored too, so that the next start counts as a
    // change.
    for (Playing& p : sounds_) {
        if (!p.source) continue;
        const bool now = p.source->IsPlaying();
        if (now == p.last) continue;
        p.last = now;
        if (now) line_("sound \"" + p.name + "\"");
    }
    if (body_) {
        // Holding is read from the drag, a threshold rather than an exact value. The line shows it
        // cut to a whole number: 50.7 prints as 50.
        const bool held = body_->drag >= eng::VehicleController::kHoldDrag;
        if (held != held_) {
            held_ = held;
            line_(held ? "bus held (drag " + std::to_string(static_cast<int>(body_->drag)) + ")"
                       : "bus released");
        }
    }
    if (vehicle_ && vehicle_->engineRunning != engineOn_) {
        engineOn_ = vehicle_->engineRunning;
        line_(engineOn_ ? "engine on" : "engine off");
    }
    // Exact float comparison works here because healthShown_ is a plain copy of the value, with no
    // arithmetic in between.
    if (health_ && health_->PlayerHealth != healthShown_) {
        healthShown_ = health_->PlayerHealth;
        char text[64];
        std::snprintf(text, sizeof text, "bus damaged: health %g",
                      static_cast<double>(healthShown_));
        line_(text);
    }
    // Coins come last, after the events that may have paid them. The plus sign is added by hand,
    // while a loss brings its own minus: 500 to 700 gives (+200), 700 to 650 gives (-50).
    const int points = Points();
    if (points != points_) {
        line_("coins " + std::to_string(points_) + " -> " + std::to_string(points) + " (" +
              (points > points_ ? "+" : "") + std::to_string(points - points_) + ")");
        points_ = points;
    }
}

}  // namespace autoplay
