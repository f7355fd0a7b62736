/*
 * Checks the scenario language from the bottom up, against a small scene with two probe component
 * types. Tokenize turns a line into words, ResolvePath turns a path into an object, and
 * EvaluateValue, ResolveField and WriteField read and write the fields behind a path. Compare then
 * judges two values or two operands. PathsTest builds the scene and ValuesTest reuses it, so the
 * expected positions, counts and prices below all depend on what SetUp creates and in which order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/support/types.h"

#include "engine/core/engine.h"
#include "engine/core/reflect/registry.h"
#include "scenario/paths.h"
#include "scenario/tokenizer.h"
#include "scenario/values.h"
#include "tests/support/test_engine.h"

namespace {

// A component with one field of each kind the runner reads, plus references to follow.
class SimProbe : public eng::Component {
  public:
    // Belongs to the type and not to one component, so it can be read as @SimProbe.shared even
    // when no object carries a SimProbe.
    static eng::PerEngine<int> shared;
    int count = 3;
    float speed = 1.5f;
    bool ready = true;
    std::string label = "City 1";
    std::vector<int> scores = {10, 20};
    eng::Ref<eng::SceneObject> target;
    // Refers to components, where target refers to an object; a path through either one ends at an
    // object.
    std::vector<eng::Ref<SimProbe>> others;
    eng::Event onDone;
};
eng::PerEngine<int> SimProbe::shared{7};

class SimOther : public eng::Component {
  public:
    int price = 500;
};

}  // namespace

// Paths use the names listed here, as in @SimProbe.count. A name that is not listed, such as
// nothing, is answered with "has no field".
void Describe([[maybe_unused]] eng::TypeBuilder<SimProbe>& r) {
    BUS_STATIC_FIELD(r, shared);
    BUS_FIELD(r, count);
    BUS_FIELD(r, speed);
    BUS_FIELD(r, ready);
    BUS_FIELD(r, label);
    BUS_FIELD(r, scores);
    BUS_FIELD(r, target);
    BUS_FIELD(r, others);
    BUS_FIELD(r, onDone);
}

void Describe([[maybe_unused]] eng::TypeBuilder<SimOther>& r) {
    BUS_FIELD(r, price);
}

void RegisterProbeTypes(eng::Registry& registry) {
    BUS_TYPE(registry, SimProbe);
    BUS_TYPE(registry, SimOther);
}
BUS_TEST_TYPES(&RegisterProbeTypes);

namespace sim {
namespace {

// ---- Tokenizer ------------------------------------------------------------------------

TEST(Tokenize, SplitsWordsAndKeepsQuotedBlanks) {
    struct Case {
        const char* line;
        std::vector<std::string> texts;
        // True when the word itself is a quoted text. In level="City 1" the quotes start inside
        // the word, so they vanish from the text and the word counts as unquoted.
        std::vector<bool> quoted;
    };
    // Blanks and tabs separate words, but not within quotes, and quoted pieces join what stands
    // around them. An empty pair of quotes still yields a word, while a line of blanks yields none
    // and is no error.
    const Case cases[] = {
        {"press  /Canvas/Play\t", {"press", "/Canvas/Play"}, {false, false}},
        {"expect text /A \"Pick Arrow\"",
         {"expect", "text", "/A", "Pick Arrow"},
         {false, false, false, true}},
        {R"(store Name "say \"hi\" \\ ok")",
         {"store", "Name", R"(say "hi" \ ok)"},
         {false, false, true}},
        {R"(print @GM.Levels[3]/"Pick Arrow"/#0)",
         {"print", "@GM.Levels[3]/Pick Arrow/#0"},
         {false, false}},
        {R"(expect event "x" level="City 1")",
         {"expect", "event", "x", "level=City 1"},
         {false, false, true, false}},
        {"type /In \"\"", {"type", "/In", ""}, {false, false, true}},
        {"   ", {}, {}},
    };
    for (const Case& c : cases) {
        TokenizeResult r = Tokenize(c.line);
        ASSERT_EQ(r.error, "") << c.line;
        // Has to stop the test on a mismatch, since the loop below indexes r.words by the expected
        // count.
        ASSERT_EQ(r.words.size(), c.texts.size()) << c.line;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(r.words[i].text, c.texts[i]) << c.line;
            EXPECT_EQ(r.words[i].quoted, c.quoted[i]) << c.line << " word " << i;
        }
    }
}

TEST(Tokenize, RawFormKeepsQuotesForThePathReader) {
    TokenizeResult r = Tokenize(R"(tap /"Main Canvas"/Play)");
    ASSERT_EQ(r.words.size(), 2u);
    // The text form would lose the quotes, and the path reader needs them to see that the blank
    // belongs to the name Main Canvas.
    EXPECT_EQ(r.words[1].raw, R"(/"Main Canvas"/Play)");
}

TEST(Tokenize, RejectsBadQuotesAndEscapes) {
    // In order: a quote that is not closed, an escape that is not known, and a line that breaks
    // off right after a backslash. The good words before the fault, such as store and Name, are
    // not handed back either.
    for (const char* line : {"store Name \"Ana", "store Name \"a\\xb\"", "x \"ends with \\"}) {
        TokenizeResult r = Tokenize(line);
        EXPECT_NE(r.error, "") << line;
        EXPECT_TRUE(r.words.empty()) << line;
    }
    EXPECT_NE(Tokenize("store Name \"Ana").error.find("unclosed quote"), std::string::npos);
    EXPECT_NE(Tokenize("store Name \"a\\xb\"").error.find("unknown escape \\x"), std::string::npos);
}

TEST(Tokenize, LineBreakAndTabEscapes) {
    // The raw literal passes a backslash and a letter, so it is Tokenize that makes the line break
    // and the tab. The blank at the start of the quoted text survives.
    TokenizeResult r = Tokenize(R"(sdk region reply " de\n" "a\tb")");
    ASSERT_EQ(r.words.size(), 5u) << r.error;
    EXPECT_EQ(r.words[3].text, " de\n");
    EXPECT_EQ(r.words[4].text, "a\tb");
}

TEST(Tokenize, QuoteRoundTrips) {
    // The empty text must come out of QuoteIfNeeded as a pair of quotes; without them Tokenize
    // would find no word at all. The last text holds a real line break and tab, which have to
    // return unchanged.
    for (const char* text : {"plain", "two words", R"(a "b" \c)", "", "line\nbreak\ttab"}) {
        TokenizeResult r = Tokenize(QuoteIfNeeded(text));
        ASSERT_EQ(r.words.size(), 1u) << text;
        EXPECT_EQ(r.words[0].text, text);
    }
}

// ---- Paths ----------------------------------------------------------------------------

// /Canvas (Panel (Play, "Pick Arrow"), Off (off) (Hidden Probe)), /Bus (Player, probe),
// /Level (probe with references), and a persistent /Services.
class PathsTest : public ::testing::Test {
  protected:
    // The order of creation fixes the positions that paths count from 0: Canvas, Bus, Level and
    // Services are roots #0 to #3, and Play and Pick Arrow are #0 and #1 under Panel. Adding an
    // object in between shifts the expected results.
    void SetUp() override {
        canvas = &engine.CreateObject("Canvas");
        panel = &engine.CreateObject("Panel", canvas);
        play = &engine.CreateObject("Play", panel);
        arrow = &engine.CreateObject("Pick Arrow", panel);
        off = &engine.CreateObject("Off", canvas);
        hiddenProbe = &engine.CreateObject("HiddenProbe", off);
        // Differs from the default 3, so a test can tell this probe's count from the one on Bus.
        hiddenProbe->Add<SimProbe>().count = 1;
        hiddenProbe->tag = "Pick";
        // Switching off the parent is enough to make HiddenProbe inactive too, though its own
        // switch is not touched.
        off->SwitchOn(false);
        bus = &engine.CreateObject("Bus");
        bus->tag = "Player";
        busProbe = &bus->Add<SimProbe>();
        bus->Add<SimOther>().price = 900;
        level = &engine.CreateObject("Level");
        auto& lp = level->Add<SimProbe>();
        lp.target = panel;
        // The empty second entry lets tests tell a reference to nothing, others[1], from an index
        // past the end, others[4].
        lp.others = {busProbe, nullptr};
        services = &engine.CreateObject("Services");
        engine.MarkPersistent(*services);
        engine.CreateObject("Audio", services);
    }

    // A path that is not found marks the test as failed but does not stop it, so callers may get
    // null and should compare the result, not follow it.
    eng::SceneObject* Find(std::string_view path) {
        Resolved r = ResolvePath(engine, path);
        EXPECT_EQ(r.status, Resolved::Status::Found) << path << ": " << r.message;
        return r.object;
    }

    test_support::PhoneEngine engine;
    // These point into the scene of the engine above. Once a test destroys an object, its pointer
    // here must not be followed any more.
    eng::SceneObject *canvas, *panel, *play, *arrow, *off, *hiddenProbe, *bus, *level, *services;
    SimProbe* busProbe;
};

TEST_F(PathsTest, ResolvesEveryForm) {
    // A colon picks a component on the object reached so far, and a dot picks one of its fields. A
    // reference to a component leads to the object carrying it: others[0] holds busProbe, so that
    // path ends at Bus. From a followed reference the path can go on, so target/#1 is Panel and
    // then its second child, Pick Arrow.
    const std::pair<const char*, eng::SceneObject*> cases[] = {
        {"/Canvas/Panel/Play", play},
        {R"(/Canvas/Panel/"Pick Arrow")", arrow},
        {"/Canvas/#0/#1", arrow},
        {"/#1", bus},
        {"/Services/Audio", services->Child(0)},  // persistent roots come after the scene's
        {"/#3", services},
        {"@SimOther", bus},
        {"@SimProbe", bus},  // the first active carrier, though the hidden one comes first
        {"%Player", bus},
        {"/Level:SimProbe.target", panel},
        {"/Level:SimProbe.target/Play", play},
        {"/Level:SimProbe.target/#1", arrow},
        {"/Level:SimProbe.others[0]", bus},
    };
    for (const auto& [path, want] : cases) {
        EXPECT_EQ(Find(path), want) << path;
    }
    // SetUp leaves this reference empty, so it needs a value before a path can lead through it.
    busProbe->target = arrow;
    EXPECT_EQ(Find("@SimProbe.target"), arrow);  // through the component @SimProbe finds
    EXPECT_EQ(Find("%Player:SimProbe.target"), arrow);
}

TEST_F(PathsTest, TypeFallsBackToAnInactiveCarrier) {
    // With these two off, and HiddenProbe under a parent that is off, no SimProbe carrier is
    // active. HiddenProbe wins because Canvas is the first root.
    bus->SwitchOn(false);
    level->SwitchOn(false);
    EXPECT_EQ(Find("@SimProbe"), hiddenProbe);  // none active: the first in hierarchy order
    EXPECT_EQ(ResolvePath(engine, "%Pick").status, Resolved::Status::Missing);  // tags need active
}

TEST_F(PathsTest, MissingAndBadAreTold) {
    // Missing stands for a readable path that leads to no object in this scene; Bad stands for a
    // path that is malformed or asks for a type, field or index that does not fit.
    struct Case {
        const char* path;
        Resolved::Status status;
        const char* message;
    };
    // The list of children includes Off although it is switched off, as plain names also reach
    // inactive objects. An index past the end of a list is Missing, but an index on a field that
    // is no list is Bad.
    const Case cases[] = {
        {"/Canvas/Nope", Resolved::Status::Missing,
         "/Canvas has no child \"Nope\" (children: Panel, Off)"},
        {"/Nope", Resolved::Status::Missing, "no root object \"Nope\""},
        {"/Canvas/#5", Resolved::Status::Missing, "no child at position 5 (2 children)"},
        {"%Nobody", Resolved::Status::Missing, "no active object is tagged Nobody"},
        {"/Level:SimProbe.others[1]", Resolved::Status::Missing, "refers to nothing"},
        {"/Level:SimProbe.others[4]", Resolved::Status::Missing, "has 2 entries, no [4]"},
        {"/Canvas:SimProbe.target", Resolved::Status::Missing, "/Canvas has no SimProbe"},
        {"@NoSuchType", Resolved::Status::Bad, "unknown component type NoSuchType"},
        {"/Level:SimProbe.nothing", Resolved::Status::Bad, "SimProbe has no field nothing"},
        {"/Level:SimProbe.count", Resolved::Status::Bad, "is not a reference to an object"},
        {"/Level:SimProbe.others", Resolved::Status::Bad, "is a list: give an index"},
        {"/Level:SimProbe.target[0]", Resolved::Status::Bad, "is not a list"},
        {"Canvas", Resolved::Status::Bad, "a path starts with /, @ or %"},
        {"/Canvas//Panel", Resolved::Status::Bad, "an object name is missing"},
        {"/", Resolved::Status::Bad, "an object name is missing"},
        {"/Canvas/#x", Resolved::Status::Bad, "expected a position number"},
        {"/Level:SimProbe.others[0", Resolved::Status::Bad, "expected ] after the index"},
        {"/Canvas/\"Pick", Resolved::Status::Bad, "unclosed quote"},
        {"@", Resolved::Status::Bad, "a component type is missing"},
    };
    for (const Case& c : cases) {
        Resolved r = ResolvePath(engine, c.path);
        EXPECT_EQ(r.status, c.status) << c.path << ": " << r.message;
        EXPECT_EQ(r.object, nullptr) << c.path;
        // Looks for a part of the message, so the wording around it may change without breaking
        // the case.
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.path << ": " << r.message;
    }
    // A trailing slash, as the shell completes an object with children, names the object.
    EXPECT_EQ(ResolvePath(engine, "/Canvas/").object, ResolvePath(engine, "/Canvas").object);
}

TEST_F(PathsTest, DestroyedObjectsAreGone) {
    // The object has to vanish from paths at once, before the next step. Its sibling moves up as
    // well: Pick Arrow was #1 under Panel and is now #0.
    engine.Destroy(*play);
    EXPECT_EQ(ResolvePath(engine, "/Canvas/Panel/Play").status, Resolved::Status::Missing);
    EXPECT_EQ(Find("/Canvas/Panel/#0"), arrow);
    // Looks again after a frame, so the answer must be the same before and after the engine has
    // stepped.
    engine.Step(1.f / 60);
    EXPECT_EQ(ResolvePath(engine, "/Canvas/Panel/Play").status, Resolved::Status::Missing);
}

// ---- Values ---------------------------------------------------------------------------

class ValuesTest : public PathsTest {
  protected:
    // Gives back a default value when the evaluation fails, so the test records the failure and
    // carries on instead of reading an empty result.
    eng::Value Eval(const char* raw) {
        TokenizeResult t = Tokenize(raw);
        EXPECT_EQ(t.words.size(), 1u) << raw;
        ValueResult r = EvaluateValue(engine, t.words[0]);
        EXPECT_TRUE(r.value) << raw << ": " << r.error;
        return r.value.value_or(eng::Value());
    }
    // The counterpart of Eval for words that must be refused. The word has to tokenize, because
    // at(0) throws when there is none.
    std::string Error(const char* raw) {
        ValueResult r = EvaluateValue(engine, Tokenize(raw).words.at(0));
        EXPECT_FALSE(r.value) << raw;
        return r.error;
    }
};

TEST_F(ValuesTest, LiteralsAndFieldReferences) {
    struct Case {
        const char* raw;
        eng::Value want;
    };
    // A whole number is an integer and one with a point is a decimal. The chain in
    // others[0]:SimOther.price goes from Level to Bus and reads 900 there. @SimProbe.count would
    // read the active probe on Bus, so the count of 1 needs the full path to HiddenProbe.
    const Case cases[] = {
        {"42", 42},
        {"-3", -3},
        {"2.5", 2.5f},
        {"-0.25", -0.25f},
        {"true", true},
        {"false", false},
        {"\"City 1\"", std::string("City 1")},
        {"\"42\"", std::string("42")},  // quoted is always text
        {"@SimOther.price", 900},
        {"@SimProbe.speed", 1.5f},
        {"@SimProbe.label", std::string("City 1")},
        {"@SimProbe.scores[1]", 20},
        {"@SimProbe.scores.length", 2},
        {"/Level:SimProbe.others.length", 2},
        {"/Level:SimProbe.others[0]:SimOther.price", 900},
        {"@SimProbe.shared", 7},  // a static field
        {"/Canvas/Off/HiddenProbe:SimProbe.count", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.raw), c.want) << c.raw;
}

TEST_F(ValuesTest, StaticFieldsNeedNoComponent) {
    // Removes all three SimProbe carriers, HiddenProbe going with its parent Off. The static field
    // still reads 7, while count has no component left to be read from.
    engine.Destroy(*bus);
    engine.Destroy(*level);
    engine.Destroy(*off);
    engine.Step(1.f / 60);
    EXPECT_EQ(Eval("@SimProbe.shared"), eng::Value(7));
    EXPECT_NE(Error("@SimProbe.count").find("no object carries a SimProbe"), std::string::npos);
}

TEST_F(ValuesTest, WritesGoThroughTheRegistry) {
    // Takes the target out of the result unchecked, so it is meant for paths that resolve.
    auto target = [&](const char* raw) { return *ResolveField(engine, raw).target; };
    std::string error;
    EXPECT_TRUE(WriteField(target("@SimProbe.count"), eng::Value(9), &error)) << error;
    EXPECT_EQ(busProbe->count, 9);
    EXPECT_TRUE(WriteField(target("@SimProbe.speed"), eng::Value(2), &error));  // int into float
    EXPECT_FLOAT_EQ(busProbe->speed, 2.f);
    EXPECT_TRUE(WriteField(target("@SimProbe.scores[0]"), eng::Value(5), &error));
    EXPECT_EQ(busProbe->scores[0], 5);
    EXPECT_TRUE(WriteField(target("@SimProbe.shared"), eng::Value(11), &error));
    EXPECT_EQ(SimProbe::shared, 11);
    // Puts back the starting value, because other tests expect to read 7.
    SimProbe::shared = 7;
    EXPECT_FALSE(WriteField(target("@SimProbe.label"), eng::Value(3), &error));
    EXPECT_NE(error.find("it takes a text"), std::string::npos) << error;
    // A length can be read as a value, but WriteField refuses to set it.
    EXPECT_FALSE(WriteField(target("@SimProbe.scores.length"), eng::Value(3), &error));
}

TEST_F(ValuesTest, BadValuesSayWhy) {
    struct Case {
        const char* raw;
        const char* message;
    };
    // Bare words are not texts, so abc needs quotes to be a value. Lists, object references and
    // events exist as fields but have no single value, and each gets its own message.
    const Case cases[] = {
        {"abc", "not a value: abc"},
        {"1.2.3", "not a value"},
        {"@SimProbe.nothing", "SimProbe has no field nothing"},
        {"@SimProbe.scores", "is a list: give an index or .length"},
        {"@SimProbe.count.length", "is not a list, so it has no length"},
        {"@SimProbe.scores[7]", "out of range: the list has 2 entries"},
        {"@SimProbe.target", "refers to an object"},
        {"@SimProbe.onDone", "is an event"},
        {"@SimProbe", "is not a field reference"},
        {"/Canvas:SimProbe.count", "/Canvas has no SimProbe"},
        {"@Nope.count", "unknown component type Nope"},
    };
    for (const Case& c : cases)
        EXPECT_NE(Error(c.raw).find(c.message), std::string::npos) << c.raw << ": " << Error(c.raw);
}

TEST(Compare, NumbersTextsAndBooleans) {
    using V = eng::Value;
    struct Case {
        V a;
        const char* op;
        V b;
        // Empty means that the two values cannot be compared this way, which is not the same as
        // false: true < false has no answer, while 4 <= 3 is plainly false.
        std::optional<bool> want;
    };
    // Two numbers count as equal when they differ by about 0.001 or less: 3.0005 equals 3, 3.002
    // does not, and 2.999 still passes >= 3. The ordering operators follow the same rule, so <
    // fails and <= holds for 3.0005 and 3. Integers and decimals mix, but a text or a boolean does
    // not compare with a number.
    const Case cases[] = {
        {3, "==", 3, true},
        {3, "<", 4, true},
        {4, "<=", 3, false},
        {3, "==", 3.0005f, true},  // within the tolerance
        {3, "==", 3.002f, false},
        {3.0005f, "<", 3, false},  // equal within tolerance, so not less
        {3.0005f, "<=", 3, true},
        {2.999f, ">=", 3, true},
        {0.1f, "==", 0.1f, true},
        {2, "!=", 2.5f, true},
        {V(std::string("a")), "<", V(std::string("b")), true},
        {V(std::string("City")), "==", V(std::string("City")), true},
        {true, "==", true, true},
        {true, "!=", false, true},
        {true, "<", false, std::nullopt},
        {V(std::string("3")), "==", 3, std::nullopt},
        {true, "==", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        auto op = ParseOp(c.op);
        ASSERT_TRUE(op) << c.op;
        EXPECT_EQ(Compare(c.a, *op, c.b), c.want) << Show(c.a) << " " << c.op << " " << Show(c.b);
    }
    EXPECT_FALSE(ParseOp("=").has_value());
    EXPECT_FALSE(ParseOp("<>").has_value());
}

TEST(Compare, ColoursVectorsAndSpecialDecimals) {
    using V = eng::Value;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* a;
        const char* op;
        V b;
        std::optional<bool> want;
    };
    // The tolerance applies to each part: alpha 80 in hex is 128/255, about 0.50196, and matches
    // 0.502. A colour without alpha has alpha 1. Vectors of different size have no answer even
    // when the extra part is 0. Here nan equals nan, unlike with the == of C++.
    const Case cases[] = {
        {"#ff000080", "==", V(eng::Color{1, 0, 0, 0.502f}), true},
        {"#FF0000", "==", V(eng::Color{1, 0, 0, 1}), true},
        {"rgb(1,0,0)", "!=", V(eng::Color{1, 0, 0, 0.5f}), true},
        {"rgba(0.2,0.4,0.6,1)", "==", V(eng::Color{0.2004f, 0.4f, 0.6f, 1}), true},
        {"rgba(0,0,0,1)", "<", V(eng::Color{}), std::nullopt},  // colours have no order
        {"(1,2,3)", "==", V(eng::Vec3{1, 2, 3.0005f}), true},
        {"(1,2)", "!=", V(eng::Vec2{1, 2.1f}), true},
        {"(1,2)", "==", V(eng::Vec3{1, 2, 0}), std::nullopt},
        {"#ff0000", "==", V(1), std::nullopt},
        {"nan", "==", V(nan), true},  // so a field can be tested for holding it
        {"nan", "==", V(0.f), false},
        {"inf", "==", V(inf), true},
        {"-inf", "<", V(0), true},
    };
    for (const Case& c : cases) {
        auto a = ParseLiteral(std::string_view(c.a));
        ASSERT_TRUE(a) << c.a;
        EXPECT_EQ(Compare(*a, *ParseOp(c.op), c.b), c.want)
            << c.a << " " << c.op << " " << Show(c.b);
    }
    // Each has the wrong number of digits or parts, an empty or unreadable part, or no closing
    // bracket. They must give no value instead of a partly read one.
    for (const char* bad :
         {"#ff00", "#gg0000", "rgba(1,0,0)", "rgb(1,,0)", "(1)", "rgba(1,0,0,1", "(a,b)"})
        EXPECT_FALSE(ParseLiteral(std::string_view(bad))) << bad;
}

TEST_F(ValuesTest, ReferencesCompareByTheObjectTheyReferTo) {
    // Bus now refers to Level, so the reference and the path /Level name the same object from two
    // sides.
    busProbe->target = level;
    auto operand = [&](const char* raw) {
        OperandResult r = EvaluateOperand(engine, Tokenize(raw).words.at(0));
        EXPECT_TRUE(r.operand) << raw << ": " << r.error;
        return r.operand.value_or(Operand{});
    };
    const Operand target = operand("@SimProbe.target");
    EXPECT_EQ(target.object, level);
    EXPECT_EQ(Compare(target, CompareOp::Eq, operand("/Level")), true);
    EXPECT_EQ(Compare(target, CompareOp::Ne, operand("none")), true);
    // An empty reference is a proper operand equal to none, although ResolvePath reports the same
    // path as Missing.
    EXPECT_EQ(Compare(operand("/Level:SimProbe.others[1]"), CompareOp::Eq, operand("none")), true);
    // Objects can be equal or different but have no order, and an object compared with a number
    // has no answer either.
    EXPECT_EQ(Compare(target, CompareOp::Lt, operand("/Level")), std::nullopt);
    EXPECT_EQ(Compare(target, CompareOp::Eq, operand("3")), std::nullopt);
    EXPECT_EQ(operand("@SimProbe.count").value, eng::Value(3));  // a scalar stays a value
    EXPECT_FALSE(EvaluateOperand(engine, Tokenize("/Nope").words.at(0)).operand);

    std::string error;
    // A reference is set from an object through WriteReference; WriteField on the same target
    // refuses a number.
    ASSERT_TRUE(WriteReference(*ResolveField(engine, "@SimProbe.target").target, bus, &error))
        << error;
    EXPECT_EQ(busProbe->target.Get(), bus);
    EXPECT_FALSE(
        WriteField(*ResolveField(engine, "@SimProbe.target").target, eng::Value(1), &error));
}

}  // namespace
}  // namespace sim
