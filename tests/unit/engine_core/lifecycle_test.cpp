#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/log.h"

namespace eng {
namespace {

// Records every hook it sees into a shared journal.
class Probe : public Component {
  public:
    explicit Probe(std::vector<std::string>* journal, std::string tag = "p")
        : journal_(journal), tag_(std::move(tag)) {}
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnDisabled() override { Note("disabled"); }
    void OnFirstFrame() override { Note("first"); }
    // Counted rather than journaled, so exact journal comparisons do not depend on how many fixed
    // steps fit in a frame.
    void OnFixedStep() override { ++fixed; }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDestroyed() override { Note("destroyed"); }
    int fixed = 0;

  private:
    void Note(const char* what) { journal_->push_back(tag_ + ":" + what); }
    // Not owned. The vector must outlive the component, which still writes to it when the engine
    // is torn down.
    std::vector<std::string>* journal_;
    std::string tag_;
};

TEST(Lifecycle, HooksRunInOrderAcrossTheFirstFrames) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    SceneObject& o = e.CreateObject("A");
    o.Add<Probe>(&j);
    EXPECT_EQ(j, (std::vector<std::string>{"p:created", "p:enabled"}));
    e.Step(1.f / 60);
    EXPECT_EQ(j,
              (std::vector<std::string>{"p:created", "p:enabled", "p:first", "p:frame", "p:late"}));
    j.clear();
    e.Destroy(o);
    EXPECT_TRUE(j.empty()) << "destroy waits for the end of the frame";
    e.Step(1.f / 60);
    EXPECT_EQ(j, (std::vector<std::string>{"p:disabled", "p:destroyed"}))
        << "a dying object does nothing more";
}

TEST(Lifecycle, InactiveObjectIsCreatedOnFirstSwitchOn) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    SceneObject& parent = e.CreateObject("Parent");
    parent.SwitchOn(false);
    SceneObject& child = e.CreateObject("Child", &parent);
    child.Add<Probe>(&j);
    e.Step(0.02f);
    EXPECT_TRUE(j.empty());
    parent.SwitchOn(true);
    EXPECT_EQ(j, (std::vector<std::string>{"p:created", "p:enabled"}));
    parent.SwitchOn(false);
    parent.SwitchOn(true);
    EXPECT_EQ(j.back(), "p:enabled");
    EXPECT_EQ(std::count(j.begin(), j.end(), "p:created"), 1);
}

TEST(Lifecycle, DisabledComponentGetsNoFrameAndStartsWhenEnabled) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    SceneObject& o = e.CreateObject("A");
    Probe& p = o.Add<Probe>(&j);
    p.SetEnabled(false);
    j.clear();
    e.Step(0.02f);
    EXPECT_TRUE(j.empty());
    p.SetEnabled(true);
    e.Step(0.02f);
    EXPECT_EQ(j, (std::vector<std::string>{"p:enabled", "p:first", "p:frame", "p:late"}));
}

// The singleton rule: a second copy destroys itself when created.
class SelfDestroyer : public Probe {
  public:
    using Probe::Probe;
    // This runs inside AddComponent. Since Destroy is deferred, the reference AddComponent returns
    // still points to a live component.
    void OnCreated() override {
        Probe::OnCreated();
        GetEngine().Destroy(GetObject());
    }
};

TEST(Lifecycle, CopyDestroyedWhenCreatedNeverReachesItsFirstFrame) {
    std::vector<std::string> j;
    Engine e;
    SceneObject& o = e.CreateObject("Copy");
    Ref<SelfDestroyer> ref = &o.Add<SelfDestroyer>(&j);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    e.Step(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(j, (std::vector<std::string>{"p:created", "p:enabled", "p:disabled", "p:destroyed"}))
        << "no first frame, frame or late hook for a copy on its way out";
}

TEST(Lifecycle, RefTestsFalseOnceItsObjectIsGone) {
    std::vector<std::string> journal_;
    Engine e;
    SceneObject& o = e.CreateObject("A");
    SceneObject& child = e.CreateObject("B", &o);
    Ref<SceneObject> parentRef = &o;
    Ref<SceneObject> childRef = &child;
    std::vector<std::string>& j = journal_;
    Ref<Probe> probe = &child.Add<Probe>(&j);
    e.Destroy(o);
    EXPECT_TRUE(parentRef && childRef && probe);
    e.Step(0.02f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.Get(), nullptr);

    // The slots the dead ones held serve new objects; the old Refs stay dead.
    SceneObject& next = e.CreateObject("C");
    Probe& nextProbe = next.Add<Probe>(&j);
    Ref<SceneObject> nextRef = &next;
    EXPECT_FALSE(parentRef || childRef || probe);
    EXPECT_EQ(nextRef.Get(), &next);
    // A component destroyed on its own dies at the end of the frame; its object lives.
    Ref<Probe> nextProbeRef = &nextProbe;
    e.Destroy(nextProbe);
    EXPECT_TRUE(nextProbeRef);
    e.Step(0.02f);
    EXPECT_FALSE(nextProbeRef);
    EXPECT_TRUE(nextRef);
    static_assert(sizeof(Ref<SceneObject>) <= 16, "a Ref is a plain value");
}

class Thrower : public Component {
  public:
    void OnFrame() override {
        // Counted before the throw, so the count shows that the hook was entered.
        ++calls;
        throw std::runtime_error("boom");
    }
    int calls = 0;
};

// Overrides that call the base hook, as an override may.
class BaseCaller : public Component {
  public:
    // The counter moves only after the base hook returns, so it shows that the rest of the
    // override runs too.
    void OnFixedStep() override {
        Component::OnFixedStep();
        ++fixed;
    }
    void OnFrame() override {
        Component::OnFrame();
        ++frames;
    }
    void OnLateFrame() override {
        Component::OnLateFrame();
        ++late;
    }
    int fixed = 0, frames = 0, late = 0;
};

// Overrides out of the engine's sight: it cannot inspect them, so it calls them.
class PrivateHooks : public Component {
  public:
    int frames = 0, late = 0;

  private:
    // Access is checked against the type a call is made through, so a virtual call through
    // Component reaches this although the override is private here.
    void OnFrame() override { ++frames; }
    void OnLateFrame() override { ++late; }
};

TEST(Lifecycle, PrivateOverridesRunEveryFrame) {
    Engine e;
    auto& c = e.CreateObject("A").Add<PrivateHooks>();
    for (int i = 0; i < 3; ++i) e.Step(1.f / 60);
    EXPECT_EQ(c.frames, 3);
    EXPECT_EQ(c.late, 3);
}

TEST(Lifecycle, OverrideCallingTheBaseHookRunsEveryStep) {
    Engine e;
    SceneObject& o = e.CreateObject("A");
    BaseCaller& direct = o.Add<BaseCaller>();
    // A component handed over already made: the engine cannot see its type's overrides.
    auto& handed = static_cast<BaseCaller&>(o.Add(std::make_unique<BaseCaller>()));
    for (int i = 0; i < 5; ++i) e.Step(1.f / 60);
    for (const BaseCaller* c : {&direct, &handed}) {
        EXPECT_EQ(c->frames, 5);
        EXPECT_EQ(c->late, 5);
        EXPECT_EQ(c->fixed, 5);
    }
}

TEST(Lifecycle, ExceptionInAHookEndsOnlyThatCall) {
    std::vector<std::string> j;
    Engine e;
    LogCapture logs;
    SceneObject& o = e.CreateObject("A");
    Thrower& t = o.Add<Thrower>();
    o.Add<Probe>(&j);
    e.Step(0.02f);
    e.Step(0.02f);
    EXPECT_EQ(t.calls, 2);
    EXPECT_EQ(std::count(j.begin(), j.end(), "p:frame"), 2) << "the next component still runs";
    EXPECT_TRUE(logs.Contains("boom"));
}

TEST(Lifecycle, FixedStepsFollowGameTimeWithAClampOnLongFrames) {
    std::vector<std::string> j;  // outlives the engine, whose teardown still reports
    Engine e;
    Probe& p = e.CreateObject("A").Add<Probe>(&j);
    for (int i = 0; i < 60; ++i) e.Step(1.f / 60);
    EXPECT_EQ(p.fixed, 60);
    e.Step(5.f);  // a hitch hands physics at most a third of a second
    EXPECT_EQ(p.fixed, 80);
    e.SetTimeScale(0);
    e.Step(1.f / 60);
    EXPECT_EQ(p.fixed, 80);
}

TEST(Hierarchy, ChildrenByPositionAndNameAndLastSibling) {
    Engine e;
    SceneObject& root = e.CreateObject("Root");
    for (const char* n : {"A", "B", "C"}) e.CreateObject(n, &root);
    EXPECT_EQ(root.Child(1)->name, "B");
    EXPECT_EQ(root.Child(3), nullptr);
    root.FindChild("A")->MoveToEnd();
    EXPECT_EQ(root.Child(0)->name, "B");
    EXPECT_EQ(root.Child(2)->name, "A");
    EXPECT_EQ(root.FindChild("Z"), nullptr);
}

TEST(Hierarchy, RootsKeepTheirOrderThroughMovesAndDestruction) {
    Engine e;
    std::vector<SceneObject*> made;
    for (const char* n : {"A", "B", "C", "D", "E"}) made.push_back(&e.CreateObject(n));
    const auto names = [&] {
        std::string out;
        for (SceneObject* r : e.Roots()) out += r->name;
        return out;
    };
    EXPECT_EQ(names(), "ABCDE");
    made[1]->SetParent(made[3]);  // B below D: no longer a root
    EXPECT_EQ(names(), "ACDE");
    made[1]->SetParent(nullptr);  // back as the last root
    EXPECT_EQ(names(), "ACDEB");
    // The roots are now A C D E B. Removing B from the middle and adding it at the end must also
    // refresh the stored positions of the others.
    EXPECT_EQ(made[4]->RootIndex(), 3u);
    // B was once below D but has been moved out, so it outlives D.
    e.Destroy(*made[3]);
    e.Step(0.02f);
    EXPECT_EQ(names(), "ACEB");
    // Two roots leave in the same step, one from each end, and E moves from index 2 to 1.
    e.Destroy(*made[0]);
    e.Destroy(*made[1]);
    e.Step(0.02f);
    EXPECT_EQ(names(), "CE");
    EXPECT_EQ(made[4]->RootIndex(), 1u);
}

TEST(Hierarchy, CallbacksPostedFromAnotherThreadRunOnTheNextFrame) {
    Engine e;
    int ran = 0;
    // The join ensures that Post has finished before the check, so the zero shows that the
    // callback was queued and not run by the posting thread. It also keeps the counter free of a
    // data race.
    std::thread([&] { e.Post([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    e.Step(0.02f);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(Events, ListenersMayAddAndRemoveListenersWhileTheEventRuns) {
    Event ev;
    std::vector<int> calls;
    ListenerId second = 0;
    ev.AddListener([&] {
        calls.push_back(1);
        // The id is captured by reference because it is assigned only after this listener has been
        // added. On the second Invoke it names a listener already gone, and removing it again
        // changes nothing.
        ev.RemoveListener(second);
        ev.AddListener([&] { calls.push_back(3); });
    });
    second = ev.AddListener([&] { calls.push_back(2); });
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1})) << "removed before its turn; the new one waits";
    calls.clear();
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    // The first listener plus one added by each of the two calls; the one added last has not run
    // yet.
    EXPECT_EQ(ev.ListenerCount(), 3u);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Tags each per-frame call with its owner's name.
class Tick : public Component {
  public:
    explicit Tick(std::vector<std::string>* journal) : journal_(journal) {}
    void OnFrame() override { journal_->push_back(GetObject().name); }

  private:
    std::vector<std::string>* journal_;
};

// Destroying a few or most of the objects, in any order, leaves the rest in the order they
// joined, and those that join later after them: passes and searches see the same order.
TEST(Lifecycle, DestroyingAnyKeepsTheOrderOfTheRest) {
    std::vector<std::string> j;
    Engine e;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(&e.CreateObject(std::to_string(i)));
        objects.back()->Add<Tick>(&j);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) expected.push_back(std::to_string(i));
    e.Step(1.f / 60);
    ASSERT_EQ(j, expected);
    // A few (holes stay), then most (the list closes up), then a newcomer.
    for (const std::vector<int>& gone :
         {std::vector<int>{3, 17}, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 39}}) {
        for (int i : gone) {
            e.Destroy(*objects[i]);
            std::erase(expected, std::to_string(i));
        }
        e.Step(1.f / 60);
        j.clear();
        e.Step(1.f / 60);
        EXPECT_EQ(j, expected);
        std::vector<std::string> all;
        for (Component* c : e.AllComponents()) all.push_back(c->GetObject().name);
        EXPECT_EQ(all, expected);
    }
    e.CreateObject("late").Add<Tick>(&j);
    expected.push_back("late");
    e.Step(1.f / 60);
    j.clear();
    e.Step(1.f / 60);
    EXPECT_EQ(j, expected);
    EXPECT_EQ(&e.FindComponent<Tick>()->GetObject(), objects[16]);
}

}  // namespace
}  // namespace eng
