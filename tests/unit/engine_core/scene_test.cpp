/*
 * Checks scene loading from end to end: JSON scene files become objects with components, and the
 * tests compare them with the values the fixture assets should give. Two small component types are
 * registered first, because a scene is refused when it names an unregistered type, field or
 * operation. The SceneTest cases load a scene into the fixture's own Engine, step frames by hand
 * and then look at roots, active scene and components. The table of bad files goes straight to
 * SceneReader without an Engine and compares the error text.
 */
#include <gtest/gtest.h>

#include "tests/support/types.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects/singleton.h"
#include "engine/core/reflect/registry.h"
#include "engine/core/scenes/scene_reader.h"

namespace eng {

// Fixture components, registered like game components.
class TestHolder : public Component {
  public:
    int count = 0;
    float speed = 1;
    bool flag = false;
    std::string label;
    Vec3 offset;
    Ref<SceneObject> other;
    Ref<TestHolder> peer;
    std::vector<Ref<SceneObject>> items;
    std::vector<int> numbers;
    Event clicked;
    // Not registered in Describe below, so a scene file cannot set them by name. They change
    // through Bump and Ping alone and so show which bindings ran.
    int bumped = 0, pinged = 0;
    // Adds instead of storing, so a binding that ran twice would leave 10 where the test expects
    // 5.
    void Bump(int by) { bumped += by; }
    void Ping() { ++pinged; }
};

// A "first copy wins" singleton that persists.
class TestKeeper : public Component {
  public:
    static PerEngine<Ref<TestKeeper>> Instance;
    void OnCreated() override {
        // Only the copy whose claim succeeds is marked persistent. Marking a refused copy as well
        // would carry it across scene loads beside the first.
        if (ClaimSingleton(Instance, *this)) GetEngine().MarkPersistent(GetObject());
    }
};
PerEngine<Ref<TestKeeper>> TestKeeper::Instance;

void Describe([[maybe_unused]] eng::TypeBuilder<TestHolder>& r) {
    BUS_FIELD(r, count);
    BUS_FIELD(r, speed);
    BUS_FIELD(r, flag);
    BUS_FIELD(r, label);
    BUS_FIELD(r, offset);
    BUS_FIELD(r, other);
    BUS_FIELD(r, peer);
    BUS_FIELD(r, items);
    BUS_FIELD(r, numbers);
    BUS_FIELD(r, clicked);
    // Has a getter but no setter: a count of 7 reads as 14, and a scene that tries to assign it is
    // refused. The "doubled" case in the error table depends on this.
    r.Property("doubled", FieldKind::Int, [](const TestHolder& h) { return h.count * 2; });
    // Registered operations are what a scene's "call" entry can name, as in "TestHolder.Bump". One
    // that is not listed here, such as "TestHolder.Nope", is an error.
    BUS_METHOD(r, Bump);
    BUS_METHOD(r, Ping);
}

void Describe([[maybe_unused]] eng::TypeBuilder<TestKeeper>& r) {}

void RegisterSceneTestTypes(eng::Registry& registry) {
    BUS_TYPE(registry, TestHolder);
    BUS_TYPE(registry, TestKeeper);
}
BUS_TEST_TYPES(&RegisterSceneTestTypes);

namespace {

// Serves both as the engine's asset root and as the folder in which SceneReader looks up templates
// in the error table.
const std::filesystem::path kAssets =
    std::filesystem::path(BUS_SOURCE_DIR) / "tests/fixtures/assets";

// GoogleTest builds a new fixture for each test, so no scene or object carries over. No scene is
// loaded here; each test loads the one it needs.
struct SceneTest : ::testing::Test {
    Engine e;
    void SetUp() override {
        e.SetAssetRoot(kAssets);
        // The order matters: "First" is position 0 and "Second" position 1, which the test that
        // loads by position relies on.
        e.SetBuildList({"First", "Second"});
    }
    // Searches root objects only and returns the first with that name, or null if there is none.
    // Children are reached through FindChild on the result.
    SceneObject* Root(std::string_view name) {
        for (SceneObject* r : e.Roots()) {
            if (r->name == name) return r;
        }
        return nullptr;
    }
};

TEST_F(SceneTest, LoadsFieldsReferencesBindingsAndTemplateOverrides) {
    ASSERT_TRUE(e.LoadSceneNow("First")) << e.LastSceneError();
    SceneObject* holder = Root("Holder");
    ASSERT_NE(holder, nullptr);
    auto* h = holder->Get<TestHolder>();
    EXPECT_EQ(h->count, 7);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(holder->tag, "Player");
    EXPECT_EQ(holder->transform.Position(), (Vec3{1, 2, 3}));
    SceneObject* target = holder->FindChild("Target");
    EXPECT_EQ(h->other.Get(), target);
    // The same target seen as a component reference: peer must hold the TestHolder on that object,
    // not the object itself.
    EXPECT_EQ(h->peer.Get(), target->Get<TestHolder>());
    ASSERT_EQ(h->items.size(), 2u);
    // An empty reference keeps its place in the list, so the size is still 2 and the second entry
    // tests false.
    EXPECT_FALSE(h->items[1]);
    EXPECT_EQ(h->numbers, (std::vector<int>{3, 4, 5}));
    // The target is switched off, yet the references to it above resolve and the bindings below
    // still run on it.
    EXPECT_FALSE(target->IsOn());

    // One Invoke runs both bindings on the target: Bump with the argument 5 and Ping once.
    h->clicked.Invoke();
    EXPECT_EQ(target->Get<TestHolder>()->bumped, 5);
    EXPECT_EQ(target->Get<TestHolder>()->pinged, 1);

    SceneObject* bus = Root("Bus_A");
    ASSERT_NE(bus, nullptr);
    // The override in the scene wins over the template's own value, which is 1 as Bus_B shows
    // further down.
    EXPECT_EQ(bus->Get<TestHolder>()->count, 99);
    EXPECT_EQ(bus->Get<TestHolder>()->other.Get(), bus->FindChild("Door")) << "template-local ids";
    EXPECT_FALSE(bus->FindChild("Door")->IsOn());
    // An object outside the template instance can refer to a child inside it.
    EXPECT_EQ(Root("Pointer")->Get<TestHolder>()->other.Get(), bus->FindChild("Door"));

    // A second instance of the same template file: its own ids, none of the first's overrides.
    SceneObject* plain = Root("Bus_B");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Get<TestHolder>()->count, 1);
    EXPECT_EQ(plain->Get<TestHolder>()->other.Get(), plain->FindChild("Door"));
    EXPECT_TRUE(plain->FindChild("Door")->IsOn());
}

TEST_F(SceneTest, LoadByNameOrPositionTakesEffectAtTheEndOfTheFrame) {
    ASSERT_TRUE(e.LoadSceneNow("First"));
    EXPECT_EQ(e.ActiveSceneIndex(), 0);
    // Only asks for the change: the active name is still "First" on the next line, and the switch
    // shows after one Step.
    e.LoadScene(1);
    EXPECT_EQ(e.ActiveSceneName(), "First");
    e.Step(0.02f);
    EXPECT_EQ(e.ActiveSceneName(), "Second");
    EXPECT_EQ(Root("Holder"), nullptr);
    EXPECT_NE(Root("Only"), nullptr);
}

TEST_F(SceneTest, PersistentSingletonSurvivesAndTheLaterCopyRemovesItself) {
    ASSERT_TRUE(e.LoadSceneNow("First"));
    TestKeeper* first = TestKeeper::Instance.Get();
    ASSERT_NE(first, nullptr);
    e.LoadScene("Second");
    e.Step(0.02f);
    // The first frame carries out the load, and this one gives the refused copy time to go before
    // the components are counted.
    e.Step(0.02f);
    EXPECT_EQ(TestKeeper::Instance.Get(), first);
    int keepers = 0;
    // Adds 1 for each component that is a TestKeeper. Instance alone would not reveal a second
    // copy that stayed alive beside it.
    for (Component* c : e.AllComponents()) keepers += dynamic_cast<TestKeeper*>(c) != nullptr;
    EXPECT_EQ(keepers, 1);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    ASSERT_TRUE(e.LoadSceneNow("First"));
    e.SetSimulatedLoadSeconds(0.3);
    auto op = e.LoadSceneAsync("Second");
    // Must be cleared before any frame runs, or the load could finish and switch scenes within the
    // loop below.
    op->allowActivation = false;
    // 120 frames of 1/60 s make 2 s, far beyond the simulated 0.3 s, so what still holds the load
    // at 0.9 is the flag and not the time.
    for (int i = 0; i < 120; ++i) e.Step(1.f / 60);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(e.ActiveSceneName(), "First");
    op->allowActivation = true;
    e.Step(1.f / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(e.ActiveSceneName(), "Second");
}

TEST_F(SceneTest, TemplateSpawnedAtRunTime) {
    ASSERT_TRUE(e.LoadSceneNow("Second"));
    SceneObject* bus = e.Spawn("bus");
    ASSERT_NE(bus, nullptr);
    EXPECT_TRUE(bus->IsOnInTree());
    // The template's own value, without the 99 that the "First" scene gives to its Bus_A.
    EXPECT_EQ(bus->Get<TestHolder>()->count, 1);
}

// Each bad file is refused with one error naming file, object path, field and what was expected.
struct BadCase {
    const char* text;
    // Matched as a substring, so it may start in the middle of the message and leave out the
    // object path.
    const char* expect;
};

TEST(SceneReaderErrors, BadFilesAreRefusedWithOneClearError) {
    // Near misses are kept apart: 1.5 for an integer is refused instead of cut to 1, and a
    // reference to an object without a TestHolder gets another message than one to an unknown id.
    const BadCase cases[] = {
        {"{", "expected valid JSON"},
        {"[]", "expected an object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})",
         "/A: type: a registered component type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "fields": {"nope": 1}}]}]})",
         "/A: TestHolder.nope: a field of TestHolder"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "fields": {"count": "x"}}]}]})",
         "/A: TestHolder.count: expected an integer, found \"x\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "fields": {"count": 1.5}}]}]})",
         "TestHolder.count: expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "fields": {"other": {"ref": "ghost"}}}]}]})",
         "/A: TestHolder.other: an id (and child path) defined in this file"},
        {R"({"objects": [{"name": "A", "id": "a"}, {"name": "B", "components": [{"type": "TestHolder", "fields": {"peer": {"ref": "a"}}}]}]})",
         "/B: TestHolder.peer: an object with a TestHolder component"},
        {R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "TestHolder", "fields": {"clicked": [{"target": "a", "call": "TestHolder.Nope"}]}}]}]})",
         "an operation of TestHolder"},
        {R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "TestHolder", "fields": {"clicked": [{"target": "a", "call": "TestHolder.Bump", "arg": "x"}]}}]}]})",
         "an argument that is an integer"},
        {R"({"objects": [{"name": "A", "id": "a"}, {"name": "B", "id": "a"}]})",
         "/B: id: an id not used before"},
        {R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "fields": {"doubled": 4}}]}]})",
         "/A: TestHolder.doubled: a field the scene can set"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/A: position: expected [x, y, z]"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "/A: colour: a known key"},
        {R"({"objects": [{"template": "missing"}]})", "an existing template"},
        {R"({"objects": [{"template": "../scenes/First"}]})", "a template name under templates/"},
        {R"({"objects": [{"template": "bus", "overrides": {"Nope": {"active": false}}}]})",
         "a child path inside the template"},
    };
    for (const BadCase& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the next.
        std::string error;
        auto desc = SceneReader::ReadText(c.text, "scenes/T.json", kAssets, error);
        EXPECT_FALSE(desc) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << "error was: " << error;
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the file's path.
        EXPECT_EQ(error.rfind("scenes/", 0), 0u) << error;
    }
}

TEST_F(SceneTest, RefusedSceneLoadsNothingAndKeepsTheCurrentOne) {
    ASSERT_TRUE(e.LoadSceneNow("Second"));
    // Created after the good load, so the single line expected at the end belongs to what follows.
    LogCapture logs;
    // "Missing" is listed as a scene first, so the refusal is not merely about a name absent from
    // the list.
    e.SetBuildList({"First", "Second", "Missing"});
    e.LoadScene("Missing");
    e.Step(0.02f);
    EXPECT_EQ(e.ActiveSceneName(), "Second");
    EXPECT_NE(Root("Only"), nullptr);
    EXPECT_EQ(logs.Lines().size(), 1u);
}

}  // namespace
}  // namespace eng
