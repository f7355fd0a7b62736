/*
 * Checks the prefs store through its own calls and, from outside, through SQLite and raw file
 * bytes. Most tests open a store in a scratch folder, change it, then flush or destroy it, and
 * compare two views: the getters of the open store and ReadDurable, which should see just what has
 * reached the file. Tests of damaged or foreign files prepare the file first and start a
 * LevelCapture after that, so the log counts cover the open under test and not the preparation.
 * The location test at the end needs no store, just environment variables.
 */
#include "engine/prefs/prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>

#include "tests/unit/engine_prefs/prefs_fixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::LevelCapture;
using test::ReadBytes;
using test::WriteBytes;
using ::testing::HasSubstr;

class PrefsTest : public test::ScratchDir {
  protected:
    fs::path File() const { return Path("prefs.sqlite"); }
};

// Runs constant SQL on a file directly, as another program (or a hand edit) would.
void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this helper only; the calling test carries on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the error text, so it is freed here, after the message above has used it.
    // Freeing null does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// A closed store several pages long, so cutting it loses rows.
void MakeFilledStore(const fs::path& file) {
    auto prefs = Prefs::Open(file);
    // 300 values of 200 bytes make 60,000 bytes of text before keys and overhead. The letter
    // cycles with i, so key27 holds 200 times 'b'. There is no Flush: destroying prefs on return
    // writes the rows.
    for (int i = 0; i < 300; ++i) {
        prefs->SetString("key" + std::to_string(i),
                         std::string(200, static_cast<char>('a' + i % 26)));
    }
}

// Reads a key through the getter of the type that `like` holds.
StoredValue ReadAs(const Prefs& prefs, const std::string& key, const StoredValue& like) {
    // The index follows the order of the variant's types: 0 is int, 1 is float, the rest is
    // string. No case in the verbatim test holds -1 or "-", so a key that was lost shows up as a
    // mismatch.
    switch (like.index()) {
        case 0:
            return prefs.GetInt(key, -1);
        case 1:
            return prefs.GetFloat(key, -1.f);
        default:
            return prefs.GetString(key, "-");
    }
}

TEST_F(PrefsTest, AbsentAndWrongTypedKeysReadTheDefault) {
    auto prefs = Prefs::Open(File());
    EXPECT_EQ(prefs->GetInt("none"), 0);
    EXPECT_EQ(prefs->GetInt("none", 7), 7);
    EXPECT_EQ(prefs->GetFloat("none"), 0.f);
    EXPECT_EQ(prefs->GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(prefs->GetString("none"), "");
    EXPECT_EQ(prefs->GetString("none", "d"), "d");
    EXPECT_FALSE(prefs->HasKey("none"));

    prefs->SetInt("i", 3);
    prefs->SetFloat("f", 2.5f);
    prefs->SetString("s", "12");
    // Numbers are not converted either: the int 3 read as a float gives the default 9, not 3, and
    // the float 2.5 read as an int gives 9, not 2.
    EXPECT_EQ(prefs->GetFloat("i", 9.f), 9.f);
    EXPECT_EQ(prefs->GetString("i", "d"), "d");
    EXPECT_EQ(prefs->GetInt("f", 9), 9);
    EXPECT_EQ(prefs->GetString("f", "d"), "d");
    EXPECT_EQ(prefs->GetInt("s", 9), 9);  // no parsing of text that looks like a number
    EXPECT_EQ(prefs->GetFloat("s", 9.f), 9.f);
    EXPECT_TRUE(prefs->HasKey("i") && prefs->HasKey("f") && prefs->HasKey("s"));

    // A write replaces the value and its type.
    prefs->SetString("i", "text now");
    EXPECT_EQ(prefs->GetInt("i", 9), 9);
    EXPECT_EQ(prefs->GetString("i"), "text now");
}

TEST_F(PrefsTest, WritesAreSeenAtOnceButDurableOnlyAfterFlush) {
    auto prefs = Prefs::Open(File());
    prefs->SetInt("Points", 10);
    prefs->SetString("Name", "Ann");
    EXPECT_EQ(prefs->GetInt("Points"), 10);
    // ReadDurable looks at the file, not at the open store, so the key is still absent here
    // although the getter already returns 10.
    EXPECT_EQ(Prefs::ReadDurable(File(), "Points"), std::nullopt);

    EXPECT_TRUE(prefs->Flush());
    EXPECT_EQ(Prefs::ReadDurable(File(), "Points"), StoredValue(10));
    EXPECT_EQ(Prefs::ReadDurable(File(), "Name"), StoredValue("Ann"));

    // From here the two views differ again: memory holds 20 while the file keeps the flushed 10.
    prefs->SetInt("Points", 20);
    EXPECT_EQ(prefs->GetInt("Points"), 20);
    EXPECT_EQ(Prefs::ReadDurable(File(), "Points"), StoredValue(10));

    prefs.reset();  // a normal close flushes
    EXPECT_EQ(Prefs::ReadDurable(File(), "Points"), StoredValue(20));
    EXPECT_EQ(Prefs::Open(File())->GetInt("Points"), 20);
}

TEST_F(PrefsTest, DeleteIsPendingUntilFlush) {
    auto prefs = Prefs::Open(File());
    prefs->SetInt("DailyReward_CurrentDay", 3);
    prefs->SetInt("b", 1);
    ASSERT_TRUE(prefs->Flush());

    // The delete takes effect in memory at once, so the getter falls back to the given 1, while
    // the row with 3 stays on disk until the next flush.
    prefs->DeleteKey("DailyReward_CurrentDay");
    EXPECT_FALSE(prefs->HasKey("DailyReward_CurrentDay"));
    EXPECT_EQ(prefs->GetInt("DailyReward_CurrentDay", 1), 1);
    EXPECT_EQ(Prefs::ReadDurable(File(), "DailyReward_CurrentDay"), StoredValue(3));

    prefs->SetInt("a", 1);  // written and deleted between flushes: never reaches the disk
    prefs->DeleteKey("a");
    prefs->DeleteKey("b");  // deleted and written again: the new value wins
    prefs->SetInt("b", 2);
    ASSERT_TRUE(prefs->Flush());
    EXPECT_EQ(Prefs::ReadDurable(File(), "DailyReward_CurrentDay"), std::nullopt);
    EXPECT_EQ(Prefs::ReadDurable(File(), "a"), std::nullopt);
    EXPECT_EQ(Prefs::ReadDurable(File(), "b"), StoredValue(2));

    // A fresh load must agree with the file, which shows that the deletes did not just live in the
    // object that made them.
    prefs.reset();
    prefs = Prefs::Open(File());
    EXPECT_FALSE(prefs->HasKey("DailyReward_CurrentDay"));
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_EQ(prefs->GetInt("b"), 2);
}

TEST_F(PrefsTest, ObserverIsToldOfEachWriteDeleteAndFlush) {
    auto prefs = Prefs::Open(File());
    std::vector<std::string> seen;
    prefs->SetObserver([&](const Prefs::Change& c) {
        const char* kind = c.kind == Prefs::Change::Kind::Write    ? "write"
                           : c.kind == Prefs::Change::Kind::Delete ? "delete"
                                                                   : "flush";
        // A flush has no key and reports its count as the value, which gives "flush =3".
        seen.push_back(std::string(kind) + " " + c.key + "=" + c.value);
    });
    prefs->SetInt("Points", 5);
    prefs->SetInt("Points", 6);
    // The expected text is the short "0.1", not the longer decimal expansion of the nearest float.
    prefs->SetFloat("f", 0.1f);
    prefs->SetString("Name", "Bo");
    prefs->DeleteKey("Name");
    // Deleting a key that was never set is still reported, with an empty value like other deletes.
    prefs->DeleteKey("never");
    // Six calls on four keys come before this flush, yet it reports 3, so the number counts
    // neither calls nor keys touched. The second flush has nothing pending and still notifies,
    // with 0.
    prefs->Flush();
    prefs->Flush();
    EXPECT_THAT(seen, ::testing::ElementsAre(
                          "write Points=5", "write Points=6", "write f=0.1", "write Name=Bo",
                          "delete Name=", "delete never=", "flush =3", "flush =0"));
}

TEST_F(PrefsTest, KeysAndValuesAreStoredVerbatim) {
    struct Case {
        std::string key;
        StoredValue value;
    };
    // Quotes and SQL fragments must come back as plain text, and "?1" or "%" must not act as a
    // parameter or wildcard. The strings with a NUL inside are built with explicit lengths, 10 and
    // 3, because a plain literal would end at the NUL. The numbers sit at the edges of int and
    // float, where a detour through text or a narrower type would change them.
    const std::vector<Case> cases = {
        {"'", "'"},
        {"\"", "\"\""},
        {"'); DROP TABLE prefs; --", "x'); DELETE FROM prefs; --"},
        {"?1", "?2"},
        {"%_*[]", "%"},
        {"BusIsUnlock", 1},
        {"busisunlock", 2},  // keys are case-sensitive
        {"Bus \xF0\x9F\x9A\x8C \xC3\x9C", "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xBC"},
        {std::string("nul\0inside", 10), std::string("v\0v", 3)},
        {"", "empty key"},
        {"empty value", ""},
        {" padded ", "  "},
        {"max", INT_MAX},
        {"min", INT_MIN},
        {"third", 1.f / 3.f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"big", -FLT_MAX},
        {"inf", std::numeric_limits<float>::infinity()},
    };
    {
        auto prefs = Prefs::Open(File());
        for (const Case& c : cases) {
            // get_if gives null for a type the variant does not hold, so exactly one of the three
            // setters runs per case.
            if (const int* i = std::get_if<int>(&c.value)) prefs->SetInt(c.key, *i);
            if (const float* f = std::get_if<float>(&c.value)) prefs->SetFloat(c.key, *f);
            if (const auto* t = std::get_if<std::string>(&c.value)) prefs->SetString(c.key, *t);
        }
        // NaN is unequal to itself, so in the table it would fail the equality checks even when
        // read back correctly. It is checked with isnan instead.
        prefs->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(prefs->Flush());
    }
    LevelCapture log;
    // The first store is closed by now, so these values come from the file and not from its
    // memory.
    auto prefs = Prefs::Open(File());
    for (const Case& c : cases) {
        SCOPED_TRACE("key \"" + c.key + "\"");
        EXPECT_EQ(Prefs::ReadDurable(File(), c.key), c.value);
        EXPECT_EQ(ReadAs(*prefs, c.key, c.value), c.value);
    }
    EXPECT_TRUE(std::isnan(prefs->GetFloat("nan")));
    // Counts lines of any level: a warning about an unreadable row would fail this too.
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(PrefsTest, UnreadableRowsAreSkippedWithAWarning) {
    {
        auto prefs = Prefs::Open(File());
        prefs->SetInt("good", 4);
    }
    // Each row breaks a different rule: text under kind 0, a number above INT_MAX (2147483647)
    // under kind 0, a kind that is not known, and a blob under kind 2.
    RawSql(File(),
           "INSERT INTO prefs VALUES('text as int', 0, 'x'), ('too big', 0, 10000000000),"
           "('unknown kind', 9, 1), ('blob', 2, x'00');");
    LevelCapture log;
    auto prefs = Prefs::Open(File());
    EXPECT_EQ(prefs->GetInt("good"), 4);
    for (const char* key : {"text as int", "too big", "unknown kind", "blob"}) {
        EXPECT_FALSE(prefs->HasKey(key)) << key;
    }
    EXPECT_TRUE(log.Errors().empty());
    // Four bad rows share one log line, so a badly damaged store does not flood the log.
    EXPECT_EQ(log.Count(), 1u);
}

// Each bad file must leave a working empty store, the original beside it, and one error.
TEST_F(PrefsTest, BadFileIsMovedAsideAndReplacedByAnEmptyStore) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"random bytes",
         [](const fs::path& file) {
             // The fixed seed gives the same bytes on every run.
             std::mt19937 rng(7);
             std::string bytes(16384, '\0');
             for (char& b : bytes) b = static_cast<char>(rng());
             WriteBytes(file, bytes);
         }},
        {"truncated database",
         [](const fs::path& file) {
             MakeFilledStore(file);
             // With no log file left beside it, the rows are all in the main file, so cutting that
             // file in half really loses some.
             ASSERT_FALSE(fs::exists(file.string() + "-wal"));
             fs::resize_file(file, fs::file_size(file) / 2);
         }},
        {"text file", [](const fs::path& file) { WriteBytes(file, "level=3\nPoints=100\n"); }},
        {"another program's database",
         [](const fs::path& file) { RawSql(file, "CREATE TABLE scores(name, points);"); }},
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
        {"our id over the wrong columns",
         [](const fs::path& file) {
             // Here the id and version do not give the file away; just the columns do, so the open
             // has to look at those as well.
             RawSql(file,
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, amount INTEGER);"
                    "PRAGMA application_id = 1112888144; PRAGMA user_version = 1;");
         }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // A folder per case keeps the name ending in .bad-1 free each time.
        const fs::path file = Path("case" + std::to_string(i)) / "prefs.sqlite";
        const fs::path movedTo = file.string() + ".bad-1";
        fs::create_directories(file.parent_path());
        cases[i].make(file);
        // Must be read before the open, which puts a new store at this path.
        const bool isFolder = fs::is_directory(file);
        const std::string before = isFolder ? "" : ReadBytes(file);

        LevelCapture log;
        auto prefs = Prefs::Open(file);
        ASSERT_TRUE(prefs);
        EXPECT_TRUE(prefs->Durable());
        // key0 is a row of the truncated store. Its absence shows that the replacement starts
        // empty instead of keeping what could be salvaged.
        EXPECT_FALSE(prefs->HasKey("key0"));
        const std::vector<std::string> errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("\"" + file.string() + "\""));
        EXPECT_THAT(errors[0], HasSubstr("\"" + movedTo.string() + "\""));
        // A moved file must match byte for byte; for a folder it is enough that one stands at the
        // new name.
        EXPECT_EQ(isFolder ? fs::is_directory(movedTo) : ReadBytes(movedTo) == before, true);

        prefs->SetInt("Points", 5);
        EXPECT_TRUE(prefs->Flush());
        prefs.reset();
        // Takes the sink over from log, so the error of the first open is not counted again. The
        // value 5 must survive this second open without a new move.
        LevelCapture quiet;
        EXPECT_EQ(Prefs::Open(file)->GetInt("Points"), 5);
        EXPECT_TRUE(quiet.Errors().empty());
    }
}

TEST_F(PrefsTest, EachMoveAsideTakesAFreshName) {
    WriteBytes(File(), "first");
    WriteBytes(File().string() + "-wal", "its log");  // goes with it, never into a new store
    // The first open takes .bad-1. For the second, .bad-2 itself is free, but moving a log there
    // later would overwrite this file, so the whole number is passed over and .bad-3 is used.
    WriteBytes(File().string() + ".bad-2-wal", "someone's log");  // a taken name, in part
    LevelCapture log;
    // Resetting the returned pointer closes the new store at once, before its file is overwritten
    // with "second".
    Prefs::Open(File()).reset();
    WriteBytes(File(), "second");
    Prefs::Open(File()).reset();
    EXPECT_EQ(ReadBytes(File().string() + ".bad-1"), "first");
    EXPECT_EQ(ReadBytes(File().string() + ".bad-1-wal"), "its log");
    EXPECT_FALSE(fs::exists(File().string() + ".bad-2"));
    EXPECT_EQ(ReadBytes(File().string() + ".bad-3"), "second");
    EXPECT_EQ(ReadBytes(File().string() + ".bad-2-wal"), "someone's log");
}

TEST_F(PrefsTest, StoreOfANewerVersionIsLeftAlone) {
    {
        auto prefs = Prefs::Open(File());
        prefs->SetInt("Points", 900);
    }
    // Only the version number changes; the table and its row stay as they were, so ReadDurable can
    // still find 900 at the end.
    RawSql(File(), "PRAGMA user_version = 2;");
    LevelCapture log;
    auto prefs = Prefs::Open(File());
    EXPECT_FALSE(prefs->Durable());
    EXPECT_EQ(log.Errors().size(), 1u);
    prefs->SetInt("Points", 1);  // works in memory; nothing reaches the newer file
    EXPECT_EQ(prefs->GetInt("Points"), 1);
    EXPECT_FALSE(prefs->Flush());
    // Closing normally flushes, so the checks on the file come after it: the 1 held in memory must
    // not get there this way either.
    prefs.reset();
    EXPECT_FALSE(fs::exists(File().string() + ".bad-1"));
    EXPECT_EQ(Prefs::ReadDurable(File(), "Points"), StoredValue(900));
}

TEST_F(PrefsTest, MissingFoldersAreCreated) {
    const fs::path file = Path("a") / "b" / "c" / "prefs.sqlite";
    auto prefs = Prefs::Open(file);
    EXPECT_TRUE(prefs->Durable());
    prefs->SetInt("level", 2);
    EXPECT_TRUE(prefs->Flush());
    EXPECT_EQ(Prefs::ReadDurable(file, "level"), StoredValue(2));
}

TEST_F(PrefsTest, UnusableFolderGivesAStoreInMemory) {
    // A plain file where the parent folder should be stops folder creation even for root, which
    // permissions would not.
    WriteBytes(Path("blocker"), "a file where the folder should be");
    LevelCapture log;
    auto prefs = Prefs::Open(Path("blocker") / "prefs.sqlite");
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs->Durable());
    EXPECT_EQ(log.Errors().size(), 1u);
    prefs->SetInt("Points", 3);
    EXPECT_EQ(prefs->GetInt("Points"), 3);
    EXPECT_FALSE(prefs->Flush());
    prefs.reset();
    EXPECT_EQ(log.Errors().size(), 1u);  // reported once, not on every flush
    EXPECT_EQ(ReadBytes(Path("blocker")), "a file where the folder should be");
}

TEST_F(PrefsTest, ReadDurableOfAMissingFileCreatesNothing) {
    EXPECT_EQ(Prefs::ReadDurable(File(), "level"), std::nullopt);
    // A plain sqlite3_open creates a missing file, so a lookup could easily leave an empty store
    // behind.
    EXPECT_FALSE(fs::exists(File()));
}

// Sets or clears environment variables for one scope.
class EnvGuard {
  public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied before the change, since the pointer from getenv may not outlast
        // it. nullopt records a variable that was not set, as distinct from one set to an empty
        // string.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvGuard() {
        // Goes backwards so that a name set twice ends with its first saved value: for HOME
        // changed to a and then b, this restores a and then the original.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            it->second ? setenv(it->first.c_str(), it->second->c_str(), 1)
                       : unsetenv(it->first.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(PrefsLocation, FollowsTheDataFolderConvention) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // BUS_DATA_DIR comes first and is used as it is, without a bus-game folder. An empty value
    // counts as unset, and a relative XDG_DATA_HOME is passed over for the default under HOME:
    // "relative/xdg" with /home/p gives /home/p/.local/share/bus-game.
    const Case cases[] = {
        {"/data", "/xdg", "/home/p", "/data/prefs.sqlite"},
        {"", "/xdg", "/home/p", "/xdg/bus-game/prefs.sqlite"},
        {nullptr, "/xdg", "/home/p", "/xdg/bus-game/prefs.sqlite"},
        {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/bus-game/prefs.sqlite"},
        {nullptr, "", "/home/p", "/home/p/.local/share/bus-game/prefs.sqlite"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/bus-game/prefs.sqlite"},
    };
    for (const Case& c : cases) {
        // Created inside the loop, so each case starts from the real environment and the last one
        // leaves nothing changed for later tests.
        EnvGuard env;
        env.Set("BUS_DATA_DIR", c.dataDir);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(Prefs::DefaultLocation(), fs::path(c.expected));
    }
}

}  // namespace
}  // namespace eng
