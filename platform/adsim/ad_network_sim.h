#pragma once
// AdNetworkSim: the simulated ad network that every SDK stand-in is built on. The game's
// adapter talks to the stand-in's own operations; the stand-in forwards them here, and this
// core decides what happens and reports it back as AdEvents:
//
//   start-up      Initialize() -> Initialized / InitFailed after initDelay (or never)
//   full screen   Load(kind, id) -> Loaded / LoadFailed after latency
//                 Show(kind, id) -> Displayed + RevenuePaid, then the ad stays on screen
//                 until Close() (or auto close) -> Hidden; rewarded kinds report Rewarded
//                 when Reward() is called (or auto reward), before or after the close
//   views         CreateView / LoadView / ShowView / HideView / DestroyView (banners, MRECs):
//                 a shown view with loaded content is visible and pays one impression
//
// Everything scriptable (fill per kind, queued load failures with code and text, display
// failures, auto close, revenue, seeded random mode) is a member below. Events reach the
// stand-in on the main thread: at the end of each frame the due ones are raised from a
// worker thread into the engine's callback queue, which runs them at the start of the next
// frame. Requests are kept by the recorder.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "platform/adsim/ad_event.h"
#include "platform/adsim/ad_recorder.h"
#include "platform/adsim/event_thread.h"
#include "platform/adsim/sim_random.h"

namespace plat::adsim {

// What differs between networks.
struct NetworkProfile {
    std::string name;                               // the runner's name for it: "max", "admob"
    std::string sourceName;                         // the ad source its ads report ("AppLovin")
    std::uint64_t salt = 0;                         // of the random mode's generator
    std::array<std::string, kAdKindCount> formats;  // ad format text per kind
    AdError noFill;                                 // loads while fill is off
    std::string notReadyCode;                       // display failure: shown with nothing loaded
    std::string alreadyShowingCode;                 // display failure: another ad is on screen
    std::vector<AdError> loadErrors;                // the random mode's load failures
    std::string displayErrorCode;  // the random mode's (and display-fail-next's default)
    // How many loaded ads one unit id holds at once (MAX keeps one, AdMob hands out objects).
    int readyPerUnit = 1;
};

enum class InitOutcome : std::uint8_t { Ok, Fail, Never };

struct AdView {
    std::string unitId;
    std::string format;    // "BANNER", "MREC", ...
    std::string position;  // as the stand-in names it
    bool loaded = false;
    bool shown = false;  // show requested and not hidden since
    bool autoRefresh = false;
    bool impressionPaid = false;  // for the content loaded last
    std::uint64_t adId = 0;
    std::vector<std::pair<std::string, std::string>> extras;
    std::array<float, 4> background = {0, 0, 0, 0};
};

struct ScreenAd {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    AdInfo info;
    bool rewarded = false;  // a reward was reported for it
};

class AdNetworkSim : public eng::EngineSystem {
  public:
    AdNetworkSim(eng::Engine& engine, NetworkProfile profile);
    ~AdNetworkSim() override;
    AdNetworkSim(const AdNetworkSim&) = delete;
    AdNetworkSim& operator=(const AdNetworkSim&) = delete;

    const NetworkProfile& Profile() const { return profile_; }
    eng::Engine& GetEngine() const { return engine_; }

    // ---- Script controls (defaults: a well-behaved network) ----
    InitOutcome initOutcome = InitOutcome::Ok;
    double initDelay = 0.5;
    double latency = 1;      // seconds from a load request to its answer
    double revenue = 0.001;  // US dollars per paid impression
    void SetFill(AdKind kind, bool on) { fill_[Index(kind)] = on; }
    bool Fill(AdKind kind) const { return fill_[Index(kind)]; }
    // The next load of that kind fails with this error (queued: several stack up).
    void FailNext(AdKind kind, AdError error);
    // The next show of that kind fails to display (empty code: the profile's).
    void DisplayFailNext(AdKind kind, std::string code = {});
    // The full-screen ad on screen closes. False when none is on screen.
    bool Close();
    // The rewarded ad on screen, or the rewarded ad that closed last, reports its reward.
    // False when there is none.
    bool Reward();
    // Every later full-screen ad closes by itself `seconds` after it is displayed (rewarded
    // kinds earn the reward first when `withReward`). Empty: ads wait for Close().
    void SetAutoClose(std::optional<double> seconds, bool withReward);
    // Seeded random mode: latency, fill, display failures, closes, reward order and
    // duplicated events vary, replayably from the seed.
    void SetRandom(std::uint64_t seed);
    void SetRandomOff() { random_ = false; }
    bool RandomOn() const { return random_; }

    // ---- What the SDK stand-in forwards ----
    void Initialize();
    void Load(AdKind kind, std::string_view unitId,
              std::vector<std::pair<std::string, std::string>> extras = {});
    bool IsReady(AdKind kind, std::string_view unitId) const;
    // Forgets the loaded ad with that id (an SDK whose ads are objects: one destroyed unshown).
    void DiscardReady(std::uint64_t adId);
    // `adId` names which loaded ad of the unit to show (an SDK whose ads are objects); 0: the
    // oldest.
    void Show(AdKind kind, std::string_view unitId, std::uint64_t adId = 0);

    void CreateView(std::string_view unitId, std::string format, std::string position);
    void SetViewExtra(std::string_view unitId, std::string key, std::string value);
    void SetViewBackground(std::string_view unitId, std::array<float, 4> rgba);
    void LoadView(std::string_view unitId,
                  std::vector<std::pair<std::string, std::string>> extras = {});
    void StartViewAutoRefresh(std::string_view unitId);
    void ShowView(std::string_view unitId);
    void HideView(std::string_view unitId);
    void DestroyView(std::string_view unitId);

    // ---- State ----
    bool Initialized() const { return initialized_; }
    const std::optional<ScreenAd>& OnScreen() const { return screen_; }
    bool Showing(AdKind kind, std::string_view unitId) const;
    const AdView* FindView(std::string_view unitId) const;
    const std::vector<AdView>& Views() const { return views_; }
    bool ViewVisible(std::string_view unitId) const;
    std::size_t PendingCount() const { return pending_.size(); }
    AdRecorder& Recorder() { return recorder_; }
    const AdRecorder& Recorder() const { return recorder_; }

    // Hears every event as it reaches the main thread, before the stand-in (runner, tests).
    std::function<void(const AdEvent&)> observer;

    void EndOfFrame() override;

  protected:
    // The stand-in turns an event into its SDK's callbacks. Main thread.
    virtual void OnEvent(const AdEvent& event) = 0;

  private:
    enum class Step : std::uint8_t { Emit, LoadDone, ViewLoadDone, Close, Reward, InitDone };
    struct Pending {
        double due = 0;
        std::uint64_t order = 0;
        Step step = Step::Emit;
        bool always = false;  // a close that is reported even when its ad is gone
        AdEvent event;
    };
    struct ReadyAd {
        AdKind kind;
        std::string unitId;
        AdInfo info;
    };

    static std::size_t Index(AdKind kind) { return static_cast<std::size_t>(kind); }
    double Now() const;
    void Schedule(double due, Step step, AdEvent event, bool always = false);
    AdEvent MakeEvent(AdEventType type, AdKind kind, std::string_view unitId) const;
    AdInfo MakeInfo(AdKind kind, std::string_view unitId, std::string format);
    // Decides a load's answer when it is requested: queued failure, no fill, random failure.
    std::optional<AdError> LoadOutcome(AdKind kind);
    double LoadLatency();
    void DisplayFailed(AdKind kind, std::string_view unitId, std::string code, AdInfo info);
    void PlanClose(const ScreenAd& ad, double shownAt);
    AdView* View(std::string_view unitId);
    // Applies a due step to the network's state; false when it no longer has an event.
    bool Apply(Pending& p);

    eng::Engine& engine_;
    NetworkProfile profile_;
    std::array<bool, kAdKindCount> fill_;
    std::array<std::deque<AdError>, kAdKindCount> failNext_;
    std::array<std::deque<std::string>, kAdKindCount> displayFailNext_;
    std::optional<double> autoClose_;
    bool autoReward_ = false;
    bool random_ = false;
    SimRandom rng_;

    bool initialized_ = false;
    std::uint64_t nextAdId_ = 1;
    std::uint64_t nextOrder_ = 0;
    std::vector<ReadyAd> ready_;
    std::optional<ScreenAd> screen_;
    std::optional<ScreenAd> lastClosedRewarded_;
    std::vector<AdView> views_;
    // Extras set for a unit id before its view was created (the SDK keeps them for it).
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> earlyExtras_;
    std::vector<Pending> pending_;
    std::vector<Pending> due_;
    std::vector<std::function<void()>> batch_;
    AdRecorder recorder_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    EventThread thread_;
};

}  // namespace plat::adsim
