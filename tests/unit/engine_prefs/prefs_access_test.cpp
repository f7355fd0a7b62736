// Stores the process may not write or even read: they are read when they can be, never
// moved or altered, and the game runs from memory with one error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <set>

#include "engine/prefs/prefs.h"
#include "tests/unit/engine_prefs/prefs_fixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::LevelCapture;
using test::ReadBytes;
using ::testing::HasSubstr;

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process that, when this one is root, first drops to an ordinary
// user (permissions do not stop root). The body returns what went wrong, empty for nothing.
std::string InChildWithoutPrivileges(const std::function<std::string()>& body) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        std::string problem;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            problem = "cannot drop privileges";
        } else {
            problem = body();
        }
        if (!problem.empty()) (void)!write(out[1], problem.data(), problem.size());
        _exit(problem.empty() ? 0 : 1);
    }
    close(out[1]);
    std::string problem;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "the child did not exit normally";
    if (WEXITSTATUS(status) != 0 && problem.empty()) return "the child failed";
    return problem;
}

std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

class PrefsAccessTest : public test::ScratchDir {
  protected:
    fs::path Folder() const { return Path("data"); }
    fs::path File() const { return Folder() / "prefs.sqlite"; }
    // A closed, healthy store holding the player's coins.
    void MakeStore() {
        fs::create_directories(Folder());
        Prefs::Open(File())->SetInt("Points", 900);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::add, ec);
        ScratchDir::TearDown();
    }
};

// What a run on a store it may not write must show: the coins when readable, nothing
// saved, one error naming the file.
std::string CheckMemoryRun(const fs::path& file, bool readable) {
    LevelCapture log;
    auto prefs = Prefs::Open(file);
    std::string problem;
    if (prefs->Durable()) problem += "durable; ";
    if (prefs->GetInt("Points") != (readable ? 900 : 0))
        problem += "Points " + std::to_string(prefs->GetInt("Points")) + "; ";
    prefs->SetInt("Points", 1);
    if (prefs->Flush()) problem += "flush said it saved; ";
    if (readable && Prefs::ReadDurable(file, "Points") != StoredValue(900))
        problem += "the value on disk does not read back; ";
    prefs.reset();
    const auto errors = log.Errors();
    if (errors.size() != 1) {
        problem += std::to_string(errors.size()) + " errors; ";
    } else if (errors[0].find(file.string()) == std::string::npos) {
        problem += "error does not name the file: " + errors[0];
    }
    return problem;
}

TEST_F(PrefsAccessTest, StoresItMayNotWriteAreReadAndLeftAsTheyAre) {
    struct Case {
        const char* name;
        fs::perms file, folder;
        bool readable;
    };
    using fs::perms;
    const perms rx = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                     perms::others_read | perms::others_exec;
    const perms r = perms::owner_read | perms::group_read | perms::others_read;
    const Case cases[] = {
        {"unreadable file", perms::none, perms::all, false},
        {"read-only file", r, perms::all, true},
        {"read-only folder", r | perms::owner_write, rx, true},
        {"read-only file and folder", r, rx, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        MakeStore();
        const std::string before = ReadBytes(File());
        const auto listing = Listing(Folder());
        fs::permissions(File(), c.file);
        fs::permissions(Folder(), c.folder);
        EXPECT_EQ(InChildWithoutPrivileges([&] { return CheckMemoryRun(File(), c.readable); }), "");
        fs::permissions(Folder(), perms::all);
        fs::permissions(File(), perms::owner_read | perms::owner_write);
        EXPECT_EQ(Listing(Folder()), listing) << "nothing moved aside, no side files left";
        EXPECT_TRUE(ReadBytes(File()) == before) << "the store is untouched";
    }
}

TEST_F(PrefsAccessTest, AFolderInPlaceOfTheLogLeavesTheStoreReadAndInPlace) {
    MakeStore();
    const std::string before = ReadBytes(File());
    fs::create_directory(File().string() + "-wal");
    EXPECT_EQ(CheckMemoryRun(File(), true), "");
    EXPECT_TRUE(ReadBytes(File()) == before);
    EXPECT_TRUE(fs::is_directory(File().string() + "-wal"));
    EXPECT_FALSE(fs::exists(File().string() + ".bad-1"));
}

}  // namespace
}  // namespace eng
