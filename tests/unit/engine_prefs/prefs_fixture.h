/*
 * Gives each test an empty folder under the system temp directory and captures log lines with
 * their levels. A test derives from ScratchDir, builds its paths with Path, and prepares or
 * compares raw file contents through ReadBytes and WriteBytes. LevelCapture owns the log sink from
 * construction to destruction, so it has to exist before the code whose messages are counted.
 */
#pragma once
// Shared by the prefs tests: a scratch folder per test and a log sink that keeps levels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace eng::test {

class ScratchDir : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';  // parameterised tests carry slashes in their names
        }
        // The process id keeps test runs going on at the same time apart; suite and test name
        // separate the tests within one run.
        dir_ = std::filesystem::temp_directory_path() /
               ("prefs-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

    std::filesystem::path dir_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Like LogCapture, but keeps the level so tests can count errors.
class LevelCapture {
  public:
    LevelCapture() {
        // The sink keeps a pointer to this object, hence no copies. Nested captures must end in
        // reverse order, since each puts back the sink it replaced.
        previous_ = Log::SetSink(
            [this](LogLevel level, std::string_view line) { lines_.emplace_back(level, line); });
    }
    ~LevelCapture() { Log::SetSink(std::move(previous_)); }
    LevelCapture(const LevelCapture&) = delete;
    LevelCapture& operator=(const LevelCapture&) = delete;

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& [level, line] : lines_) {
            if (level == LogLevel::Error) out.push_back(line);
        }
        return out;
    }
    std::size_t Count() const { return lines_.size(); }

  private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
    Log::Sink previous_;
};

}  // namespace eng::test
